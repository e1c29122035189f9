#pragma once

#include "Core/Networking/APIService.h"
#include "Core/State/AppModel.h"
#include "Platform/LoginItem.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

// A model for the panel's views, filled from cache files written before it is made: its own settings,
// autostart entry, caches folder and a service address where nothing answers (unless a test gives one).
class PanelFixture {
public:
    explicit PanelFixture(const QString& baseURL = QStringLiteral("http://127.0.0.1:1"));
    ~PanelFixture();

    // The service's bodies the next model finds in its cache.
    void cacheGames(const QJsonArray& games);
    void cacheTeams(const QJsonArray& teams);
    void cacheStadiums(const QJsonArray& stadiums);
    void cacheGroups(const QJsonArray& groups);

    AppModel& makeModel();
    AppModel& model() const { return *m_model; }

    // Four teams ("1" Mexico to "4" Czech Republic, group A) and two stadiums ("1" in Mexico City,
    // "12" in Toronto), without flag addresses.
    static QJsonArray teams();
    static QJsonArray stadiums();
    // Group A's table of the four teams, Mexico first.
    static QJsonArray groups();
    // A body as the service sends it: the records under their key.
    static QByteArray body(const QString& key, const QJsonArray& records);

    // A game as the service sends it. `localDate` is "MM/dd/yyyy HH:mm" in the stadium's zone;
    // `elapsed` is "" before kickoff, a minute in play, "HT" or "finished".
    // "MM/dd/yyyy HH:mm" of a day; at stadium "1" (UTC−6) a time from 00:00 to 17:59 stays on that day in
    // UTC.
    static QString localDate(const QDate& day, const QString& time);

    static QJsonObject game(const QString& id, const QString& home, const QString& away,
        const QString& localDate, const QString& elapsed = {},
        const QString& homeScore = QStringLiteral("null"), const QString& awayScore = QStringLiteral("null"));

private:
    void write(const QString& name, const QString& key, const QJsonArray& records);

    QTemporaryDir m_folder;
    QString m_baseURL;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<LoginItem> m_loginItem;
    std::unique_ptr<NotificationCenter> m_center;
    std::unique_ptr<APIService> m_api;
    std::unique_ptr<AppModel> m_model;
};

class CircleIconButton;
class LoopbackService;

// Moves the model's tint settings from neutral to tinted, to another hue and back to neutral; after each
// step every button must carry the theme's secondary ink. Gives the first mismatch, or nothing.
QString retintMismatch(AppModel& model, const QList<const CircleIconButton*>& buttons);

// A load kept running by a service that holds its answers, and its end when the service drops them.
void startHeldLoad(AppModel& model, LoopbackService& service);
void finishHeldLoad(AppModel& model, LoopbackService& service);

// Runs a widget test with fixed surroundings: the UTC time zone and the C locale, so that day keys,
// kickoff times and the short time format are the same on every machine.
#define PANEL_TEST_MAIN(TestObject)                                                                          \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        qputenv("TZ", "UTC");                                                                                \
        qputenv("LC_ALL", "C");                                                                              \
        QApplication app(argc, argv);                                                                        \
        TestObject test;                                                                                     \
        return TestRun::exec(&test, argc, argv);                                                             \
    }
