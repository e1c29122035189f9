#pragma once

#include "Features/Settings/SettingsCard.h"

class AppModel;
class PlainTextLabel;
class SettingsSwitch;

// Start at login: a switch over the model's login-item operation, which re-reads the real state, and
// the model's message about it while there is one.
class GeneralCard : public SettingsCard {
    Q_OBJECT

public:
    explicit GeneralCard(AppModel& model, QWidget* parent = nullptr);

    SettingsSwitch& loginSwitch() const { return *m_switch; }
    // Hidden while the model has no message.
    PlainTextLabel& statusMessage() const { return *m_message; }

private:
    void refresh();

    AppModel& m_model;
    SettingsSwitch* m_switch;
    PlainTextLabel* m_message;
};
