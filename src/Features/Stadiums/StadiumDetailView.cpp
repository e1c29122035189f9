#include "Features/Stadiums/StadiumDetailView.h"

#include "Core/State/AppModel.h"
#include "Core/Theme/Metrics.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/SectionCaption.h"
#include "Features/Shared/MatchCard.h"
#include "Features/Stadiums/StadiumInfoCard.h"
#include "Navigation/DetailScaffold.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

StadiumDetailView::StadiumDetailView(AppModel& model, const QString& stadiumID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_stadiumID(stadiumID)
    , m_scaffold(new DetailScaffold(model))
{
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_scaffold);
    for (const auto signal : {&AppModel::stadiumsByIDChanged, &AppModel::allMatchesChanged})
        connect(&model, signal, this, &StadiumDetailView::refresh);
    refresh();
}

StadiumDetailView::~StadiumDetailView() = default;

QList<MatchCard*> StadiumDetailView::matchCards() const
{
    return m_cards ? m_cards->rows() : QList<MatchCard*>();
}

void StadiumDetailView::refresh()
{
    const auto found = m_model.stadiumsByID().constFind(m_stadiumID);
    if (found == m_model.stadiumsByID().cend())
        showMissing();
    else
        showStadium(*found);
}

void StadiumDetailView::showMissing()
{
    m_scaffold->setTitle(u"Stadium"_s);
    m_scaffold->setSubtitle(std::nullopt);
    showMatches({});
    delete std::exchange(m_info, nullptr);
    if (m_missing)
        return;
    m_missing = new EmptyHint(u"sportscourt.fill"_s, u"This stadium isn’t available."_s);
    m_scaffold->addBlock(m_missing);
}

void StadiumDetailView::showStadium(const APIStadium& stadium)
{
    m_scaffold->setTitle(stadium.nameEn);
    m_scaffold->setSubtitle(stadium.cityEn + u", "_s + stadium.countryEn);
    delete std::exchange(m_missing, nullptr);
    if (m_info) {
        m_info->setStadium(stadium);
    } else {
        m_info = new StadiumInfoCard(stadium);
        m_scaffold->insertBlock(0, m_info);
    }
    showMatches(m_model.matches(m_stadiumID));
}

void StadiumDetailView::showMatches(const QList<Match>& matches)
{
    if (matches.isEmpty()) {
        // The section goes with its caption; the cards are its children.
        m_cards.reset();
        m_caption = nullptr;
        delete std::exchange(m_matches, nullptr);
        return;
    }
    if (!m_matches) {
        m_matches = new QWidget;
        auto* section = new QVBoxLayout(m_matches);
        section->setContentsMargins(0, 0, 0, 0);
        section->setSpacing(int(Metrics::rowSpacing));
        auto* captionRow = new QHBoxLayout;
        captionRow->setContentsMargins(4, 2, 4, 0);
        m_caption = new SectionCaption(u"Matches at this venue"_s);
        captionRow->addWidget(m_caption);
        captionRow->addStretch(1);
        section->addLayout(captionRow);
        auto* cards = new QVBoxLayout;
        cards->setContentsMargins(0, 0, 0, 0);
        cards->setSpacing(int(Metrics::rowSpacing));
        section->addLayout(cards);
        m_cards = std::make_unique<KeyedRowList<MatchCard, Match>>(
            *cards, [](const Match& match) { return match.id; },
            [this](const Match& match, int) { return new MatchCard(m_model, match); },
            [](MatchCard& card, const Match& match) { card.setMatch(match); });
        m_scaffold->addBlock(m_matches);
    }
    m_cards->show(matches);
}
