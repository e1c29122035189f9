#pragma once

#include "Core/Models/StandingRow.h"

#include <QWidget>

class FlagView;
class PlainTextLabel;
class PositionBadge;

// One line of a group table: the place badge, the flag and name, the played, won, drawn and lost
// counts, the signed goal difference and the points; tinted when it is the highlighted team. Readers
// hear the line as one text, "1. Mexico, played 3, won 2, drawn 1, lost 0, goal difference +3, 7 points".
class StandingRowView : public QWidget {
    Q_OBJECT

public:
    StandingRowView(const StandingRow& row, bool highlighted, QWidget* parent = nullptr);

    const StandingRow& row() const { return m_row; }
    void setRow(const StandingRow& row, bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    // "+3" for 3, "0" for 0, "-2" for -2.
    static QString signedString(qint64 value);
    static QString spokenText(const StandingRow& row);

    const PositionBadge& badge() const { return *m_badge; }
    const FlagView& flag() const { return *m_flag; }
    const PlainTextLabel& name() const { return *m_name; }
    // Played, won, drawn, lost, goal difference and points, left to right.
    const QList<PlainTextLabel*>& figures() const { return m_figures; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainTextLabel* stat(int width);
    void refresh();

    StandingRow m_row;
    bool m_highlighted;
    PositionBadge* m_badge;
    FlagView* m_flag;
    PlainTextLabel* m_name;
    QList<PlainTextLabel*> m_figures;
};
