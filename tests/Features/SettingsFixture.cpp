#include "SettingsFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

SettingsFixture::SettingsFixture()
    : m_defaults(std::make_unique<UserDefaults>(defaultsPath()))
    , m_loginItem(std::make_unique<LoginItem>(autostartPath(), QCoreApplication::applicationFilePath()))
    , m_center(std::make_unique<NotificationCenter>(QDBusConnection::sessionBus()))
{
    QDir().mkpath(m_folder.filePath(u"cache/com.brantolle.vornhelm/api"_s));
}

SettingsFixture::~SettingsFixture() = default;

UserDefaults SettingsFixture::reread() const
{
    return UserDefaults(defaultsPath());
}

void SettingsFixture::cacheTeams(const QJsonArray& teams)
{
    QFile file(m_folder.filePath(u"cache/com.brantolle.vornhelm/api/get_teams.json"_s));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(QJsonObject {{u"teams"_s, teams}}).toJson(QJsonDocument::Compact));
}

AppModel& SettingsFixture::makeModel()
{
    m_model.reset();
    // Nothing answers there: the page never needs a load.
    m_api = std::make_unique<APIService>(u"http://127.0.0.1:1"_s, m_folder.filePath(u"cache"_s));
    m_model = std::make_unique<AppModel>(*m_api, *m_defaults, *m_loginItem, *m_center);
    return *m_model;
}
