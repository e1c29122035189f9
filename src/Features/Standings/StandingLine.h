#pragma once

#include "Core/Models/StandingRow.h"

#include <QWidget>

class Hairline;
class PressableButton;
class StandingRowView;

// A group table's line as a button, with the hairline that separates it from the next line.
class StandingLine : public QWidget {
    Q_OBJECT

public:
    StandingLine(const StandingRow& row, bool highlighted, QWidget* parent = nullptr);

    PressableButton& button() const { return *m_button; }
    StandingRowView& view() const { return *m_view; }
    const Hairline& divider() const { return *m_divider; }
    void setDividerShown(bool shown);

signals:
    void tapped(const QString& teamID);

private:
    PressableButton* m_button;
    StandingRowView* m_view;
    Hairline* m_divider;
};
