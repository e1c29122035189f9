#pragma once

#include "Core/State/AppModel.h"

#include <QWidget>

class CircleIconButton;
class LivePill;
class PlainTextLabel;
class QHBoxLayout;

// The first row of the section page: the section's title over a status line about loading, the red
// count of live matches while any is live, and the settings and refresh buttons.
class PanelHeader : public QWidget {
    Q_OBJECT

public:
    explicit PanelHeader(AppModel& model, QWidget* parent = nullptr);

    static QString title(AppModel::Section section);
    // "Loading…" while the first load runs, "Updated " and the short local time after any load or
    // cache fill, "World Cup 2026" when nothing was ever loaded.
    static QString statusLine(bool isLoading, const std::optional<QDateTime>& lastUpdated);
    QString statusLine() const;

    const PlainTextLabel& titleLabel() const { return *m_title; }
    const PlainTextLabel& statusLabel() const { return *m_status; }
    // None while no match is live.
    const LivePill* livePill() const { return m_livePill; }
    CircleIconButton& settingsButton() const { return *m_settings; }
    CircleIconButton& refreshButton() const { return *m_refresh; }

private:
    void refresh();
    void showLiveCount(int count);

    AppModel& m_model;
    QHBoxLayout* m_row;
    PlainTextLabel* m_title;
    PlainTextLabel* m_status;
    LivePill* m_livePill = nullptr;
    CircleIconButton* m_settings;
    CircleIconButton* m_refresh;
};
