#pragma once

#include "Core/State/AppModel.h"
#include "Features/Settings/SettingsCard.h"

#include <QList>

class IntervalChip;
class OptionRow;

// The polling period as four chips that share one row.
class RefreshIntervalCard : public SettingsCard {
    Q_OBJECT

public:
    explicit RefreshIntervalCard(AppModel& model, QWidget* parent = nullptr);

    // "15s", "30s", "60s", "5m".
    static QString label(AppModel::RefreshInterval interval);
    // In the order of AppModel::allRefreshIntervals().
    const QList<IntervalChip*>& chips() const { return m_chips; }

private:
    void refresh();

    AppModel& m_model;
    QList<IntervalChip*> m_chips;
};

// What the menu-bar title follows, one option row per tray mode.
class MenuBarScoreCard : public SettingsCard {
    Q_OBJECT

public:
    explicit MenuBarScoreCard(AppModel& model, QWidget* parent = nullptr);

    static QString title(AppModel::TrayDisplayMode mode);
    static QString subtitle(AppModel::TrayDisplayMode mode);
    // In the order of AppModel::allTrayDisplayModes().
    const QList<OptionRow*>& rows() const { return m_rows; }

private:
    void refresh();

    AppModel& m_model;
    QList<OptionRow*> m_rows;
};
