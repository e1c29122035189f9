#include "PanelFixture.h"

#include "LoopbackService.h"

#include "Core/Theme/InkTheme.h"
#include "DesignSystem/CircleIconButton.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

PanelFixture::PanelFixture(const QString& baseURL)
    : m_baseURL(baseURL)
{
    QDir().mkpath(m_folder.filePath(u"cache/com.brantolle.vornhelm/api"_s));
    m_defaults = std::make_unique<UserDefaults>(m_folder.filePath(u"config/defaults.json"_s));
    m_loginItem = std::make_unique<LoginItem>(
        m_folder.filePath(u"autostart/brantolle.desktop"_s), QCoreApplication::applicationFilePath());
    // A bus of its own name that is never connected: the views post no notifications.
    m_center = std::make_unique<NotificationCenter>(QDBusConnection(u"brantolle-panel-tests"_s));
}

PanelFixture::~PanelFixture() = default;

void PanelFixture::write(const QString& name, const QString& key, const QJsonArray& records)
{
    QFile file(m_folder.filePath(u"cache/com.brantolle.vornhelm/api/"_s + name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(body(key, records));
}

QByteArray PanelFixture::body(const QString& key, const QJsonArray& records)
{
    return QJsonDocument(QJsonObject {{key, records}}).toJson(QJsonDocument::Compact);
}

void PanelFixture::cacheGames(const QJsonArray& games)
{
    write(u"get_games.json"_s, u"games"_s, games);
}

void PanelFixture::cacheTeams(const QJsonArray& teams)
{
    write(u"get_teams.json"_s, u"teams"_s, teams);
}

void PanelFixture::cacheStadiums(const QJsonArray& stadiums)
{
    write(u"get_stadiums.json"_s, u"stadiums"_s, stadiums);
}

void PanelFixture::cacheGroups(const QJsonArray& groups)
{
    write(u"get_groups.json"_s, u"groups"_s, groups);
}

AppModel& PanelFixture::makeModel()
{
    m_model.reset();
    m_api = std::make_unique<APIService>(m_baseURL, m_folder.filePath(u"cache"_s),
        NetworkLimits {std::chrono::seconds(10), std::chrono::seconds(60)});
    m_model = std::make_unique<AppModel>(*m_api, *m_defaults, *m_loginItem, *m_center);
    return *m_model;
}

QJsonArray PanelFixture::teams()
{
    const auto team = [](const QString& id, const QString& name, const QString& code, const QString& iso2) {
        return QJsonObject {{u"id"_s, id}, {u"name_en"_s, name}, {u"fifa_code"_s, code}, {u"iso2"_s, iso2},
            {u"flag"_s, QString()}, {u"groups"_s, u"A"_s}};
    };
    return {team(u"1"_s, u"Mexico"_s, u"MEX"_s, u"MX"_s), team(u"2"_s, u"South Africa"_s, u"RSA"_s, u"ZA"_s),
        team(u"3"_s, u"South Korea"_s, u"KOR"_s, u"KR"_s),
        team(u"4"_s, u"Czech Republic"_s, u"CZE"_s, u"CZ"_s)};
}

QJsonArray PanelFixture::stadiums()
{
    return {QJsonObject {{u"id"_s, u"1"_s}, {u"name_en"_s, u"Estadio Azteca"_s},
                {u"city_en"_s, u"Mexico City"_s}, {u"country_en"_s, u"Mexico"_s}},
        QJsonObject {{u"id"_s, u"12"_s}, {u"name_en"_s, u"BMO Field"_s}, {u"city_en"_s, u"Toronto"_s},
            {u"country_en"_s, u"Canada"_s}}};
}

QJsonArray PanelFixture::groups()
{
    const auto line = [](const QString& team, const QString& won, const QString& drawn, const QString& lost,
                          const QString& difference, const QString& points) {
        return QJsonObject {{u"team_id"_s, team}, {u"mp"_s, u"3"_s}, {u"w"_s, won}, {u"d"_s, drawn},
            {u"l"_s, lost}, {u"gd"_s, difference}, {u"pts"_s, points}};
    };
    return {QJsonObject {{u"group"_s, u"A"_s},
        {u"teams"_s,
            QJsonArray {line(u"1"_s, u"3"_s, u"0"_s, u"0"_s, u"6"_s, u"9"_s),
                line(u"2"_s, u"1"_s, u"1"_s, u"1"_s, u"-1"_s, u"4"_s),
                line(u"3"_s, u"1"_s, u"0"_s, u"2"_s, u"-1"_s, u"3"_s),
                line(u"4"_s, u"0"_s, u"1"_s, u"2"_s, u"-4"_s, u"1"_s)}}}};
}

QJsonObject PanelFixture::game(const QString& id, const QString& home, const QString& away,
    const QString& localDate, const QString& elapsed, const QString& homeScore, const QString& awayScore)
{
    return QJsonObject {{u"id"_s, id}, {u"home_team_id"_s, home}, {u"away_team_id"_s, away},
        {u"home_score"_s, homeScore}, {u"away_score"_s, awayScore}, {u"home_scorers"_s, u"null"_s},
        {u"away_scorers"_s, u"null"_s}, {u"group"_s, u"A"_s}, {u"matchday"_s, u"1"_s},
        {u"local_date"_s, localDate}, {u"stadium_id"_s, u"1"_s},
        {u"finished"_s, elapsed == u"finished" ? u"TRUE"_s : u"FALSE"_s}, {u"time_elapsed"_s, elapsed},
        {u"type"_s, u"group"_s}};
}

QString PanelFixture::localDate(const QDate& day, const QString& time)
{
    return day.toString(u"MM/dd/yyyy"_s) + u' ' + time;
}

void startHeldLoad(AppModel& model, LoopbackService& service)
{
    service.holdRequests();
    model.refresh();
    QTRY_VERIFY(model.isLoading());
}

void finishHeldLoad(AppModel& model, LoopbackService& service)
{
    service.dropHeldRequests();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isLoading(), 15000);
}

QString retintMismatch(AppModel& model, const QList<const CircleIconButton*>& buttons)
{
    const struct {
        double hue;
        double tint;
    } steps[] = {{0.58, 0.0}, {0.58, 0.5}, {0.9, 0.5}, {0.9, 0.0}};
    for (const auto& step : steps) {
        model.setGlassTintHue(step.hue);
        model.setGlassTint(step.tint);
        const bool tinted = step.tint > 0;
        if (tinted == (InkTheme::secondary() == InkPalette::neutral().secondary))
            return QStringLiteral("the theme did not retint at tint %1").arg(step.tint);
        for (const CircleIconButton* button : buttons) {
            if (button->tint() != InkTheme::secondary())
                return QStringLiteral("%1 kept %2 at hue %3, tint %4")
                    .arg(button->systemName(), button->tint().name())
                    .arg(step.hue)
                    .arg(step.tint);
        }
    }
    return {};
}
