#include "sample-service/TournamentReplay.h"

#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace {

QDateTime utc(int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

QJsonObject findByKey(const QJsonArray& list, QLatin1StringView key, const QString& value)
{
    for (const QJsonValue& entry : list) {
        if (entry[key].toString() == value)
            return entry.toObject();
    }
    return {};
}

} // namespace

class TournamentReplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString error;
        const auto data = TournamentData::load(qEnvironmentVariable("BRANTOLLE_SAMPLE_DATA"), &error);
        QVERIFY2(data, qPrintable(error));
        m_data = *data;
    }

    void readsKickoffInTheStadiumsZone_data()
    {
        QTest::addColumn<QString>("localDate");
        QTest::addColumn<QString>("stadiumID");
        QTest::addColumn<QDateTime>("kickoff");
        QTest::newRow("Mexico City") << u"06/11/2026 13:00"_s << u"1"_s << utc(6, 11, 19, 0);
        QTest::newRow("Monterrey") << u"06/14/2026 20:00"_s << u"3"_s << utc(6, 15, 2, 0);
        QTest::newRow("Houston") << u"06/14/2026 12:00"_s << u"5"_s << utc(6, 14, 17, 0);
        QTest::newRow("New York") << u"07/19/2026 15:00"_s << u"10"_s << utc(7, 19, 19, 0);
        QTest::newRow("Toronto") << u"06/12/2026 15:00"_s << u"12"_s << utc(6, 12, 19, 0);
        QTest::newRow("Vancouver") << u"06/13/2026 21:00"_s << u"13"_s << utc(6, 14, 4, 0);
        QTest::newRow("Seattle") << u"06/15/2026 12:00"_s << u"16"_s << utc(6, 15, 19, 0);
        QTest::newRow("unknown stadium") << u"06/11/2026 13:00"_s << u"17"_s << QDateTime();
        QTest::newRow("day first") << u"13/06/2026 13:00"_s << u"1"_s << QDateTime();
        QTest::newRow("empty") << QString() << u"1"_s << QDateTime();
    }

    void readsKickoffInTheStadiumsZone()
    {
        QFETCH(QString, localDate);
        QFETCH(QString, stadiumID);
        QFETCH(QDateTime, kickoff);
        const auto read = TournamentReplay::kickoff(localDate, stadiumID);
        QCOMPARE(read.has_value(), kickoff.isValid());
        if (read)
            QCOMPARE(*read, kickoff);
    }

    void replaysGamesAtTheirMinutes_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("homeScore");
        QTest::addColumn<QString>("awayScore");
        QTest::addColumn<QStringList>("homeScorers");
        QTest::addColumn<QStringList>("awayScorers");

        const QString quinones = u"Julián Quiñones"_s;
        const QString jimenez = u"Raúl Jiménez"_s;
        // Game 1: Mexico 2–0 South Africa, kickoff 19:00 UTC, goals at 9' and 67'.
        QTest::newRow("a second before kickoff") << u"1"_s << utc(6, 11, 18, 59, 59) << u"notstarted"_s
                                                 << u"0"_s << u"0"_s << QStringList() << QStringList();
        QTest::newRow("kickoff") << u"1"_s << utc(6, 11, 19, 0) << u"1"_s << u"0"_s << u"0"_s << QStringList()
                                 << QStringList();
        QTest::newRow("just before the first goal") << u"1"_s << utc(6, 11, 19, 7, 59) << u"8"_s << u"0"_s
                                                    << u"0"_s << QStringList() << QStringList();
        QTest::newRow("the first goal's minute") << u"1"_s << utc(6, 11, 19, 8) << u"9"_s << u"1"_s << u"0"_s
                                                 << QStringList {quinones} << QStringList();
        QTest::newRow("first-half stoppage") << u"1"_s << utc(6, 11, 19, 45) << u"45+1"_s << u"1"_s << u"0"_s
                                             << QStringList {quinones} << QStringList();
        QTest::newRow("half time") << u"1"_s << utc(6, 11, 19, 50) << u"HT"_s << u"1"_s << u"0"_s
                                   << QStringList {quinones} << QStringList();
        QTest::newRow("second half starts") << u"1"_s << utc(6, 11, 20, 2) << u"46"_s << u"1"_s << u"0"_s
                                            << QStringList {quinones} << QStringList();
        QTest::newRow("second goal") << u"1"_s << utc(6, 11, 20, 23) << u"67"_s << u"2"_s << u"0"_s
                                     << QStringList {quinones, jimenez} << QStringList();
        QTest::newRow("second-half stoppage") << u"1"_s << utc(6, 11, 20, 50) << u"90+4"_s << u"2"_s << u"0"_s
                                              << QStringList {quinones, jimenez} << QStringList();
        QTest::newRow("full time") << u"1"_s << utc(6, 11, 20, 51) << u"finished"_s << u"2"_s << u"0"_s
                                   << QStringList {quinones, jimenez} << QStringList();

        // Game 4 (Los Angeles, 01:00 UTC): stoppage lasts as long as its goals need (45+5, 90+8); the
        // own goal counts for the home side.
        const QStringList usa = {u"Damian Bobadilla"_s, u"Folarin Balogun"_s};
        QTest::newRow("long stoppage, before its goal")
            << u"4"_s << utc(6, 13, 1, 48) << u"45+4"_s << u"2"_s << u"0"_s << usa << QStringList();
        QTest::newRow("long stoppage, its goal")
            << u"4"_s << utc(6, 13, 1, 49) << u"45+5"_s << u"3"_s << u"0"_s
            << (usa + QStringList {u"Folarin Balogun"_s}) << QStringList();
        QTest::newRow("late stoppage goal")
            << u"4"_s << utc(6, 13, 2, 57) << u"90+8"_s << u"4"_s << u"1"_s
            << (usa + QStringList {u"Folarin Balogun"_s, u"Giovanni Reyna"_s}) << QStringList {u"Mauricio"_s};

        // Game 3 (Toronto, 19:00 UTC) ends level in a group: no extra time.
        QTest::newRow("group draw ends after ninety")
            << u"3"_s << utc(6, 12, 20, 51) << u"finished"_s << u"1"_s << u"1"_s
            << QStringList {u"Cyle Larin"_s} << QStringList {u"Jovo Lukić"_s};

        // The final (New York, 19:00 UTC) was won in extra time at 106'.
        const QStringList torres = {u"Ferran Torres"_s};
        QTest::newRow("pause before extra time") << u"104"_s << utc(7, 19, 20, 51) << u"HT"_s << u"0"_s
                                                 << u"0"_s << QStringList() << QStringList();
        QTest::newRow("extra time") << u"104"_s << utc(7, 19, 20, 56) << u"91"_s << u"0"_s << u"0"_s
                                    << QStringList() << QStringList();
        QTest::newRow("extra-time stoppage") << u"104"_s << utc(7, 19, 21, 11) << u"105+1"_s << u"0"_s
                                             << u"0"_s << QStringList() << QStringList();
        QTest::newRow("pause between extra-time halves")
            << u"104"_s << utc(7, 19, 21, 12) << u"HT"_s << u"0"_s << u"0"_s << QStringList()
            << QStringList();
        QTest::newRow("extra-time goal")
            << u"104"_s << utc(7, 19, 21, 13) << u"106"_s << u"1"_s << u"0"_s << torres << QStringList();
        QTest::newRow("final whistle after 120")
            << u"104"_s << utc(7, 19, 21, 29) << u"finished"_s << u"1"_s << u"0"_s << torres << QStringList();

        // Game 74 (Boston, 20:30 UTC) went to penalties, which the data cannot show: it plays extra time.
        QTest::newRow("level knockout game plays extra time")
            << u"74"_s << utc(6, 29, 22, 30) << u"95"_s << u"1"_s << u"1"_s << QStringList {u"Kai Havertz"_s}
            << QStringList {u"Julio Enciso"_s};
    }

    void replaysGamesAtTheirMinutes()
    {
        QFETCH(QString, id);
        QFETCH(QDateTime, instant);
        QFETCH(QString, elapsed);
        QFETCH(QString, homeScore);
        QFETCH(QString, awayScore);
        QFETCH(QStringList, homeScorers);
        QFETCH(QStringList, awayScorers);

        const QJsonObject game = findByKey(TournamentReplay(m_data).gamesAt(instant), "id"_L1, id);
        const QJsonObject stored = findByKey(m_data.games, "id"_L1, id);
        QCOMPARE(game["time_elapsed"_L1].toString(), elapsed);
        QCOMPARE(game["finished"_L1].toString(), elapsed == "finished"_L1 ? u"TRUE"_s : u"FALSE"_s);
        QCOMPARE(game["home_score"_L1].toString(), homeScore);
        QCOMPARE(game["away_score"_L1].toString(), awayScore);
        for (const auto& [key, names] :
            {std::pair("home_scorers"_L1, homeScorers), std::pair("away_scorers"_L1, awayScorers)}) {
            const QString text = game[key].toString();
            if (names.isEmpty()) {
                QCOMPARE(text, u"null"_s);
            } else {
                QCOMPARE(
                    QJsonDocument::fromJson(text.toUtf8()).array().toVariantList(), QVariant(names).toList());
                QVERIFY2(
                    !text.contains(u' ') || text.contains(u"\",\""_s) || names.size() == 1, qPrintable(text));
            }
        }
        if (elapsed == "finished"_L1)
            QCOMPARE(game, stored);
        for (const char* key :
            {"home_team_id", "away_team_id", "local_date", "stadium_id", "group", "type", "matchday"})
            QCOMPARE(game[QLatin1StringView(key)], stored[QLatin1StringView(key)]);
    }

    void everyGameEndsAsStored()
    {
        const QJsonArray atTheEnd = TournamentReplay(m_data).gamesAt(utc(7, 20, 12, 0));
        QCOMPARE(atTheEnd, m_data.games);
        const QJsonArray atTheStart = TournamentReplay(m_data).gamesAt(utc(6, 1, 0, 0));
        for (const QJsonValue& game : atTheStart) {
            QCOMPARE(game["finished"_L1].toString(), u"FALSE"_s);
            QCOMPARE(game["time_elapsed"_L1].toString(), u"notstarted"_s);
            QCOMPARE(game["home_scorers"_L1].toString(), u"null"_s);
        }
    }

    void goalsOfTheReplayMatchTheFinalScorers()
    {
        // In the last minute before each final whistle every goal has been scored, as the stored lists say.
        const TournamentReplay replay(m_data);
        for (const QJsonValue& value : m_data.games) {
            const QJsonObject stored = value.toObject();
            const QString id = stored["id"_L1].toString();
            const auto kickoff = TournamentReplay::kickoff(
                stored["local_date"_L1].toString(), stored["stadium_id"_L1].toString());
            QVERIFY(kickoff);
            QDateTime whistle = kickoff->addSecs(100 * 60);
            while (findByKey(replay.gamesAt(whistle), "id"_L1, id)["finished"_L1] == "FALSE"_L1)
                whistle = whistle.addSecs(60);
            QVERIFY2(kickoff->secsTo(whistle) <= 160 * 60, qPrintable(id));

            const QJsonObject last = findByKey(replay.gamesAt(whistle.addSecs(-60)), "id"_L1, id);
            QCOMPARE(last["finished"_L1].toString(), u"FALSE"_s);
            QVERIFY(last["time_elapsed"_L1].toString().contains(u'+'));
            for (const char* key : {"home_score", "away_score", "home_scorers", "away_scorers"})
                QCOMPARE(last[QLatin1StringView(key)], stored[QLatin1StringView(key)]);
        }
    }

    void recomputesGroupTables_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QStringList>("order"); // team ids
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QStringList>("goalDifference");
        QTest::addColumn<QStringList>("played");

        // Group A: 1 Mexico, 2 South Africa, 3 South Korea, 4 Czech Republic.
        QTest::newRow("before the first game")
            << utc(6, 11, 12, 0) << QStringList {u"1"_s, u"2"_s, u"3"_s, u"4"_s}
            << QStringList {u"0"_s, u"0"_s, u"0"_s, u"0"_s} << QStringList {u"0"_s, u"0"_s, u"0"_s, u"0"_s}
            << QStringList {u"0"_s, u"0"_s, u"0"_s, u"0"_s};
        QTest::newRow("a game in play does not count")
            << utc(6, 12, 3, 0) << QStringList {u"1"_s, u"3"_s, u"4"_s, u"2"_s}
            << QStringList {u"3"_s, u"0"_s, u"0"_s, u"0"_s} << QStringList {u"2"_s, u"0"_s, u"0"_s, u"-2"_s}
            << QStringList {u"1"_s, u"0"_s, u"0"_s, u"1"_s};
        QTest::newRow("after the first matchday")
            << utc(6, 12, 12, 0) << QStringList {u"1"_s, u"3"_s, u"4"_s, u"2"_s}
            << QStringList {u"3"_s, u"3"_s, u"0"_s, u"0"_s} << QStringList {u"2"_s, u"1"_s, u"-1"_s, u"-2"_s}
            << QStringList {u"1"_s, u"1"_s, u"1"_s, u"1"_s};
    }

    void recomputesGroupTables()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QStringList, order);
        QFETCH(QStringList, points);
        QFETCH(QStringList, goalDifference);
        QFETCH(QStringList, played);

        const QJsonArray groups = TournamentReplay(m_data).groupsAt(instant);
        QCOMPARE(groups.size(), m_data.groups.size());
        const QJsonArray table = findByKey(groups, "group"_L1, u"A"_s)["teams"_L1].toArray();
        QStringList ids, pts, gd, mp;
        for (const QJsonValue& row : table) {
            ids << row["team_id"_L1].toString();
            pts << row["pts"_L1].toString();
            gd << row["gd"_L1].toString();
            mp << row["mp"_L1].toString();
            const int won = row["w"_L1].toString().toInt();
            QCOMPARE(won + row["d"_L1].toString().toInt() + row["l"_L1].toString().toInt(),
                row["mp"_L1].toString().toInt());
            QCOMPARE(row["gf"_L1].toString().toInt() - row["ga"_L1].toString().toInt(),
                row["gd"_L1].toString().toInt());
        }
        QCOMPARE(ids, order);
        QCOMPARE(pts, points);
        QCOMPARE(gd, goalDifference);
        QCOMPARE(mp, played);
    }

    void groupTablesEndAsStored()
    {
        QCOMPARE(TournamentReplay(m_data).groupsAt(utc(7, 20, 0, 0)), m_data.groups);
    }

private:
    TournamentData m_data;
};

QTEST_GUILESS_MAIN(TournamentReplayTest)
#include "tst_TournamentReplay.moc"
