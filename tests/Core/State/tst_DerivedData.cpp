/*
 * Tests the functions that turn matches, teams, tables and stadiums into what the views show:
 * orderings, the tray match, day and team filters, search results, team pages and the date strip.
 * Small helpers build the input from a few arguments, and the expected results are mostly lists of
 * ids or names. Kick-offs are given in minutes after one fixed UTC noon, and initTestCase() sets
 * the time zone before the first test, so that day boundaries do not depend on the machine. The
 * comparators are tested alone in both directions, then through stableSorted(), and then through
 * the DerivedData functions whose results rely on an order. No AppModel object is needed, only its
 * tray mode enumeration.
 */
#include "Core/State/DerivedData.h"
#include "Core/State/MatchOrdering.h"
#include "Core/State/PlainTextOrder.h"
#include "Core/Support/WCFormatters.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Given in UTC because this global is built before initTestCase() sets the local time zone.
const QDateTime noon(QDate(2026, 6, 14), QTime(12, 0), Qt::UTC);

// A match between two teams; `minutes` after noon UTC, or undated when negative.
Match match(const QString& id, MatchStatus status, int minutes, const QString& home = u"1"_s,
    const QString& away = u"2"_s)
{
    Match made;
    made.id = id;
    // The number mirrors the id, so tests can steer the order of undated matches through the id.
    // Text that is not a number would give 0.
    made.matchNumber = id.toLongLong();
    made.homeTeamID = home;
    made.awayTeamID = away;
    // Names and codes are derived from the team ids, so a match whose fields were mixed up with
    // another's can be recognised.
    made.homeTeam = u"Home "_s + home;
    made.awayTeam = u"Away "_s + away;
    made.homeCode = u"H"_s + home;
    made.awayCode = u"A"_s + away;
    made.status = status;
    // 0 is noon itself, so only negative values leave the date empty.
    if (minutes >= 0)
        made.kickoffDate = noon.addSecs(minutes * 60);
    return made;
}

QStringList ids(const QList<Match>& matches)
{
    QStringList listed;
    for (const Match& each : matches)
        listed.append(each.id);
    return listed;
}

// `groups` is the group text carried by the team itself, which labels use when no table supplies
// one. The flag text stays empty, so results built from it have no flag URL.
APITeam team(const QString& id, const QString& name, const QString& code = {}, const QString& iso2 = {},
    const QString& groups = {})
{
    return APITeam {id, name, QString(), code, iso2, groups};
}

TeamsByID byID(const QList<APITeam>& teams)
{
    TeamsByID map;
    // A later team with the same id replaces the earlier one.
    for (const APITeam& each : teams)
        map.insert(each.id, each);
    return map;
}

GroupStanding table(const QString& group, const QStringList& teamIDs)
{
    GroupStanding standing {group, {}};
    // The place is worked out before the row is appended, so the first team gets 0 + 1 = 1 and the
    // next one 2. The figures after it are all zero, as these tests compare rows without reading
    // their results.
    for (const QString& teamID : teamIDs)
        standing.standings.append(StandingRow {teamID, standing.standings.size() + 1, u"Team"_s, QString(),
            std::nullopt, 0, 0, 0, 0, 0, 0, 0, 0});
    return standing;
}

using OptionalText = std::optional<QString>;
using Mode = AppModel::TrayDisplayMode;

} // namespace

class DerivedDataTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this once before the other slots. Without it the local day of a late match
    // would vary: 03:30 UTC on 15 June belongs to 14 June in New York but to 15 June in Europe.
    void initTestCase() { qputenv("TZ", "America/New_York"); }

    // The order goes by code point and ignores language rules. Two false columns mean that neither
    // name comes first, so the names count as equal.
    void comparesNamesAsPlainText_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("aFirst");
        QTest::addColumn<bool>("bFirst");

        QTest::newRow("capitals before lower case") << u"Zambia"_s << u"angola"_s << true << false;
        // Composed, É is U+00C9 and lies above Z at U+005A. Comparing decomposed text would start
        // with a plain E and put Écosse first.
        QTest::newRow("unaccented before accented") << u"Zambia"_s << u"Écosse"_s << true << false;
        // c followed by U+0327 is another spelling of ç, so both texts must tie.
        QTest::newRow("composed equals decomposed") << u"Curaçao"_s << u"Curac\u0327ao"_s << false << false;
        // The emoji is U+1F600, above U+FFFD. Its first UTF-16 unit is 0xD83D, below 0xFFFD, so
        // comparing QChar by QChar would reverse the result.
        QTest::newRow("scalars, not UTF-16 units") << u"\uFFFD"_s << u"😀"_s << true << false;
        QTest::newRow("prefix first") << u"Congo"_s << u"Congo DR"_s << true << false;
    }

    void comparesNamesAsPlainText()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(PlainTextOrder::less(a, b), "aFirst");
        QTEST(PlainTextOrder::less(b, a), "bFirst");
    }

    void ordersByKickoff_data()
    {
        QTest::addColumn<int>("aMinutes");
        QTest::addColumn<int>("bMinutes");
        QTest::addColumn<QString>("aID");
        QTest::addColumn<QString>("bID");
        QTest::addColumn<bool>("aFirst");
        QTest::addColumn<bool>("bFirst");

        QTest::newRow("earlier first") << 0 << 60 << u"9"_s << u"1"_s << true << false;
        // Dated matches at the same instant tie even though their numbers differ, which leaves
        // their order to the stable sort.
        QTest::newRow("equal instants tie") << 30 << 30 << u"1"_s << u"2"_s << false << false;
        // The undated match has the lower number and still comes second, because the number counts
        // only when both dates are missing.
        QTest::newRow("dated before undated") << 600 << -1 << u"9"_s << u"1"_s << true << false;
        // Compared as numbers, 2 precedes 10; as text, "10" would come first.
        QTest::newRow("undated by number") << -1 << -1 << u"2"_s << u"10"_s << true << false;
        QTest::newRow("undated, same number") << -1 << -1 << u"4"_s << u"4"_s << false << false;
    }

    void ordersByKickoff()
    {
        QFETCH(int, aMinutes);
        QFETCH(int, bMinutes);
        QFETCH(QString, aID);
        QFETCH(QString, bID);
        const Match a = match(aID, MatchStatus::scheduled, aMinutes);
        const Match b = match(bID, MatchStatus::scheduled, bMinutes);
        QTEST(MatchOrdering::sortMatchesByKickoff(a, b), "aFirst");
        // The reverse call matters because a comparator that said true both ways would break the
        // strict ordering that sorting needs.
        QTEST(MatchOrdering::sortMatchesByKickoff(b, a), "bFirst");
    }

    void stableSortMovesEachMatchWhole_data()
    {
        QTest::addColumn<QList<int>>("minutes"); // of matches "1", "2", ...; negative is undated
        QTest::addColumn<QStringList>("sorted");

        QTest::newRow("none") << QList<int> {} << QStringList {};
        QTest::newRow("one") << QList<int> {5} << QStringList {u"1"_s};
        QTest::newRow("in order") << QList<int> {0, 10, 20} << QStringList {u"1"_s, u"2"_s, u"3"_s};
        // First and last change places, and so do the middle two.
        QTest::newRow("reversed, two swaps")
            << QList<int> {30, 20, 10, 0} << QStringList {u"4"_s, u"3"_s, u"2"_s, u"1"_s};
        // Match 4 moves to the front and the other three each shift by one place, so no two
        // matches simply swap.
        QTest::newRow("one cycle through all")
            << QList<int> {10, 20, 30, 0} << QStringList {u"4"_s, u"1"_s, u"2"_s, u"3"_s};
        // Minute 0 gives 2 then 5, minute 10 gives 4, minute 20 gives 1 then 3, and undated 6
        // stays last. Within each tie the input order is kept.
        QTest::newRow("cycles, a fixed match and ties") << QList<int> {
            20, 0, 20, 10, 0, -1} << QStringList {u"2"_s, u"5"_s, u"4"_s, u"1"_s, u"3"_s, u"6"_s};
    }

    void stableSortMovesEachMatchWhole()
    {
        QFETCH(QList<int>, minutes);
        QList<Match> all;
        for (qsizetype index = 0; index < minutes.size(); ++index) {
            const QString id = QString::number(index + 1);
            // The id doubles as the home team, so match "3" must carry the code "H3" wherever it
            // ends up.
            all.append(match(id, MatchStatus::scheduled, minutes[index], id));
        }

        const QList<Match> sorted = MatchOrdering::stableSorted(all, MatchOrdering::sortMatchesByKickoff);
        QTEST(ids(sorted), "sorted");
        for (const Match& each : sorted) {
            QCOMPARE(each.homeCode, u"H"_s + each.id);
            // Leads from the id back to the input: id "6" reads minutes[5], which is -1 in the
            // last row, so that match must still be undated after the move.
            QCOMPARE(each.kickoffDate.has_value(), minutes[each.id.toInt() - 1] >= 0);
        }
    }

    // Both orders weigh the same two facts but rank them the opposite way, so the three matches
    // are chosen to make the results differ.
    void trayAndFixtureOrdersWeighFollowedAndLiveDifferently()
    {
        const QSet<QString> followed {u"7"_s};
        const Match liveOther = match(u"1"_s, MatchStatus::inPlay, 60);
        const Match followedLater = match(u"2"_s, MatchStatus::scheduled, 120, u"7"_s, u"8"_s);
        const Match earlyOther = match(u"3"_s, MatchStatus::scheduled, 0);
        const QList<Match> all {liveOther, followedLater, earlyOther};

        const auto tray = MatchOrdering::stableSorted(all, [&](const Match& a, const Match& b) {
            return MatchOrdering::prioritizedMatchSort(a, b, followed);
        });
        // In the tray a followed team outranks a live match: 2 leads though it is merely
        // scheduled, then live 1, then 3 despite its earliest kick-off.
        QCOMPARE(ids(tray), QStringList({u"2"_s, u"1"_s, u"3"_s}));
        const auto fixtures = MatchOrdering::stableSorted(all,
            [&](const Match& a, const Match& b) { return MatchOrdering::fixtureListSort(a, b, followed); });
        // In the fixture list live outranks followed, so 1 leads. Followed 2 still precedes 3,
        // which starts two hours earlier.
        QCOMPARE(ids(fixtures), QStringList({u"1"_s, u"2"_s, u"3"_s}));
    }

    void liveListPutsFollowedFirstAndKeepsTies()
    {
        // Two live matches at one instant keep their order; the later followed one goes first.
        const QList<Match> all {match(u"1"_s, MatchStatus::inPlay, 0),
            match(u"2"_s, MatchStatus::finished, 0), match(u"3"_s, MatchStatus::halfTime, 0),
            match(u"4"_s, MatchStatus::scheduled, 10),
            match(u"5"_s, MatchStatus::inPlay, 90, u"7"_s, u"8"_s)};
        // Half time counts as live, while finished and scheduled matches drop out. Team 8 is the
        // away side of match 5, so following either side is enough.
        const QList<Match> live = DerivedData::liveMatches(all, {u"8"_s});
        QCOMPARE(ids(live), QStringList({u"5"_s, u"1"_s, u"3"_s}));
        // Automatic mode shows the head of the live list, so the order of that list decides what
        // the tray displays.
        QCOMPARE(DerivedData::trayMatch(live, Mode::automatic, std::nullopt, 0)->id, u"5"_s);
    }

    void choosesTrayMatch_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<OptionalText>("pinned");
        QTest::addColumn<qint64>("rotation");
        QTest::addColumn<QString>("shown");

        // Automatic mode ignores both the pin and the rotation count.
        QTest::newRow("auto") << Mode::automatic << OptionalText(u"2"_s) << qint64(2) << u"1"_s;
        QTest::newRow("pinned and live") << Mode::pinned << OptionalText(u"3"_s) << qint64(0) << u"3"_s;
        // Match 9 is not in the live list, so the choice falls back to the first live match
        // instead of showing nothing.
        QTest::newRow("pinned but not live") << Mode::pinned << OptionalText(u"9"_s) << qint64(0) << u"1"_s;
        QTest::newRow("pinned mode, no pin") << Mode::pinned << OptionalText() << qint64(0) << u"1"_s;
        QTest::newRow("rotate at 0") << Mode::rotate << OptionalText(u"3"_s) << qint64(0) << u"1"_s;
        QTest::newRow("rotate at 1") << Mode::rotate << OptionalText() << qint64(1) << u"2"_s;
        // The count wraps around the list: 5 modulo 3 is index 2, which is match 3.
        QTest::newRow("rotate wraps") << Mode::rotate << OptionalText() << qint64(5) << u"3"_s;
    }

    void choosesTrayMatch()
    {
        QFETCH(Mode, mode);
        QFETCH(OptionalText, pinned);
        QFETCH(qint64, rotation);
        const QList<Match> live {match(u"1"_s, MatchStatus::inPlay, 0), match(u"2"_s, MatchStatus::inPlay, 5),
            match(u"3"_s, MatchStatus::halfTime, 10)};
        const auto shown = DerivedData::trayMatch(live, mode, pinned, rotation);
        // Must precede the next line, which dereferences the optional.
        QVERIFY(shown.has_value());
        QTEST(shown->id, "shown");
        // With no live match there is nothing to show, whatever the mode, pin or rotation.
        QCOMPARE(DerivedData::trayMatch({}, mode, pinned, rotation), std::nullopt);
    }

    void filtersFixtures()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const QString today = WCFormatters::dateKey().string(now);
        // 12:00 UTC on 14 June is 08:00 in New York; 03:30 UTC on 15 June is still 14 June there.
        const QList<Match> all {match(u"1"_s, MatchStatus::scheduled, 0, u"7"_s, u"2"_s),
            match(u"2"_s, MatchStatus::inPlay, 15 * 60 + 30), match(u"3"_s, MatchStatus::scheduled, 24 * 60),
            match(u"4"_s, MatchStatus::scheduled, -1, u"3"_s, u"7"_s)};

        // Match 2 kicks off 15.5 hours after match 1 and still leads because it is live. Match 3
        // starts exactly one day after noon, so it belongs to 15 June and is left out.
        QCOMPARE(ids(DerivedData::fixtureList(all, std::nullopt, u"2026-06-14"_s, {}, now)),
            QStringList({u"2"_s, u"1"_s}));
        // A match without a date is listed under the day of `now`, which is how match 4 appears
        // here and not under 14 June.
        QCOMPARE(ids(DerivedData::fixtureList(all, std::nullopt, today, {}, now)), QStringList({u"4"_s}));
        // A team filter lists that team's matches of every day, in the same fixture order.
        QCOMPARE(ids(DerivedData::fixtureList(all, u"7"_s, u"2026-06-14"_s, {u"3"_s}, now)),
            QStringList({u"4"_s, u"1"_s}));
        // A filter that fits no match gives an empty list and does not fall back to the day's
        // fixtures.
        QCOMPARE(ids(DerivedData::fixtureList(all, u"99"_s, u"2026-06-14"_s, {}, now)), QStringList());
    }

    void findsSharedKickoffs()
    {
        const QList<Match> all {match(u"1"_s, MatchStatus::scheduled, 0),
            match(u"2"_s, MatchStatus::finished, 0), match(u"3"_s, MatchStatus::inPlay, 0),
            match(u"4"_s, MatchStatus::scheduled, 60), match(u"5"_s, MatchStatus::scheduled, -1),
            match(u"6"_s, MatchStatus::scheduled, -1)};
        // Three matches at noon give one entry whatever their status. The single match at 13:00
        // shares its time with nobody, and the two undated ones do not count as sharing.
        QCOMPARE(DerivedData::contestedKickoffs(all), QSet<QDateTime>({noon}));
    }

    void summarisesTeams()
    {
        const TeamsByID teams
            = byID({APITeam {u"1"_s, u"Mexico"_s, u"http://flags/mx.png"_s, u"MEX"_s, u"MX"_s, u"A"_s},
                APITeam {u"2"_s, u"Canada"_s, u"not a url"_s, QString(), u"CA"_s, u"B"_s}});
        QCOMPARE(DerivedData::teamSummary(teams, u"1"_s),
            (TeamSummary {u"1"_s, u"Mexico"_s, u"MEX"_s, QUrl(u"http://flags/mx.png"_s)}));
        // Text that is not a usable address gives no flag, not an invalid QUrl.
        QCOMPARE(DerivedData::teamSummary(teams, u"2"_s),
            (TeamSummary {u"2"_s, u"Canada"_s, QString(), std::nullopt}));
        // An unknown id still gets a summary with a made-up name, so a favourite stays visible
        // while its team data is absent.
        QCOMPARE(DerivedData::teamSummary(teams, u"7"_s),
            (TeamSummary {u"7"_s, u"Team 7"_s, QString(), std::nullopt}));

        QStringList names;
        for (const TeamSummary& summary : DerivedData::favoriteTeams(teams, {u"1"_s, u"7"_s, u"2"_s}))
            names.append(summary.name);
        // Favourites come from a set, which has no order of its own, so they are sorted by name.
        // The unknown team 7 takes its place under its substitute name.
        QCOMPARE(names, QStringList({u"Canada"_s, u"Mexico"_s, u"Team 7"_s}));
    }

    // The query is trimmed, compared without regard to case, and may occur in the name, the code
    // or the country code.
    void searchesTeams_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");

        QTest::newRow("name") << u"mex"_s << QStringList {u"Mexico"_s};
        QTest::newRow("blanks, line breaks and capitals") << u"  MEX\n"_s << QStringList {u"Mexico"_s};
        QTest::newRow("code") << u"rsa"_s << QStringList {u"South Africa"_s};
        QTest::newRow("country code") << u"za"_s << QStringList {u"South Africa"_s};
        // Ürdün has no "o" in its name and is found through JOR and JO. It comes last because Ü
        // lies above the unaccented capitals.
        QTest::newRow("several, by name")
            << u"o"_s << QStringList {u"Curaçao"_s, u"Mexico"_s, u"South Africa"_s, u"Ürdün"_s};
        QTest::newRow("decomposed query") << u"curac\u0327"_s << QStringList {u"Curaçao"_s};
        QTest::newRow("accented capital") << u"ÜR"_s << QStringList {u"Ürdün"_s};
        // Once trimmed, the query is empty. Every text contains the empty text, so without a
        // special case this would list every team.
        QTest::newRow("white space only") << u" \t\n"_s << QStringList();
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("nothing fits") << u"zzz"_s << QStringList();
    }

    void searchesTeams()
    {
        QFETCH(QString, query);
        const TeamsByID teams = byID(
            {team(u"1"_s, u"Mexico"_s, u"MEX"_s, u"MX"_s), team(u"2"_s, u"South Africa"_s, u"RSA"_s, u"ZA"_s),
                team(u"3"_s, u"Ürdün"_s, u"JOR"_s, u"JO"_s), team(u"4"_s, u"Curaçao"_s, u"CUW"_s, u"CW"_s)});
        QStringList names;
        for (const TeamSearchResult& result : DerivedData::teamSearchResults(query, teams, {}))
            names.append(result.name);
        QTEST(names, "found");
    }

    void searchKeepsTheFirstTwentyByNameWithTheirGroups()
    {
        QList<APITeam> many;
        // Inserted from 25 down to 1, so keeping insertion order cannot pass for sorting.
        // Two-digit names make text order agree with numeric order.
        for (int index = 25; index >= 1; --index)
            many.append(team(QString::number(index), u"Team %1"_s.arg(index, 2, 10, QChar(u'0')), u"T"_s,
                u"TT"_s, u"Z"_s));
        const TeamsByID teams = byID(many);
        const QList<TeamSearchResult> results
            = DerivedData::teamSearchResults(u"team"_s, teams, {table(u"C"_s, {u"1"_s})});
        QCOMPARE(results.size(), 20);
        // Team 1 carries group Z itself, but a table lists it under C, and the table wins.
        QCOMPARE(
            results.first(), (TeamSearchResult {u"1"_s, u"Team 01"_s, u"T"_s, std::nullopt, u"Group C"_s}));
        // Team 2 is in no table, so the label comes from its own group text.
        QCOMPARE(results.at(1).groupLabel, OptionalText(u"Group Z"_s));
        // All 25 names match "team", and the last one kept is number 20, so the cut to twenty
        // happens after sorting.
        QCOMPARE(results.last().name, u"Team 20"_s);
    }

    void labelsGroups_data()
    {
        QTest::addColumn<QString>("teamID");
        QTest::addColumn<OptionalText>("label");

        // Both table A and table Z list team 1, and its own text says X. The first table in the
        // list decides.
        QTest::newRow("first table listing the team") << u"1"_s << OptionalText(u"Group A"_s);
        // A table lists the team but has no group name, so the team's own B is used instead of a
        // bare "Group ".
        QTest::newRow("table with empty group falls back") << u"2"_s << OptionalText(u"Group B"_s);
        // The team's group text is not trimmed; the blank after C stays in the label.
        QTest::newRow("no table, team's own group") << u"3"_s << OptionalText(u"Group C "_s);
        QTest::newRow("no table, no group text") << u"4"_s << OptionalText();
        QTest::newRow("unknown team, no table") << u"9"_s << OptionalText();
    }

    void labelsGroups()
    {
        QFETCH(QString, teamID);
        const TeamsByID teams
            = byID({team(u"1"_s, u"One"_s, {}, {}, u"X"_s), team(u"2"_s, u"Two"_s, {}, {}, u"B"_s),
                team(u"3"_s, u"Three"_s, {}, {}, u"C "_s), team(u"4"_s, u"Four"_s)});
        const QList<GroupStanding> standings {
            table(u"A"_s, {u"1"_s}), table(QString(), {u"2"_s}), table(u"Z"_s, {u"1"_s})};
        QTEST(DerivedData::groupLabel(teamID, standings, teams), "label");
    }

    void describesTeamPages()
    {
        const TeamsByID teams = byID({team(u"7"_s, u"Mexico"_s, u"MEX"_s, {}, u"A"_s)});
        // Team 7 is put into two tables on purpose: the page must take the first, where it holds
        // the second row.
        const QList<GroupStanding> standings {table(u"A"_s, {u"3"_s, u"7"_s}), table(u"B"_s, {u"7"_s})};
        const QList<Match> all {match(u"1"_s, MatchStatus::finished, 0, u"7"_s, u"3"_s),
            match(u"2"_s, MatchStatus::scheduled, 300, u"3"_s, u"9"_s),
            match(u"3"_s, MatchStatus::halfTime, 200, u"4"_s, u"7"_s),
            match(u"4"_s, MatchStatus::finished, 100, u"7"_s, u"5"_s),
            match(u"5"_s, MatchStatus::scheduled, 400, u"7"_s, u"6"_s)};

        const TeamDetailState state = DerivedData::teamDetailState(u"7"_s, teams, standings, all);
        QCOMPARE(state.id, u"7"_s);
        QCOMPARE(state.summary.name, u"Mexico"_s);
        QCOMPARE(state.group, OptionalText(u"A"_s));
        QCOMPARE(state.groupStanding, std::optional(standings.first()));
        QCOMPARE(state.standing, std::optional(standings.first().standings.at(1)));
        // Match 2 is between teams 3 and 9 and is left out. The others are ordered by kick-off at
        // 0, 100, 200 and 400 minutes, whether team 7 plays at home or away.
        QCOMPARE(ids(state.matches), QStringList({u"1"_s, u"4"_s, u"3"_s, u"5"_s}));
        QCOMPARE(state.nextMatch->id, u"3"_s); // half time counts as not finished
        // The later of the two finished matches: 4 at minute 100, not 1 at minute 0.
        QCOMPARE(state.latestResult->id, u"4"_s);

        // A team in no table has no standing even with a group text of its own.
        const TeamDetailState loose = DerivedData::teamDetailState(u"7"_s, teams, {}, {});
        QCOMPARE(loose.standing, std::nullopt);
        // Unlike groupLabel(), this field does not fall back to the team's own "A".
        QCOMPARE(loose.group, std::nullopt);
        QCOMPARE(loose.groupStanding, std::nullopt);
        QCOMPARE(loose.nextMatch, std::nullopt);
        QCOMPARE(loose.latestResult, std::nullopt);
    }

    // Matches are tied to a stadium by its name, and the id serves only to look that name up. Two
    // stadiums called Arena therefore list the same matches.
    void listsStadiumMatchesByName()
    {
        StadiumsByID stadiums;
        stadiums.insert(u"1"_s, APIStadium {u"1"_s, u"Arena"_s, {}, {}, {}, std::nullopt, {}});
        stadiums.insert(u"2"_s, APIStadium {u"2"_s, u"Arena"_s, {}, {}, {}, std::nullopt, {}});
        QList<Match> all {match(u"1"_s, MatchStatus::scheduled, 50),
            match(u"2"_s, MatchStatus::scheduled, 10), match(u"3"_s, MatchStatus::scheduled, 20)};
        all[0].stadium = u"Arena"_s;
        all[0].stadiumID = u"2"_s;
        all[1].stadium = u"Arena"_s;
        all[1].stadiumID = u"1"_s;
        all[2].stadium = u"Other"_s;
        all[2].stadiumID = u"1"_s;

        // Match 3 carries stadium id 1 but the name Other, so it is missing. Match 2 comes before
        // 1 because it starts at minute 10, not 50.
        QCOMPARE(ids(DerivedData::matches(u"1"_s, stadiums, all)), QStringList({u"2"_s, u"1"_s}));
        QCOMPARE(ids(DerivedData::matches(u"2"_s, stadiums, all)), QStringList({u"2"_s, u"1"_s}));
        // An unknown stadium has no name to compare and gives an empty list.
        QCOMPARE(ids(DerivedData::matches(u"3"_s, stadiums, all)), QStringList());
    }

    void makesDateStripKeys()
    {
        // Across the autumn clock change the wall-clock days still follow one another.
        const QDateTime now(QDate(2026, 11, 2), QTime(23, 30), QTimeZone("America/New_York"));
        const QStringList keys = DerivedData::dateStripKeys(now);
        // The strip runs from three days before `now` to ten days after it, 3 + 1 + 10 = 14 keys,
        // with today at index 3.
        QCOMPARE(keys.size(), 14);
        QCOMPARE(keys.first(), u"2026-10-30"_s);
        QCOMPARE(keys.at(3), u"2026-11-02"_s);
        QCOMPARE(keys.last(), u"2026-11-12"_s);
        for (qsizetype index = 1; index < keys.size(); ++index)
            QCOMPARE(QDate::fromString(keys.at(index - 1), Qt::ISODate)
                         .daysTo(QDate::fromString(keys.at(index), Qt::ISODate)),
                1);
    }

    void sortsTeamsAndStadiums()
    {
        QStringList teamNames;
        for (const APITeam& each : DerivedData::allTeamsSorted(byID({team(u"1"_s, u"Écosse"_s),
                 team(u"2"_s, u"Zambia"_s), team(u"3"_s, u"angola"_s), team(u"4"_s, u"Brazil"_s)})))
            teamNames.append(each.nameEn);
        // The same plain text order as in the comparison test: capitals, then lower case, then
        // accented letters.
        QCOMPARE(teamNames, QStringList({u"Brazil"_s, u"Zambia"_s, u"angola"_s, u"Écosse"_s}));

        StadiumsByID stadiums;
        for (const QString& id : {u"10"_s, u"2"_s, u"x"_s, u"1"_s, u"-4"_s})
            stadiums.insert(id, APIStadium {id, id, {}, {}, {}, std::nullopt, {}});
        QStringList stadiumIDs;
        for (const APIStadium& each : DerivedData::allStadiumsSorted(stadiums))
            stadiumIDs.append(each.id);
        // Ids are ordered as numbers, so 2 precedes 10. An id that is no number counts as 0, which
        // puts "x" between -4 and 1.
        QCOMPARE(stadiumIDs, QStringList({u"-4"_s, u"x"_s, u"1"_s, u"2"_s, u"10"_s}));
    }
};

QTEST_GUILESS_MAIN(DerivedDataTest)
#include "tst_DerivedData.moc"
