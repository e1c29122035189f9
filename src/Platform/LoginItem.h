#pragma once

#include <QString>

#include <optional>

enum class LoginItemStatus {
    notRegistered, // no autostart entry
    enabled, // an entry the desktop starts
    requiresApproval, // an entry the desktop was told not to start (Hidden, X-GNOME-Autostart-enabled)
    notFound, // no executable to start
};

// Start at login as an XDG autostart entry ($XDG_CONFIG_HOME/autostart/brantolle.desktop) that runs the
// program's executable. Used from the main thread only; every call reads or writes the file at once.
class LoginItem {
public:
    explicit LoginItem(QString autostartFilePath, QString executablePath);

    // The running program's executable, registered under the user's autostart folder.
    static LoginItem& mainApp();

    LoginItemStatus status() const;
    // nullopt on success, else a description of what failed.
    std::optional<QString> registerItem();
    std::optional<QString> unregisterItem();

private:
    bool executableExists() const;

    QString m_autostartFilePath;
    QString m_executablePath;
};
