#include "Features/Detail/MatchScoreboard.h"

#include "Core/State/AppModel.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/GlassCard.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/StatusBadge.h"
#include "Features/Detail/TeamColumnButton.h"
#include "Features/Shared/ScoreLine.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QVBoxLayout* bareColumn(QWidget* owner, int spacing)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

PlainTextLabel* caption(const QFont& font)
{
    auto* label = new PlainTextLabel(font, Inks::theme(&InkPalette::faint));
    label->setTextAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

MatchScoreboard::MatchScoreboard(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_home(new TeamColumnButton)
    , m_away(new TeamColumnButton)
    , m_centre(new QWidget)
    , m_badge(new StatusBadge)
    , m_kickoffBlock(new QWidget)
    , m_kickoff(
          new PlainTextLabel(Fonts::system(28, Fonts::Weight::heavy), Inks::theme(&InkPalette::primary)))
    , m_scoreBlock(new QWidget)
    , m_score(new ScoreLine(Fonts::system(34, Fonts::Weight::heavy), 7))
    , m_detail(caption(Fonts::system(9.5, Fonts::Weight::semibold)))
{
    m_kickoff->setTabularDigits(true);
    m_kickoff->setTextAlignment(Qt::AlignCenter);
    PlainTextLabel* kickoffCaption = caption(Fonts::tracked(Fonts::system(9, Fonts::Weight::bold), 0.5));
    kickoffCaption->setText(u"Kickoff"_s);
    QVBoxLayout* kickoff = bareColumn(m_kickoffBlock, 6);
    kickoff->addWidget(m_kickoff);
    kickoff->addWidget(kickoffCaption);
    QVBoxLayout* score = bareColumn(m_scoreBlock, 6);
    score->addWidget(m_score, 0, Qt::AlignHCenter);
    score->addWidget(m_detail);

    m_centre->setFixedWidth(centreWidth);
    QVBoxLayout* centre = bareColumn(m_centre, 6);
    centre->addWidget(m_badge, 0, Qt::AlignHCenter);
    centre->addWidget(m_kickoffBlock);
    centre->addWidget(m_scoreBlock);

    QBoxLayout* row = GlassCard::stack(this, QBoxLayout::LeftToRight, 6);
    row->addWidget(m_home, 1, Qt::AlignTop);
    row->addWidget(m_centre, 0, Qt::AlignTop);
    row->addWidget(m_away, 1, Qt::AlignTop);
    GlassCard::apply(this, 22, 16, 0.62);

    connect(m_home, &QAbstractButton::clicked, this,
        [this] { m_model.open(PanelRoute::team(m_match.homeTeamID)); });
    connect(m_away, &QAbstractButton::clicked, this,
        [this] { m_model.open(PanelRoute::team(m_match.awayTeamID)); });
}

void MatchScoreboard::setMatch(const Match& match)
{
    m_match = match;
    m_home->setTeam(match.homeTeam, match.homeFlagURL, match.homeFlagEmoji);
    m_away->setTeam(match.awayTeam, match.awayFlagURL, match.awayFlagEmoji);
    m_badge->setMatch(match);

    const bool scheduled = match.status == MatchStatus::scheduled;
    m_kickoff->setText(match.kickoffLabel);
    m_score->setScores(match.displayHomeScore(), match.displayAwayScore());
    m_detail->setText(match.kickoffDetailLabel());
    m_kickoffBlock->setVisible(scheduled);
    m_scoreBlock->setVisible(!scheduled);
}
