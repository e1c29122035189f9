#pragma once

#include "Core/Networking/APIService.h"
#include "Core/State/AppModel.h"
#include "Platform/LoginItem.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"

#include <QDBusConnection>
#include <QJsonArray>
#include <QTemporaryDir>

#include <memory>

// A model for the settings page whose every store a test can reach: the user-defaults file, the autostart
// entry and the notification center, which talks to the session bus (a private one in the tests).
class SettingsFixture {
public:
    SettingsFixture();
    ~SettingsFixture();

    QString autostartPath() const { return m_folder.filePath(QStringLiteral("autostart/brantolle.desktop")); }
    QString autostartFolder() const { return m_folder.filePath(QStringLiteral("autostart")); }
    LoginItem& loginItem() const { return *m_loginItem; }
    // What a second reader of the settings file finds: the writes are on disk, not only in memory.
    UserDefaults reread() const;

    // The teams the next model finds in its cache.
    void cacheTeams(const QJsonArray& teams);

    AppModel& makeModel();
    AppModel& model() const { return *m_model; }

private:
    QString defaultsPath() const { return m_folder.filePath(QStringLiteral("config/defaults.json")); }

    QTemporaryDir m_folder;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<LoginItem> m_loginItem;
    std::unique_ptr<NotificationCenter> m_center;
    std::unique_ptr<APIService> m_api;
    std::unique_ptr<AppModel> m_model;
};
