#pragma once

#include "Core/Networking/APIService.h"
#include "Core/State/AppModel.h"
#include "Platform/LoginItem.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <optional>

// A model over its own settings file, autostart entry, cache folder and service address, so that each
// test starts from exactly the stored state it writes. Nothing listens on the default address.
class ModelFixture {
public:
    explicit ModelFixture(QString baseURL = QStringLiteral("http://127.0.0.1:1"))
        : settingsFile(m_folder.filePath(QStringLiteral("config/defaults.json")))
        , autostartFile(m_folder.filePath(QStringLiteral("autostart/brantolle.desktop")))
        , executable(QCoreApplication::applicationFilePath())
        , cachesFolder(m_folder.filePath(QStringLiteral("cache")))
        , cacheFolder(cachesFolder + QStringLiteral("/com.brantolle.vornhelm/api"))
        , m_baseURL(std::move(baseURL))
    {
        QDir().mkpath(cacheFolder);
        defaults = std::make_unique<UserDefaults>(settingsFile);
        loginItem = std::make_unique<LoginItem>(autostartFile, executable);
    }

    void setBaseURL(const QString& baseURL) { m_baseURL = baseURL; }

    // A cache file of the service client ("get_games.json"), to be read by the next model made.
    void writeCache(const QString& name, const QByteArray& body) const
    {
        QFile file(cacheFolder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(body);
    }

    QString cacheFile(const QString& name) const { return cacheFolder + QLatin1Char('/') + name; }

    // The first model of a fixture uses `center`; the client is made anew for each model.
    std::unique_ptr<AppModel> makeModel(NotificationCenter& center = NotificationCenter::current())
    {
        api = std::make_unique<APIService>(m_baseURL, cachesFolder, limits);
        return std::make_unique<AppModel>(*api, *defaults, *loginItem, center);
    }

    // Identifies one version of a file: a replacement (an atomic write) gives it a new inode.
    static std::optional<std::pair<ino_t, qint64>> fileVersion(const QString& path)
    {
        struct stat info { };
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return std::nullopt;
        return std::pair(info.st_ino, qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec);
    }

private:
    QTemporaryDir m_folder;

public:
    const QString settingsFile;
    const QString autostartFile;
    const QString executable;
    const QString cachesFolder;
    const QString cacheFolder;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<LoginItem> loginItem;
    std::unique_ptr<APIService> api;
    // Of the clients made from now on.
    NetworkLimits limits {std::chrono::seconds(10), std::chrono::seconds(60)};

private:
    QString m_baseURL;
};

// Wire records written as the service writes them, for cache files and expectations.
namespace Wire {

inline QJsonObject team(const QString& id, const QString& name, const QString& code, const QString& iso2 = {},
    const QString& group = {})
{
    return QJsonObject {{QStringLiteral("id"), id}, {QStringLiteral("name_en"), name},
        {QStringLiteral("fifa_code"), code}, {QStringLiteral("iso2"), iso2},
        {QStringLiteral("flag"), QString()}, {QStringLiteral("groups"), group}};
}

inline QJsonObject stadium(
    const QString& id, const QString& name, const QString& city, const QString& country)
{
    return QJsonObject {{QStringLiteral("id"), id}, {QStringLiteral("name_en"), name},
        {QStringLiteral("city_en"), city}, {QStringLiteral("country_en"), country}};
}

// A game at 06/14/2026 `time` local time at stadium "1" (Mexico City).
inline QJsonObject game(const QString& id, const QString& home, const QString& away, const QString& elapsed,
    const QString& homeScore = QStringLiteral("0"), const QString& awayScore = QStringLiteral("0"),
    const QString& time = QStringLiteral("13:00"))
{
    const bool finished = elapsed == QStringLiteral("finished");
    return QJsonObject {{QStringLiteral("id"), id}, {QStringLiteral("home_team_id"), home},
        {QStringLiteral("away_team_id"), away}, {QStringLiteral("home_score"), homeScore},
        {QStringLiteral("away_score"), awayScore}, {QStringLiteral("group"), QStringLiteral("A")},
        {QStringLiteral("local_date"), QString(QStringLiteral("06/14/2026 ") + time)},
        {QStringLiteral("stadium_id"), QStringLiteral("1")},
        {QStringLiteral("finished"), finished ? QStringLiteral("TRUE") : QStringLiteral("FALSE")},
        {QStringLiteral("time_elapsed"), elapsed}, {QStringLiteral("type"), QStringLiteral("group")}};
}

inline QJsonObject group(const QString& name, const QJsonArray& teamIDs)
{
    QJsonArray rows;
    for (const QJsonValue& teamID : teamIDs)
        rows.append(
            QJsonObject {{QStringLiteral("team_id"), teamID}, {QStringLiteral("pts"), QStringLiteral("0")}});
    return QJsonObject {{QStringLiteral("group"), name}, {QStringLiteral("teams"), rows}};
}

// A body in the wrapper shape: {"games": [...]}.
inline QByteArray body(const QString& key, const QJsonArray& records)
{
    return QJsonDocument(QJsonObject {{key, records}}).toJson(QJsonDocument::Compact);
}

} // namespace Wire
