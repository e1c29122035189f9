#pragma once

#include <QWidget>

class AboutCard;
class AppModel;
class Bundle;
class DetailScaffold;
class GeneralCard;
class GlassSettingsCard;
class MenuBarScoreCard;
class NotificationsCard;
class RefreshIntervalCard;
class UpdateController;

// The settings page: the glass look, notifications, the refresh interval, the menu-bar score, start at
// login and the about card, in that order. It keeps nothing of its own: the cards show the model and
// write to it.
class SettingsView : public QWidget {
    Q_OBJECT

public:
    // The update controller is the panel's, absent outside a panel.
    SettingsView(AppModel& model, UpdateController* updates, QWidget* parent = nullptr);

    // The panel's update controller, found on the panel's root above the view; none outside a panel.
    static UpdateController* updatesAbove(const QWidget* view);

    // "All match alerts from one switch." while off or following nobody, else "Following 3 teams.".
    static QString notificationsSubtitle(bool notificationsEnabled, qsizetype followedTeams);
    // The bundle's short version string, "1.0" without one.
    static QString appVersion(const Bundle& bundle);

    DetailScaffold& scaffold() const { return *m_scaffold; }
    GlassSettingsCard& glassCard() const { return *m_glass; }
    NotificationsCard& notificationsCard() const { return *m_notifications; }
    RefreshIntervalCard& refreshCard() const { return *m_refresh; }
    MenuBarScoreCard& menuBarCard() const { return *m_menuBar; }
    GeneralCard& generalCard() const { return *m_general; }
    AboutCard& aboutCard() const { return *m_about; }

private:
    DetailScaffold* m_scaffold;
    GlassSettingsCard* m_glass;
    NotificationsCard* m_notifications;
    RefreshIntervalCard* m_refresh;
    MenuBarScoreCard* m_menuBar;
    GeneralCard* m_general;
    AboutCard* m_about;
};
