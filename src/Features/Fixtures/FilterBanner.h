#pragma once

#include "Core/State/TeamSummary.h"

#include <QWidget>

class FlagView;
class PlainTextLabel;
class PressableButton;

// The note above a fixture list filtered by one team: its flag and name, and a button that clears
// the filter.
class FilterBanner : public QWidget {
    Q_OBJECT

public:
    explicit FilterBanner(const TeamSummary& summary, QWidget* parent = nullptr);

    static constexpr qreal cornerRadius = 14;

    const TeamSummary& summary() const { return m_summary; }
    void setSummary(const TeamSummary& summary);

    const PlainTextLabel& name() const { return *m_name; }
    const FlagView& flag() const { return *m_flag; }
    PressableButton& clearButton() const { return *m_clear; }

signals:
    void clearRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TeamSummary m_summary;
    FlagView* m_flag;
    PlainTextLabel* m_name;
    PressableButton* m_clear;
};
