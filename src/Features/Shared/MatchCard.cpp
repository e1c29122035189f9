#include "Features/Shared/MatchCard.h"

#include "Core/State/AppModel.h"
#include "Core/Support/WCFormatters.h"
#include "Core/Theme/Metrics.h"
#include "DesignSystem/FlagView.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/GlassCard.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/StackSpacer.h"
#include "DesignSystem/StatusBadge.h"
#include "Features/Shared/MatchPinButton.h"
#include "Features/Shared/ScoreLine.h"
#include "Features/Shared/SymbolLabel.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qreal flagWidth = 30;

QBoxLayout* bareRow(QWidget* owner, int spacing)
{
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

} // namespace

MatchCard::MatchCard(AppModel& model, const Match& match, QWidget* parent)
    : PressableButton(0.96, parent)
    , m_model(model)
    , m_match(match)
    , m_card(GlassCard::apply(this, Metrics::cardRadius, Metrics::cardPadding, surfaceOpacity(match)))
    , m_header(new PlainTextLabel(
          Fonts::system(10.5, Fonts::Weight::semibold), Inks::theme(&InkPalette::tertiary)))
    , m_pin(new MatchPinButton)
    , m_badge(new StatusBadge)
    , m_centre(new QWidget)
    , m_kickoffBlock(new QWidget)
    , m_kickoff(new PlainTextLabel(Fonts::system(15, Fonts::Weight::bold), Inks::theme(&InkPalette::primary)))
    , m_score(new ScoreLine(Fonts::system(20, Fonts::Weight::heavy), 5))
{
    QBoxLayout* stack = GlassCard::stack(this, QBoxLayout::TopToBottom, 10);

    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(6);
    headerRow->addWidget(m_header, 1);
    StackSpacer::add(*headerRow, 6);
    headerRow->addWidget(m_pin, 0, Qt::AlignVCenter);
    headerRow->addWidget(m_badge, 0, Qt::AlignVCenter);
    stack->addLayout(headerRow);

    m_kickoff->setTabularDigits(true);
    m_kickoff->setTextAlignment(Qt::AlignCenter);
    auto* ko = new PlainTextLabel(Fonts::system(8, Fonts::Weight::heavy), Inks::theme(&InkPalette::faint));
    ko->setFont(Fonts::tracked(ko->font(), 0.5));
    ko->setText(u"KO"_s);
    ko->setTextAlignment(Qt::AlignCenter);
    auto* kickoffStack = new QVBoxLayout(m_kickoffBlock);
    kickoffStack->setContentsMargins(0, 0, 0, 0);
    kickoffStack->setSpacing(1);
    kickoffStack->addWidget(m_kickoff);
    kickoffStack->addWidget(ko);

    m_centre->setFixedWidth(centreWidth);
    auto* centreStack = new QVBoxLayout(m_centre);
    centreStack->setContentsMargins(0, 0, 0, 0);
    centreStack->addWidget(m_kickoffBlock, 0, Qt::AlignCenter);
    centreStack->addWidget(m_score, 0, Qt::AlignCenter);

    m_home = makeSide(false);
    m_away = makeSide(true);
    auto* teamsRow = new QHBoxLayout;
    teamsRow->setSpacing(8);
    teamsRow->addWidget(m_home.box, 1);
    teamsRow->addWidget(m_centre, 0, Qt::AlignVCenter);
    teamsRow->addWidget(m_away.box, 1);
    stack->addLayout(teamsRow);

    connect(m_pin, &QAbstractButton::clicked, this, [this] { m_model.togglePinnedMatch(m_match.id); });
    connect(this, &QAbstractButton::clicked, this, [this] { m_model.open(PanelRoute::match(m_match.id)); });
    // The stars, the pin and its presence follow the model; the contested kickoffs are re-read after
    // each rebuild.
    for (const auto signal : {&AppModel::favoriteTeamIDsChanged, &AppModel::pinnedLiveMatchIDChanged,
             &AppModel::derivedDataRebuilt})
        connect(&model, signal, this, &MatchCard::refresh);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refresh();
}

MatchCard::Side MatchCard::makeSide(bool trailing)
{
    Side side;
    side.box = new QWidget;
    // Both sides share the room beside the centre block equally, whatever their names.
    side.box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    side.flag = new FlagView(flagWidth);
    side.name
        = new PlainTextLabel(Fonts::system(13, Fonts::Weight::semibold), Inks::theme(&InkPalette::primary));
    side.name->setMinimumScaleFactor(0.85);
    side.name->setTextAlignment((trailing ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    side.star = new SymbolLabel(u"star.fill"_s, 9, Inks::theme(&InkPalette::accent));

    QBoxLayout* row = bareRow(side.box, 8);
    if (trailing) {
        row->addStretch(1);
        row->addWidget(side.star, 0, Qt::AlignVCenter);
        row->addWidget(side.name, 0, Qt::AlignVCenter);
        row->addWidget(side.flag, 0, Qt::AlignVCenter);
    } else {
        row->addWidget(side.flag, 0, Qt::AlignVCenter);
        row->addWidget(side.name, 0, Qt::AlignVCenter);
        row->addWidget(side.star, 0, Qt::AlignVCenter);
        row->addStretch(1);
    }
    return side;
}

void MatchCard::setMatch(const Match& match)
{
    if (m_match == match)
        return;
    m_match = match;
    refresh();
}

QString MatchCard::headerLabel(const Match& match)
{
    if (!match.kickoffDate)
        return match.roundLabel();
    return WCFormatters::friendlyDate().string(*match.kickoffDate) + u" · "_s + match.roundLabel();
}

double MatchCard::surfaceOpacity(const Match& match)
{
    return isLive(match.status) ? 0.74 : 0.52;
}

void MatchCard::refresh()
{
    const Match& match = m_match;
    // A card kept across a change of status brightens as its match goes live and dims as it ends.
    m_card->setOpacity(surfaceOpacity(match));
    m_card->setHighlighted(isLive(match.status));
    m_header->setText(headerLabel(match));
    m_badge->setMatch(match);

    const bool concurrent = m_model.isConcurrentMatch(match);
    m_pin->setVisible(concurrent);
    m_pin->setPinned(m_model.pinnedLiveMatchID() == match.id);

    const QSet<QString>& favorites = m_model.favoriteTeamIDs();
    const auto fill = [](Side& side, const QString& name, const std::optional<QUrl>& flag,
                          const QString& emoji, bool followed) {
        side.name->setText(name);
        side.flag->setFlag(flag, emoji);
        side.star->setVisible(followed);
    };
    fill(
        m_home, match.homeTeam, match.homeFlagURL, match.homeFlagEmoji, favorites.contains(match.homeTeamID));
    fill(
        m_away, match.awayTeam, match.awayFlagURL, match.awayFlagEmoji, favorites.contains(match.awayTeamID));

    const bool scheduled = match.status == MatchStatus::scheduled;
    m_kickoff->setText(match.kickoffLabel);
    m_score->setScores(match.displayHomeScore(), match.displayAwayScore());
    m_kickoffBlock->setVisible(scheduled);
    m_score->setVisible(!scheduled);
    setAccessibleName(match.accessibilityLabel());
    setAccessibleDescription(m_header->text());
}
