#pragma once

#include "Features/Settings/SettingsCard.h"

class AboutActionButton;
class Bundle;
class PlainTextLabel;
class PressableButton;
class UpdateController;

// The program's logo, name and version, what it is, who made it, the update check and the quit button.
class AboutCard : public SettingsCard {
    Q_OBJECT

public:
    static const QUrl& authorPage();

    // Without a controller, or while its updater is absent or busy, the update check is disabled.
    AboutCard(UpdateController* updates, const Bundle& bundle, QWidget* parent = nullptr);

    const PlainTextLabel& versionLine() const { return *m_version; }
    const PlainTextLabel& description() const { return *m_description; }
    PressableButton& authorLink() const { return *m_link; }
    AboutActionButton& updateButton() const { return *m_update; }
    AboutActionButton& quitButton() const { return *m_quit; }
    const QWidget& logo() const { return *m_logo; }

    // Whether a check can start now, as the update button was last told.
    void refreshUpdateButton();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeHeader(const Bundle& bundle);
    QWidget* makeCredit();
    void checkForUpdates();

    UpdateController* m_updates;
    QWidget* m_logo = nullptr;
    PlainTextLabel* m_version = nullptr;
    PlainTextLabel* m_description;
    PressableButton* m_link = nullptr;
    AboutActionButton* m_update;
    AboutActionButton* m_quit;
};
