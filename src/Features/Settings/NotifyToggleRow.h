#pragma once

#include <QWidget>

class SettingsSwitch;
class TitledText;

// One notification switch: its title over a help text that wraps as the row's width asks, and the
// switch at the trailing edge.
class NotifyToggleRow : public QWidget {
    Q_OBJECT

public:
    NotifyToggleRow(const QString& title, const QString& help, QWidget* parent = nullptr);

    TitledText& text() const { return *m_text; }
    SettingsSwitch& toggle() const { return *m_switch; }

private:
    TitledText* m_text;
    SettingsSwitch* m_switch;
};
