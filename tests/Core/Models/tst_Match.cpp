/*
 * Checks the texts a match gives about itself, from venue and score to the tray title, how its
 * status converts to and from text, and how matches and standings tables compare. Label cases
 * start from one scheduled base match: each row hands over a small function that changes a fresh
 * copy, and the result is stored beside the expected text. The slot of the same name then calls
 * one label method and compares. The time zone is set before the first case, because the full
 * kickoff label depends on it.
 */
#include "Core/Models/GroupStanding.h"
#include "Core/Models/Match.h"
#include "Core/Support/WCFormatters.h"

#include <QSet>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

using MatchChange = std::function<void(Match&)>;
// Makes the type known to Qt's meta-type system, through which test columns store and fetch their
// values. The macro specializes a Qt template and so has to stand at global scope, outside the
// namespace below.
Q_DECLARE_METATYPE(MatchChange)
Q_DECLARE_METATYPE(Match)

namespace {

// A scheduled group game between two sides with flags, codes and a kickoff; rows change what they test.
Match baseMatch()
{
    // The kickoff label 18:00 agrees neither with the instant, 19:00 UTC, nor with its Toronto
    // time, 15:00. An expected text thus reveals whether a method used the stored label or the
    // date. Scores, clock and minute start without a value, so a row sets whichever it needs.
    return Match {
        .id = u"1"_s,
        .matchNumber = 1,
        .round = u"GROUP"_s,
        .groupName = u"A"_s,
        .homeTeamID = u"1"_s,
        .awayTeamID = u"2"_s,
        .homeTeam = u"Mexico"_s,
        .awayTeam = u"South Africa"_s,
        .homeCode = u"MEX"_s,
        .awayCode = u"RSA"_s,
        .homeFlagEmoji = u"🇲🇽"_s,
        .awayFlagEmoji = u"🇿🇦"_s,
        .homeFlagURL = QUrl(u"http://127.0.0.1:8765/flags/mx.png"_s),
        .awayFlagURL = QUrl(u"http://127.0.0.1:8765/flags/za.png"_s),
        .stadiumID = u"1"_s,
        .stadium = u"Estadio Azteca"_s,
        .city = u"Mexico City"_s,
        .kickoffDate = QDateTime(QDate(2026, 6, 11), QTime(19, 0), Qt::UTC),
        .kickoffLabel = u"18:00"_s,
        .status = MatchStatus::scheduled,
        .homeScore = std::nullopt,
        .awayScore = std::nullopt,
        .liveClock = std::nullopt,
        .minute = std::nullopt,
        .homeScorers = {},
        .awayScorers = {},
    };
}

// Works on a newly built match each time, so one row's change cannot leak into another. The
// function must not be empty, as calling an empty std::function throws.
Match changed(const MatchChange& change)
{
    Match match = baseMatch();
    change(match);
    return match;
}

// The change is applied at once and the row stores the finished match. addLabelColumns must have
// run first, because the two values fill its columns in that order.
void addRow(const char* name, const MatchChange& change, const QString& expected)
{
    QTest::newRow(name) << changed(change) << expected;
}

// The test slots fetch these columns by the names match and expected, so the names must stay the
// same on both sides.
void addLabelColumns()
{
    QTest::addColumn<Match>("match");
    QTest::addColumn<QString>("expected");
}

// Leaves the scores alone, so a match from baseMatch has a clock or minute but no score unless the
// row adds one.
void inPlay(Match& match, std::optional<QString> clock, std::optional<qint64> minute)
{
    match.status = MatchStatus::inPlay;
    match.liveClock = std::move(clock);
    match.minute = minute;
}

// The counterpart of inPlay: sets status and scores but leaves clock and minute empty. Either
// score may be missing on its own.
void scored(Match& match, MatchStatus status, std::optional<qint64> home, std::optional<qint64> away)
{
    match.status = status;
    match.homeScore = home;
    match.awayScore = away;
}

} // namespace

class MatchTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, ahead of the other slots and their data. The order matters: a
    // formatter made before the variable is set would keep another zone, and the full kickoff
    // label would show another hour.
    void initTestCase()
    {
        // The full kickoff label is written in the zone the shared formatter is made with.
        qputenv("TZ", "America/Toronto");
    }

    // The stored texts use lower case and underscores and are matched exactly. Another letter
    // case, a leading space or the enumerator's own spelling inPlay gives no status rather than a
    // guess.
    void statusTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<MatchStatus>>("status");

        QTest::newRow("scheduled") << u"scheduled"_s << std::optional(MatchStatus::scheduled);
        QTest::newRow("in play") << u"in_play"_s << std::optional(MatchStatus::inPlay);
        QTest::newRow("half time") << u"half_time"_s << std::optional(MatchStatus::halfTime);
        QTest::newRow("finished") << u"finished"_s << std::optional(MatchStatus::finished);
        QTest::newRow("other letter case") << u"In_Play"_s << std::optional<MatchStatus>();
        QTest::newRow("upper case") << u"FINISHED"_s << std::optional<MatchStatus>();
        QTest::newRow("surrounding space") << u" scheduled"_s << std::optional<MatchStatus>();
        QTest::newRow("camel case name") << u"inPlay"_s << std::optional<MatchStatus>();
        QTest::newRow("empty") << QString() << std::optional<MatchStatus>();
    }

    void statusTexts()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<MatchStatus>, status);

        QCOMPARE(matchStatusFromText(text), status);
        // The way back is checked only for texts that name a status, so those four must survive
        // the round trip unchanged.
        if (status)
            QCOMPARE(matchStatusText(*status), text);
    }

    // Half time counts as live although no play is going on; only scheduled and finished do not.
    void liveStates_data()
    {
        QTest::addColumn<MatchStatus>("status");
        QTest::addColumn<bool>("live");

        QTest::newRow("scheduled") << MatchStatus::scheduled << false;
        QTest::newRow("in play") << MatchStatus::inPlay << true;
        QTest::newRow("half time") << MatchStatus::halfTime << true;
        QTest::newRow("finished") << MatchStatus::finished << false;
    }

    void liveStates()
    {
        QFETCH(MatchStatus, status);
        QFETCH(bool, live);

        QCOMPARE(isLive(status), live);
    }

    // Five values go in with inPlay twice, and four remain. This needs hashing and equality of
    // MatchStatus to agree.
    void statusesAreSetKeys()
    {
        const QSet<MatchStatus> statuses {MatchStatus::scheduled, MatchStatus::inPlay, MatchStatus::halfTime,
            MatchStatus::finished, MatchStatus::inPlay};
        QCOMPARE(statuses.size(), 4);
        QVERIFY(statuses.contains(MatchStatus::halfTime));
    }

    // The separator appears only when there is a city. The placeholder Venue TBD gets no special
    // treatment and is joined to a city like any other stadium name.
    void venueLine_data()
    {
        addLabelColumns();
        addRow(
            "stadium and city", [](Match&) {}, u"Estadio Azteca · Mexico City"_s);
        addRow(
            "no city",
            [](Match& m) {
                m.stadium = u"Venue TBD"_s;
                m.city.clear();
            },
            u"Venue TBD"_s);
        addRow(
            "Toronto",
            [](Match& m) {
                m.stadium = u"Venue TBD"_s;
                m.city = u"Toronto"_s;
            },
            u"Venue TBD · Toronto"_s);
    }

    void venueLine()
    {
        QFETCH(Match, match);
        QFETCH(QString, expected);
        QCOMPARE(match.venueLine(), expected);
    }

    // The status plays no part here: a scheduled match with scores shows them, unlike
    // displayHomeScore and displayAwayScore. Each missing score becomes a dash of its own, so no
    // scores give three dashes in a row.
    void scorelineDisplay_data()
    {
        addLabelColumns();
        addRow(
            "no scores", [](Match&) {}, u"– – –"_s);
        addRow(
            "finished", [](Match& m) { scored(m, MatchStatus::finished, 2, 1); }, u"2 – 1"_s);
        addRow(
            "scheduled with scores", [](Match& m) { scored(m, MatchStatus::scheduled, 2, 1); }, u"2 – 1"_s);
        // Zero is a score and is printed; only the absent side turns into a dash.
        addRow(
            "one score", [](Match& m) { scored(m, MatchStatus::inPlay, 0, std::nullopt); }, u"0 – –"_s);
    }

    void scorelineDisplay()
    {
        QFETCH(Match, match);
        QFETCH(QString, expected);
        QCOMPARE(match.scorelineDisplay(), expected);
    }

    // In play, the clock text wins over the minute, and LIVE is the last resort. The clock is
    // shown as it stands, while the minute gets its mark added: 67 becomes 67'.
    void compactStatusLabel_data()
    {
        addLabelColumns();
        addRow(
            "scheduled", [](Match&) {}, u"18:00"_s);
        addRow(
            "clock", [](Match& m) { inPlay(m, u"45'+2'"_s, 45); }, u"45'+2'"_s);
        addRow(
            "minute only", [](Match& m) { inPlay(m, std::nullopt, 67); }, u"67'"_s);
        addRow(
            "neither", [](Match& m) { inPlay(m, std::nullopt, std::nullopt); }, u"LIVE"_s);
        // The helper sets the status to inPlay, so halfTime has to be assigned after it. The clock
        // it leaves behind must not show, as half time has a fixed label.
        addRow(
            "half time with a clock",
            [](Match& m) {
                inPlay(m, u"45'"_s, 45);
                m.status = MatchStatus::halfTime;
            },
            u"HT"_s);
        addRow(
            "finished", [](Match& m) { scored(m, MatchStatus::finished, 1, 1); }, u"FT"_s);
    }

    void compactStatusLabel()
    {
        QFETCH(Match, match);
        QFETCH(QString, expected);
        QCOMPARE(match.compactStatusLabel(), expected);
    }

    // The round GROUP is dropped when a group name is there, because "Group A" already says it,
    // and is shown alone when there is none. Other rounds come first, with the group added if
    // present.
    void roundLabel_data()
    {
        addLabelColumns();
        addRow(
            "group game", [](Match&) {}, u"Group A"_s);
        addRow(
            "group round without group", [](Match& m) { m.groupName.clear(); }, u"GROUP"_s);
        addRow(
            "other round with group", [](Match& m) { m.round = u"R16"_s; }, u"R16 · Group A"_s);
        addRow(
            "other round alone",
            [](Match& m) {
                m.round = u"FINAL"_s;
                m.groupName.clear();
            },
            u"FINAL"_s);
        // Only the exact text GROUP is dropped, so a round spelled Group is kept and the word
        // appears twice.
        addRow(
            "comparison is case-sensitive", [](Match& m) { m.round = u"Group"_s; }, u"Group · Group A"_s);
    }

    void roundLabel()
    {
        QFETCH(Match, match);
        QFETCH(QString, expected);
        QCOMPARE(match.roundLabel(), expected);
    }

    // Follows the same order as the compact label, clock before minute before a fixed text, but in
    // longer words. The minute mark appears once in either case: the clock brings its own, the
    // bare minute gets one.
    void kickoffDetailLabel_data()
    {
        addLabelColumns();
        addRow(
            "scheduled", [](Match&) {}, u"Kickoff 18:00"_s);
        addRow(
            "clock", [](Match& m) { inPlay(m, u"67'"_s, 67); }, u"67' elapsed"_s);
        addRow(
            "minute only", [](Match& m) { inPlay(m, std::nullopt, 67); }, u"67' elapsed"_s);
        addRow(
            "neither", [](Match& m) { inPlay(m, std::nullopt, std::nullopt); }, u"Live now"_s);
        addRow(
            "half time", [](Match& m) { m.status = MatchStatus::halfTime; }, u"Half-time"_s);
        addRow(
            "finished", [](Match& m) { m.status = MatchStatus::finished; }, u"Full-time"_s);
    }

    void kickoffDetailLabel()
    {
        QFETCH(Match, match);
        QFETCH(QString, expected);
        QCOMPARE(match.kickoffDetailLabel(), expected);
    }

    // Unlike the other kickoff labels, this one is made from the instant, in local time. The
    // stored label is used only when there is no instant.
    void kickoffFullLabel_data()
    {
        addLabelColumns();
        // 19:00 UTC is 15:00 in Toronto.
        addRow(
            "known instant", [](Match&) {}, u"Thu, Jun 11 · 15:00"_s);
        addRow(
            "no instant",
            [](Match& m) {
                m.kickoffDate.reset();
                m.kickoffLabel = u"TBD 2026"_s;
            },
            u"TBD 2026"_s);
    }

    void kickoffFullLabel()
    {
        QFETCH(Match, match);
        QFETCH(QString, expected);
        QCOMPARE(match.kickoffFullLabel(), expected);
    }

    // The wording suits being read aloud: "against" stands in when there is no score, minute marks
    // are removed, and the status follows after a comma. In the second row the stored label is
    // empty, so the comma goes away with it.
    void accessibilityLabel_data()
    {
        addLabelColumns();
        addRow(
            "scheduled", [](Match&) {}, u"Mexico against South Africa, kickoff 18:00"_s);
        addRow(
            "scheduled without a kickoff label", [](Match& m) { m.kickoffLabel.clear(); },
            u"Mexico against South Africa"_s);
        addRow(
            "running clock",
            [](Match& m) {
                scored(m, MatchStatus::inPlay, 1, 0);
                m.liveClock = u"67'"_s;
            },
            u"Mexico 1 – 0 South Africa, 67 minutes"_s);
        // Both marks are taken out, not just the last one: 45'+2' becomes 45+2 minutes.
        addRow(
            "stoppage time",
            [](Match& m) {
                scored(m, MatchStatus::inPlay, 1, 0);
                m.liveClock = u"45'+2'"_s;
            },
            u"Mexico 1 – 0 South Africa, 45+2 minutes"_s);
        // With no clock the minute is used, and 1 takes the singular.
        addRow(
            "first minute",
            [](Match& m) {
                scored(m, MatchStatus::inPlay, 0, 0);
                m.minute = 1;
            },
            u"Mexico 0 – 0 South Africa, 1 minute"_s);
        addRow(
            "neither clock nor minute", [](Match& m) { scored(m, MatchStatus::inPlay, 0, 0); },
            u"Mexico 0 – 0 South Africa, live"_s);
        // The scores are missing although the match is in play, so the teams are joined by
        // "against" instead of dashes; the clock is still given.
        addRow(
            "missing scores", [](Match& m) { inPlay(m, u"12'"_s, 12); },
            u"Mexico against South Africa, 12 minutes"_s);
        addRow(
            "half time", [](Match& m) { scored(m, MatchStatus::halfTime, 2, 1); },
            u"Mexico 2 – 1 South Africa, half-time"_s);
        addRow(
            "finished", [](Match& m) { scored(m, MatchStatus::finished, 2, 1); },
            u"Mexico 2 – 1 South Africa, full-time"_s);
    }

    void accessibilityLabel()
    {
        QFETCH(Match, match);
        QFETCH(QString, expected);
        QCOMPARE(match.accessibilityLabel(), expected);
    }

    // Each side falls back from flag to code on its own, as the last row shows with one of each. A
    // missing score is a plain hyphen while the separator is a longer dash without spaces, so two
    // missing scores give "-–-".
    void trayMenuBarTitle_data()
    {
        addLabelColumns();
        addRow(
            "flags and scores", [](Match& m) { scored(m, MatchStatus::inPlay, 2, 0); }, u"🇲🇽 2–0 🇿🇦"_s);
        addRow(
            "codes without scores",
            [](Match& m) {
                m.homeFlagEmoji.clear();
                m.awayFlagEmoji.clear();
            },
            u"MEX -–- RSA"_s);
        addRow(
            "one side without a flag",
            [](Match& m) {
                m.awayFlagEmoji.clear();
                scored(m, MatchStatus::finished, 1, std::nullopt);
            },
            u"🇲🇽 1–- RSA"_s);
    }

    void trayMenuBarTitle()
    {
        QFETCH(Match, match);
        QFETCH(QString, expected);
        QCOMPARE(match.trayMenuBarTitle(), expected);
    }

    // While a match is scheduled both sides show a dash, even if scores are stored. In the other
    // states each side shows its own score, or a dash if that one is absent.
    void displayScores_data()
    {
        QTest::addColumn<Match>("match");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("away");

        QTest::newRow("scheduled with a score")
            << changed([](Match& m) { scored(m, MatchStatus::scheduled, 1, 0); }) << u"–"_s << u"–"_s;
        QTest::newRow("in play") << changed([](Match& m) { scored(m, MatchStatus::inPlay, 3, 0); }) << u"3"_s
                                 << u"0"_s;
        QTest::newRow("finished, home absent")
            << changed([](Match& m) { scored(m, MatchStatus::finished, std::nullopt, 2); }) << u"–"_s
            << u"2"_s;
        QTest::newRow("half time, away absent")
            << changed([](Match& m) { scored(m, MatchStatus::halfTime, 0, std::nullopt); }) << u"0"_s
            << u"–"_s;
    }

    void displayScores()
    {
        QFETCH(Match, match);
        QFETCH(QString, home);
        QFETCH(QString, away);
        QCOMPARE(match.displayHomeScore(), home);
        QCOMPARE(match.displayAwayScore(), away);
    }

    // The rows store the change itself and not a finished match, because the test applies it
    // twice. A field is covered by the row that changes it, so a field added to Match needs a row
    // too.
    void matchesCompareEveryField_data()
    {
        QTest::addColumn<MatchChange>("change");

        QTest::newRow("home scorers") << MatchChange([](Match& m) { m.homeScorers = {u"Quiñones"_s}; });
        QTest::newRow("away scorers") << MatchChange([](Match& m) { m.awayScorers = {u"Larin"_s}; });
        // One second is enough to make two matches differ. The dereference relies on the base
        // match having a kickoff date.
        QTest::newRow("kickoff instant")
            << MatchChange([](Match& m) { m.kickoffDate = m.kickoffDate->addSecs(1); });
        QTest::newRow("kickoff absent") << MatchChange([](Match& m) { m.kickoffDate.reset(); });
        // The base has no home score, so this keeps 0 and "no score" from counting as equal.
        QTest::newRow("score zero vs absent") << MatchChange([](Match& m) { m.homeScore = 0; });
        QTest::newRow("flag address") << MatchChange([](Match& m) { m.awayFlagURL.reset(); });
        QTest::newRow("live clock") << MatchChange([](Match& m) { m.liveClock = u"1'"_s; });
        QTest::newRow("minute") << MatchChange([](Match& m) { m.minute = 1; });
        QTest::newRow("status") << MatchChange([](Match& m) { m.status = MatchStatus::finished; });
        QTest::newRow("match number") << MatchChange([](Match& m) { m.matchNumber = 2; });
        QTest::newRow("city") << MatchChange([](Match& m) { m.city = u"Toronto"_s; });
    }

    void matchesCompareEveryField()
    {
        QFETCH(MatchChange, change);

        const Match match = changed(change);
        QVERIFY(match != baseMatch());
        // The match is built again from scratch and must be equal. Without this, a comparison that
        // called everything different would pass.
        QCOMPARE(match, changed(change));
    }

    // The same two names in another order make another match, so scorers compare as a sequence and
    // not as a set.
    void scorerOrderMatters()
    {
        const Match first = changed([](Match& m) { m.homeScorers = {u"A"_s, u"B"_s}; });
        const Match second = changed([](Match& m) { m.homeScorers = {u"B"_s, u"A"_s}; });
        QVERIFY(first != second);
    }

    // Two tables are equal only with the same group name and the same rows in the same order.
    // Swapped rows, another group or one changed cell each make them differ.
    void tablesCompareRowsInOrder()
    {
        StandingRow first;
        first.teamID = u"1"_s;
        first.position = 1;
        first.points = 9;
        // Copied before the id and position are changed, so both rows keep 9 points and differ
        // only in those two fields.
        StandingRow second = first;
        second.teamID = u"2"_s;
        second.position = 2;
        const GroupStanding table {u"A"_s, {first, second}};

        QCOMPARE(table, (GroupStanding {u"A"_s, {first, second}}));
        QVERIFY(table != (GroupStanding {u"A"_s, {second, first}}));
        QVERIFY(table != (GroupStanding {u"B"_s, {first, second}}));
        StandingRow drawnChanged = first;
        drawnChanged.drawn = 1;
        QVERIFY(table != (GroupStanding {u"A"_s, {drawnChanged, second}}));
        // The ids are not stored separately: a table answers with its group name, a row with its
        // team id.
        QCOMPARE(table.id(), u"A"_s);
        QCOMPARE(first.id(), u"1"_s);
    }
};

// As no case needs a window, a QCoreApplication is enough. The .moc include must follow because
// MatchTest declares Q_OBJECT in a source file.
QTEST_GUILESS_MAIN(MatchTest)
#include "tst_Match.moc"
