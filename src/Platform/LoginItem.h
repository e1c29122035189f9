#pragma once

#include <QString>
#include <QStringList>

#include <optional>

enum class LoginItemStatus {
    notRegistered, // no autostart entry
    enabled, // an entry the desktop starts
    requiresApproval, // an entry the desktop was told not to start (Hidden, X-GNOME-Autostart-enabled)
    notFound, // no executable to start
};

// Start at login as an XDG autostart entry ($XDG_CONFIG_HOME/autostart/brantolle.desktop) that runs the
// program's executable: the path the user starts, so through the `current` link of an install that
// updates itself, never a version an update may remove. Used from the main thread only; every call reads
// or writes the file at once.
class LoginItem {
public:
    explicit LoginItem(QString autostartFilePath, QString executablePath);

    // The running program as the user starts it, registered under the user's autostart folder.
    static LoginItem& mainApp();
    static QString userEntryPath();

    LoginItemStatus status() const;
    // nullopt on success, else a description of what failed.
    std::optional<QString> registerItem();
    std::optional<QString> unregisterItem();
    // An existing entry whose program lies inside one of `folders` (versions an update removes) is made
    // to start this item's executable; its other lines stay as they are. Any other entry is left alone.
    std::optional<QString> repairEntryInto(const QStringList& folders);

private:
    bool executableExists() const;
    std::optional<QString> checkExecutable() const;
    std::optional<QString> writeEntry(const QString& content) const;

    QString m_autostartFilePath;
    QString m_executablePath;
};
