#include "Features/Detail/MatchScorersCard.h"

#include "DesignSystem/GlassCard.h"
#include "Features/Detail/ScorerColumn.h"
#include "Features/Shared/SymbolLabel.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

MatchScorersCard::MatchScorersCard(QWidget* parent)
    : QWidget(parent)
    , m_home(new ScorerColumn(false))
    , m_away(new ScorerColumn(true))
{
    QBoxLayout* row = GlassCard::stack(this, QBoxLayout::LeftToRight, 10);
    row->addWidget(m_home, 1, Qt::AlignTop);
    auto* ball = new QWidget;
    auto* ballLayout = new QVBoxLayout(ball);
    ballLayout->setContentsMargins(0, 1, 0, 0);
    ballLayout->addWidget(new SymbolLabel(u"soccerball"_s, 13, Inks::theme(&InkPalette::faint)));
    row->addWidget(ball, 0, Qt::AlignTop);
    row->addWidget(m_away, 1, Qt::AlignTop);
    GlassCard::apply(this, 18, 13, 0.5);
}

bool MatchScorersCard::isShown(const Match& match)
{
    return !match.homeScorers.isEmpty() || !match.awayScorers.isEmpty();
}

void MatchScorersCard::setMatch(const Match& match)
{
    m_home->setScorers(match.homeScorers);
    m_away->setScorers(match.awayScorers);
}
