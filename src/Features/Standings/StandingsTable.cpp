#include "Features/Standings/StandingsTable.h"

#include "Core/State/AppModel.h"
#include "DesignSystem/GlassCard.h"
#include "Features/Standings/StandingLine.h"
#include "Features/Standings/StandingRowView.h"
#include "Features/Standings/StandingsHeaderRow.h"

#include <QBoxLayout>

StandingsTable::StandingsTable(AppModel& model, const GroupStanding& standing,
    const std::optional<QString>& highlightTeamID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_standing(standing)
    , m_highlightTeamID(highlightTeamID)
    , m_header(new StandingsHeaderRow)
    , m_rows(new QVBoxLayout)
{
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    QBoxLayout* stack = GlassCard::stack(this, QBoxLayout::TopToBottom, 0);
    stack->addWidget(m_header);
    stack->addSpacing(6);
    stack->addLayout(m_rows);
    GlassCard::apply(this, 20, 13, 0.55);

    m_lines = std::make_unique<KeyedRowList<StandingLine, StandingRow>>(
        *m_rows, [](const StandingRow& row) { return row.teamID; },
        [this](const StandingRow& row, int) {
            auto* line = new StandingLine(row, isHighlighted(row));
            connect(line, &StandingLine::tapped, this,
                [this](const QString& teamID) { m_model.open(PanelRoute::team(teamID)); });
            return line;
        },
        [this](StandingLine& line, const StandingRow& row) { line.view().setRow(row, isHighlighted(row)); });
    showLines();
}

StandingsTable::~StandingsTable() = default;

void StandingsTable::setStanding(const GroupStanding& standing)
{
    if (m_standing == standing)
        return;
    m_standing = standing;
    showLines();
}

bool StandingsTable::isHighlighted(const StandingRow& row) const
{
    return m_highlightTeamID && *m_highlightTeamID == row.teamID;
}

void StandingsTable::showLines()
{
    m_lines->show(m_standing.standings);
    const QList<StandingLine*>& lines = m_lines->rows();
    for (qsizetype index = 0; index < lines.size(); ++index)
        lines.at(index)->setDividerShown(index + 1 < lines.size());
}
