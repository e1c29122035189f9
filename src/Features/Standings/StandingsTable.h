#pragma once

#include "Core/Models/GroupStanding.h"
#include "Features/Shared/KeyedRowList.h"

#include <QWidget>

#include <memory>
#include <optional>

class AppModel;
class StandingLine;
class StandingsHeaderRow;

// One group's table on a glass card: the column captions over one line per team in table order, each
// opening that team's page. One team's line can be tinted, as on the team's own page.
class StandingsTable : public QWidget {
    Q_OBJECT

public:
    StandingsTable(AppModel& model, const GroupStanding& standing,
        const std::optional<QString>& highlightTeamID = std::nullopt, QWidget* parent = nullptr);
    ~StandingsTable() override;

    const GroupStanding& standing() const { return m_standing; }
    void setStanding(const GroupStanding& standing);
    const std::optional<QString>& highlightTeamID() const { return m_highlightTeamID; }

    const StandingsHeaderRow& header() const { return *m_header; }
    // The lines in table order.
    const QList<StandingLine*>& lines() const { return m_lines->rows(); }

private:
    void showLines();
    bool isHighlighted(const StandingRow& row) const;

    AppModel& m_model;
    GroupStanding m_standing;
    std::optional<QString> m_highlightTeamID;
    StandingsHeaderRow* m_header;
    QVBoxLayout* m_rows;
    std::unique_ptr<KeyedRowList<StandingLine, StandingRow>> m_lines;
};
