#pragma once

#include "Features/Settings/SettingsCard.h"

#include <QList>

class AppModel;
class IconTile;
class NotifyToggleRow;
class PlainTextLabel;
class SettingsSwitch;
class TitledText;

// The master switch of match alerts and, while it is on, the four kinds of alert and a tip for a user
// who follows nobody. Each switch writes its model flag and then its user-defaults key; turning the
// master switch on asks the desktop for permission to notify.
class NotificationsCard : public SettingsCard {
    Q_OBJECT

public:
    // One sub-switch: what it shows and where it is kept.
    struct Switch {
        QString title;
        QString help;
        bool (AppModel::*read)() const;
        void (AppModel::*write)(bool);
        void (AppModel::*changed)();
        QString key;
    };
    static const QList<Switch>& switches();

    explicit NotificationsCard(AppModel& model, QWidget* parent = nullptr);

    TitledText& masterText() const { return *m_masterText; }
    SettingsSwitch& masterSwitch() const { return *m_master; }
    QWidget& divider() const { return *m_divider; }
    // In the order of switches().
    const QList<NotifyToggleRow*>& rows() const { return m_rows; }
    PlainTextLabel& tip() const { return *m_tip; }

    void setNotificationsEnabled(bool enabled);

private:
    QWidget* makeMasterRow();
    // The sub-switch's flag first, then its key.
    void writeSwitch(qsizetype index, bool on);
    void refresh();

    AppModel& m_model;
    TitledText* m_masterText;
    SettingsSwitch* m_master;
    QWidget* m_divider;
    QList<NotifyToggleRow*> m_rows;
    PlainTextLabel* m_tip;
};
