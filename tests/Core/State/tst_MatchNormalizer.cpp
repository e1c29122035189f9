/*
 * Checks how raw game, team, stadium and standing records, most of whose fields are text, become
 * typed matches and group tables. Small builders make the raw records with fixed defaults. The
 * tests then pass them either to static helpers of MatchNormalizer, one rule at a time, or to a
 * normalizer built from maps of known teams and stadiums. Table-driven tests come in pairs: a slot
 * ending in _data fills the rows, and Qt Test runs the slot of the same name once per row.
 * Expected kickoff times depend on the time zone that initTestCase sets for the process.
 */
#include "Core/State/MatchNormalizer.h"
#include "Core/Support/FlagEmoji.h"
#include "Core/Support/WCFormatters.h"

#include <QTest>

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

// The arguments are ordered differently from the record: fifaCode is third here, while APITeam
// takes the flag there. Both are strings, so a swap would still compile. iso2 and flag default to
// empty, so a test that checks flags has to pass them.
APITeam team(const QString& id, const QString& name, const QString& fifaCode, const QString& iso2 = {},
    const QString& flag = {})
{
    return APITeam {id, name, flag, fifaCode, iso2, QString()};
}

// The id, city and country are what the zone lookup works from; the remaining fields stay empty.
APIStadium stadium(const QString& id, const QString& name, const QString& city, const QString& country)
{
    return APIStadium {id, name, QString(), city, country, std::nullopt, QString()};
}

// A game as the service sends one without optional names, before kickoff.
APIGame game(const QString& id = u"1"_s)
{
    // Scores, the finished flag and even the missing scorer lists are strings here, so "null" and
    // "FALSE" are text to be parsed. Team ids 1 and 2 and stadium id 1 resolve only if the maps of
    // the test hold those keys.
    APIGame wire;
    wire.id = id;
    wire.homeTeamID = u"1"_s;
    wire.awayTeamID = u"2"_s;
    wire.homeScore = u"0"_s;
    wire.awayScore = u"0"_s;
    wire.homeScorers = u"null"_s;
    wire.awayScorers = u"null"_s;
    wire.group = u"A"_s;
    // Month first, so this is 11 June, and the text carries no zone. The stadium decides how it is
    // read: 19:00 UTC for Mexico City, 11:00 UTC when no stadium is found and the process zone
    // applies.
    wire.localDate = u"06/11/2026 13:00"_s;
    wire.stadiumID = u"1"_s;
    wire.finished = u"FALSE"_s;
    wire.timeElapsed = u"notstarted"_s;
    wire.type = u"group"_s;
    return wire;
}

using OptionalText = std::optional<QString>;
using OptionalNumber = std::optional<qint64>;

} // namespace

class MatchNormalizerTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. Setting the zone here makes the expected
    // labels, such as 21:00, and the fallback for unknown stadiums independent of the machine that
    // runs the tests.
    void initTestCase()
    {
        // Central European Summer Time in June: a 13:00 kickoff in Mexico City shows as 21:00.
        qputenv("TZ", "Europe/Berlin");
    }

    // Names are tried in a fixed order: a non-empty explicit name, the known team, a non-empty
    // placeholder, then "TBD". The code comes from the known team if there is one, and otherwise
    // from the resolved name: initials of up to three words, or the first three characters of a
    // single word.
    void resolvesNamesAndCodes_data()
    {
        // The column type has to match the one QFETCH names, alias or not. Using an optional keeps
        // an absent name apart from an empty one, and both have rows below.
        QTest::addColumn<OptionalText>("explicitName");
        QTest::addColumn<bool>("teamKnown");
        QTest::addColumn<OptionalText>("placeholder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");

        QTest::newRow("unknown team, explicit name")
            << OptionalText(u"Mexico"_s) << false << OptionalText() << u"Mexico"_s << u"MEX"_s;
        QTest::newRow("two words give initials")
            << OptionalText(u"South Africa"_s) << false << OptionalText() << u"South Africa"_s << u"SA"_s;
        QTest::newRow("three words") << OptionalText(u"Bosnia and Herzegovina"_s) << false << OptionalText()
                                     << u"Bosnia and Herzegovina"_s << u"BAH"_s;
        // The fourth word is dropped, and "and" counts as a word like the others: Saint, Kitts,
        // and gives SKA.
        QTest::newRow("four words use the first three")
            << OptionalText(u"Saint Kitts and Nevis"_s) << false << OptionalText()
            << u"Saint Kitts and Nevis"_s << u"SKA"_s;
        QTest::newRow("extra blanks between words") << OptionalText(u"  south \t africa "_s) << false
                                                    << OptionalText() << u"  south \t africa "_s << u"SA"_s;
        // A single word is cut to three characters without trimming, so the leading blank takes
        // one of the places and the code is " IR". With several words, blanks only separate and
        // leave no trace in the code.
        QTest::newRow("one short word, untrimmed")
            << OptionalText(u" Ir"_s) << false << OptionalText() << u" Ir"_s << u" IR"_s;
        QTest::newRow("placeholder when no team")
            << OptionalText() << false << OptionalText(u"Winner Group A"_s) << u"Winner Group A"_s
            << u"WGA"_s;
        QTest::newRow("empty explicit name falls through")
            << OptionalText(u""_s) << false << OptionalText(u"1A"_s) << u"1A"_s << u"1A"_s;
        QTest::newRow("nothing at all") << OptionalText() << false << OptionalText() << u"TBD"_s << u"TBD"_s;
        QTest::newRow("empty placeholder")
            << OptionalText() << false << OptionalText(u""_s) << u"TBD"_s << u"TBD"_s;
        QTest::newRow("known team beats placeholder")
            << OptionalText() << true << OptionalText(u"1A"_s) << u"Canada"_s << u"CAN"_s;
        // Name and code can come from different sources: the name is the explicit "Kanada", while
        // the code is still CAN from the team record, not KAN from the name.
        QTest::newRow("explicit name beats known team")
            << OptionalText(u"Kanada"_s) << true << OptionalText() << u"Kanada"_s << u"CAN"_s;
        QTest::newRow("accented first letters")
            << OptionalText(u"élan über"_s) << false << OptionalText() << u"élan über"_s << u"ÉÜ"_s;
    }

    void resolvesNamesAndCodes()
    {
        QFETCH(OptionalText, explicitName);
        QFETCH(bool, teamKnown);
        QFETCH(OptionalText, placeholder);
        QFETCH(QString, name);
        QFETCH(QString, code);

        // The code is lower case with blanks around it, so the expected CAN also shows that a
        // team's code is trimmed and put in upper case.
        const APITeam canada = team(u"2"_s, u"Canada"_s, u" can "_s);
        // A null pointer stands for a team that was not found; both helpers accept it.
        const APITeam* found = teamKnown ? &canada : nullptr;
        const QString resolved = MatchNormalizer::resolvedTeamName(explicitName, found, placeholder);
        QCOMPARE(resolved, name);
        QCOMPARE(MatchNormalizer::code(found, resolved), code);
    }

    // A FIFA code made only of white space counts as missing, so the initials of the name are used
    // instead. A name is treated differently: once a team is found, its name is taken even when
    // empty, and the placeholder "1A" is not consulted.
    void knownTeamWithEmptyCodeUsesName()
    {
        const APITeam blank = team(u"9"_s, u"Cabo Verde"_s, u" \n "_s);
        QCOMPARE(MatchNormalizer::code(&blank, blank.nameEn), u"CV"_s);
        const APITeam unnamed = team(u"9"_s, QString(), QString());
        QCOMPARE(MatchNormalizer::resolvedTeamName(std::nullopt, &unnamed, u"1A"_s), QString());
    }

    // The match number needs the whole id to be an integer, with a sign allowed; other text gives
    // 0. The group is kept only when it is a single character, so "Group A" and "AB" become empty.
    // The round is the type in upper case.
    void normalisesGameFields_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("matchNumber");
        QTest::addColumn<QString>("groupName");
        QTest::addColumn<QString>("round");

        QTest::newRow("plain") << u"12"_s << u"A"_s << u"group"_s << qint64(12) << u"A"_s << u"GROUP"_s;
        QTest::newRow("signed id") << u"+7"_s << u"B"_s << u"round of 32"_s << qint64(7) << u"B"_s
                                   << u"ROUND OF 32"_s;
        QTest::newRow("negative id") << u"-3"_s << u"C"_s << u"Final"_s << qint64(-3) << u"C"_s << u"FINAL"_s;
        QTest::newRow("letters in id")
            << u"12a"_s << u"Group A"_s << u"group"_s << qint64(0) << QString() << u"GROUP"_s;
        QTest::newRow("empty id and group")
            << QString() << QString() << QString() << qint64(0) << QString() << QString();
        QTest::newRow("id with space") << u" 5"_s << u"AB"_s << u"qf"_s << qint64(0) << QString() << u"QF"_s;
        // This id is one more than the largest qint64, 9223372036854775807, so it gives 0 instead
        // of wrapping to a negative number. The accented group letter shows that a group is not
        // limited to ASCII.
        QTest::newRow("id beyond 64 bits")
            << u"9223372036854775808"_s << u"É"_s << u"sf"_s << qint64(0) << u"É"_s << u"SF"_s;
    }

    void normalisesGameFields()
    {
        QFETCH(QString, id);
        QFETCH(QString, group);
        QFETCH(QString, type);

        APIGame wire = game(id);
        wire.group = group;
        wire.type = type;
        // Empty maps are enough, because none of the checked fields needs a team or a stadium. The
        // id itself is compared as the original text, even when its number reads as 0.
        const Match match = MatchNormalizer({}, {}).normalizeMatch(wire);
        QCOMPARE(match.id, id);
        // QTEST compares with the column of that name in the current row, so these three need no
        // QFETCH of their own.
        QTEST(match.matchNumber, "matchNumber");
        QTEST(match.groupName, "groupName");
        QTEST(match.round, "round");
    }

    void resolvesTeamsAndStadiumThroughKnownRecords()
    {
        // The first team has an unpadded lower-case FIFA code and a padded lower-case iso2, and
        // both must still resolve. The second has a flag text with blanks in it, which must give
        // no URL at all instead of a malformed one.
        const TeamsByID teams {
            {u"1"_s, team(u"1"_s, u"Mexico"_s, u"mex"_s, u" mx "_s, u"http://flags/mx.png"_s)},
            {u"2"_s, team(u"2"_s, u"South Africa"_s, u"RSA"_s, u"ZA"_s, u"not a url"_s)}};
        const StadiumsByID stadiums {
            {u"1"_s, stadium(u"1"_s, u"Estadio Azteca"_s, u"Mexico City"_s, u"Mexico"_s)}};
        APIGame wire = game();
        // The label is only a stand-by. It must lose to the known team Mexico in the first match
        // and become the home team's name in the second, where the maps are empty.
        wire.homeTeamLabel = u"1A"_s;
        const Match match = MatchNormalizer(teams, stadiums).normalizeMatch(wire);

        QCOMPARE(match.homeTeam, u"Mexico"_s);
        QCOMPARE(match.homeCode, u"MEX"_s);
        QCOMPARE(match.homeFlagEmoji, u"🇲🇽"_s);
        QCOMPARE(match.homeFlagURL, std::optional(QUrl(u"http://flags/mx.png"_s)));
        QCOMPARE(match.awayFlagURL, std::nullopt);
        QCOMPARE(match.stadium, u"Estadio Azteca"_s);
        QCOMPARE(match.city, u"Mexico City"_s);
        QCOMPARE(match.kickoffDate, std::optional(QDateTime(QDate(2026, 6, 11), QTime(19, 0), Qt::UTC)));
        QCOMPARE(match.kickoffLabel, u"21:00"_s);

        const Match unknown = MatchNormalizer({}, {}).normalizeMatch(wire);
        QCOMPARE(unknown.homeTeam, u"1A"_s);
        QCOMPARE(unknown.homeFlagEmoji, QString());
        QCOMPARE(unknown.stadium, u"Venue TBD"_s);
        QCOMPARE(unknown.city, QString());
        // Without a stadium the kickoff is read in the user's own zone.
        QCOMPARE(unknown.kickoffDate, std::optional(QDateTime(QDate(2026, 6, 11), QTime(11, 0), Qt::UTC)));
    }

    // One normalizer handles all the games here, so a result carried over from an earlier call to
    // the wrong team, stadium, round or kickoff text would show. That is why the ids and texts
    // below repeat with others in between.
    void oneNormaliserKeepsEachTeamsFlagsAndEachStadiumsZone()
    {
        const TeamsByID teams {
            {u"1"_s, team(u"1"_s, u"Mexico"_s, u"MEX"_s, u"MX"_s, u"http://flags/mx.png"_s)},
            {u"2"_s, team(u"2"_s, u"Canada"_s, u"CAN"_s, u"CA"_s, u"http://flags/ca.png"_s)},
            {u"3"_s, team(u"3"_s, u"Japan"_s, u"JPN"_s, u"JP"_s, QString())}};
        // These three stadiums lie at different offsets in June: a 13:00 kickoff is 19:00 UTC in
        // Mexico City, 20:00 in Vancouver and 17:00 in Toronto. A mixed-up zone therefore changes
        // the expected time.
        const StadiumsByID stadiums {
            {u"1"_s, stadium(u"1"_s, u"Estadio Azteca"_s, u"Mexico City"_s, u"Mexico"_s)},
            {u"13"_s, stadium(u"13"_s, u"BC Place"_s, u"Vancouver"_s, u"Canada"_s)},
            {u"40"_s, stadium(u"40"_s, u"Somewhere"_s, u"Toronto"_s, u"Canada"_s)}};
        const MatchNormalizer normalizer(teams, stadiums);
        // Each team and stadium comes back in a later game, on the other side or in another order.
        const QList<std::tuple<QString, QString, QString, QTime>> fixtures {
            {u"1"_s, u"2"_s, u"1"_s, QTime(19, 0)},
            {u"2"_s, u"3"_s, u"13"_s, QTime(20, 0)},
            {u"3"_s, u"1"_s, u"40"_s, QTime(17, 0)},
            {u"2"_s, u"1"_s, u"13"_s, QTime(20, 0)},
            {u"1"_s, u"3"_s, u"1"_s, QTime(19, 0)},
            // An unknown stadium: the user's zone, the same kickoff text.
            {u"3"_s, u"2"_s, u"99"_s, QTime(11, 0)},
            {u"2"_s, u"3"_s, u"13"_s, QTime(20, 0)},
        };
        for (const auto& [home, away, stadiumID, kickoffUTC] : fixtures) {
            APIGame wire = game();
            wire.homeTeamID = home;
            wire.awayTeamID = away;
            wire.stadiumID = stadiumID;
            const Match match = normalizer.normalizeMatch(wire);
            // Home and away go through the same checks. Looking the record up by the id in the
            // match, not by the fixture, ties each flag to the team the match says is on that
            // side.
            for (const auto& [id, emoji, url] :
                {std::tuple(match.homeTeamID, match.homeFlagEmoji, match.homeFlagURL),
                    std::tuple(match.awayTeamID, match.awayFlagEmoji, match.awayFlagURL)}) {
                // The fixtures use only ids 1 to 3, all present in the map, so this lookup finds a
                // real record.
                const APITeam& known = teams[id];
                QCOMPARE(emoji, flagEmoji(known.iso2));
                QCOMPARE(url, MatchNormalizer::flagURL(known.flag));
            }
            QCOMPARE(match.kickoffDate, std::optional(QDateTime(QDate(2026, 6, 11), kickoffUTC, Qt::UTC)));
            // QCOMPARE leaves the function when it fails, so the check above guarantees that
            // kickoffDate holds a value before it is dereferenced here.
            QCOMPARE(match.kickoffLabel, WCFormatters::kickoffTime().string(*match.kickoffDate));
        }
        // Rounds and kickoff texts that come back, and others between them.
        const QList<std::tuple<QString, QString, QString, QString>> rounds {
            {u"group"_s, u"GROUP"_s, u"06/11/2026 13:00"_s, u"21:00"_s},
            {u"round_of_16"_s, u"ROUND_OF_16"_s, u"07/04/2026 12:00"_s, u"20:00"_s},
            {u"Final"_s, u"FINAL"_s, u"not a date"_s, u"not a date"_s},
            {u"group"_s, u"GROUP"_s, u"not a date"_s, u"not a date"_s},
            {u"round_of_16"_s, u"ROUND_OF_16"_s, u"06/11/2026 13:00"_s, u"21:00"_s},
        };
        // The stadium stays the same, so only the type and the kickoff text vary. The unreadable
        // text appears with two different rounds, and "group" with both a readable and an
        // unreadable text, so neither result may depend on the other.
        for (const auto& [type, round, localDate, label] : rounds) {
            APIGame wire = game();
            wire.type = type;
            wire.localDate = localDate;
            wire.stadiumID = u"1"_s;
            const Match match = normalizer.normalizeMatch(wire);
            QCOMPARE(match.round, round);
            QCOMPARE(match.kickoffLabel, label);
        }
        const auto entry = [](const QString& id) {
            return APIStandingTeam {id, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};
        };
        // The rows keep the order of the entries: Japan, which has an empty flag text, comes first
        // and must have no URL, then Canada. Sorting belongs to groupTables, not to
        // normalizeStanding.
        const GroupStanding table
            = normalizer.normalizeStanding(APIGroup {u"A"_s, {entry(u"3"_s), entry(u"2"_s)}});
        QCOMPARE(table.standings[0].flagURL, std::nullopt);
        QCOMPARE(table.standings[1].flagURL, std::optional(QUrl(u"http://flags/ca.png"_s)));
    }

    // A year-first date does not fit the month/day/year form, so there is no kickoff date, and the
    // label falls back to the received text instead of becoming empty.
    void kickoffThatDoesNotReadKeepsRawText()
    {
        APIGame wire = game();
        wire.localDate = u"2026-06-11 13:00"_s;
        const Match match = MatchNormalizer({}, {}).normalizeMatch(wire);
        QCOMPARE(match.kickoffDate, std::nullopt);
        QCOMPARE(match.kickoffLabel, u"2026-06-11 13:00"_s);
    }

    // Zones are found in steps: a table keyed by stadium id, then rules for Mexico and Canada,
    // then city rules, and finally America/New_York. Rows with id 40 miss the table and so
    // exercise the later steps; each result depends on their city and country.
    void placesStadiumsInTheirZones_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("zone");

        // The id wins over the country: stadium 13 is in Vancouver's zone even though this record
        // says Mexico.
        QTest::newRow("table: 13") << u"13"_s << u"Anywhere"_s << u"Mexico"_s << u"America/Vancouver"_s;
        QTest::newRow("table: 3") << u"3"_s << QString() << QString() << u"America/Monterrey"_s;
        QTest::newRow("table: 16") << u"16"_s << QString() << QString() << u"America/Los_Angeles"_s;
        QTest::newRow("Guadalajara") << u"40"_s << u"Guadalajara"_s << u"Mexico"_s
                                     << u"America/Mexico_City"_s;
        QTest::newRow("Monterrey, any case")
            << u"40"_s << u"MONTERREY"_s << u"Mexico"_s << u"America/Monterrey"_s;
        // Mexico never falls through to the later city rules. Houston here gets Mexico City's
        // zone, not America/Chicago.
        QTest::newRow("Mexico skips the US rules")
            << u"40"_s << u"Houston"_s << u"Mexico"_s << u"America/Mexico_City"_s;
        QTest::newRow("country is case-sensitive")
            << u"40"_s << u"Guadalajara"_s << u"mexico"_s << u"America/New_York"_s;
        QTest::newRow("Toronto") << u"40"_s << u"Toronto"_s << u"Canada"_s << u"America/Toronto"_s;
        QTest::newRow("Vancouver") << u"40"_s << u"North Vancouver"_s << u"Canada"_s
                                   << u"America/Vancouver"_s;
        // Canada does fall through when the city is neither Toronto nor Vancouver. Montréal
        // matches no later rule and ends at the default, while Seattle in the next row is caught
        // by a city rule.
        QTest::newRow("other Canadian city")
            << u"40"_s << u"Montréal"_s << u"Canada"_s << u"America/New_York"_s;
        QTest::newRow("Canadian city by a US rule")
            << u"40"_s << u"Seattle"_s << u"Canada"_s << u"America/Los_Angeles"_s;
        QTest::newRow("Kansas City") << u"40"_s << u"Kansas City"_s << u"United States"_s
                                     << u"America/Chicago"_s;
        QTest::newRow("Santa Clara") << u"40"_s << u"Santa Clara"_s << u"USA"_s << u"America/Los_Angeles"_s;
        QTest::newRow("Miami Gardens") << u"40"_s << u"Miami Gardens"_s << u"USA"_s << u"America/New_York"_s;
        // "013" is not treated as 13: the table is missed, and the city Arlington decides.
        QTest::newRow("id compared exactly")
            << u"013"_s << u"Arlington"_s << u"USA"_s << u"America/Chicago"_s;
    }

    void placesStadiumsInTheirZones()
    {
        QFETCH(QString, id);
        QFETCH(QString, city);
        QFETCH(QString, country);
        QFETCH(QString, zone);

        const auto found = MatchNormalizer::timeZone(stadium(id, u"Stadium"_s, city, country));
        // The optional has to be checked first, since the next line dereferences it.
        QVERIFY(found.has_value());
        QCOMPARE(QString::fromUtf8(found->id()), zone);
    }

    // A score is read only when the whole text is an integer, with no blanks or fraction. Before
    // kickoff even a valid "0" gives no value, so a game that has not started is not shown as 0 to
    // 0.
    void readsScores_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MatchStatus>("status");
        QTest::addColumn<OptionalNumber>("score");

        QTest::newRow("scheduled hides 0") << u"0"_s << MatchStatus::scheduled << OptionalNumber();
        QTest::newRow("in play") << u"2"_s << MatchStatus::inPlay << OptionalNumber(2);
        QTest::newRow("half time") << u"1"_s << MatchStatus::halfTime << OptionalNumber(1);
        QTest::newRow("full time, empty") << QString() << MatchStatus::finished << OptionalNumber();
        QTest::newRow("signed") << u"+3"_s << MatchStatus::finished << OptionalNumber(3);
        QTest::newRow("fraction") << u"2.5"_s << MatchStatus::finished << OptionalNumber();
        QTest::newRow("space") << u" 1"_s << MatchStatus::inPlay << OptionalNumber();
    }

    void readsScores()
    {
        QFETCH(QString, text);
        QFETCH(MatchStatus, status);
        QTEST(MatchNormalizer::parsedScore(text, status), "score");
    }

    // Both readers start at the first run of digits. The clock adds stoppage time if a plus and a
    // second number follow it, with only white space between; the minute leaves stoppage out, so
    // "45+2" gives 45. Outside play both are empty.
    void readsLiveClockAndMinute_data()
    {
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<MatchStatus>("status");
        QTest::addColumn<OptionalText>("clock");
        QTest::addColumn<OptionalNumber>("minute");

        QTest::newRow("stoppage") << u"45+2"_s << MatchStatus::inPlay << OptionalText(u"45'+2'"_s)
                                  << OptionalNumber(45);
        QTest::newRow("spaced stoppage")
            << u"90 + 4"_s << MatchStatus::inPlay << OptionalText(u"90'+4'"_s) << OptionalNumber(90);
        QTest::newRow("with apostrophe")
            << u"67'"_s << MatchStatus::inPlay << OptionalText(u"67'"_s) << OptionalNumber(67);
        QTest::newRow("words around")
            << u" min 12 \n"_s << MatchStatus::inPlay << OptionalText(u"12'"_s) << OptionalNumber(12);
        QTest::newRow("plus without second number")
            << u"45+"_s << MatchStatus::inPlay << OptionalText(u"45'"_s) << OptionalNumber(45);
        // Half time hides the clock and minute, although a score is still read in that status.
        QTest::newRow("half time hides both")
            << u"45+2"_s << MatchStatus::halfTime << OptionalText() << OptionalNumber();
        QTest::newRow("finished hides both")
            << u"90"_s << MatchStatus::finished << OptionalText() << OptionalNumber();
        QTest::newRow("letters only")
            << u"live"_s << MatchStatus::inPlay << OptionalText() << OptionalNumber();
        QTest::newRow("blank") << u"  "_s << MatchStatus::inPlay << OptionalText() << OptionalNumber();
        QTest::newRow("stoppage across lines")
            << u"45\n+\n3"_s << MatchStatus::inPlay << OptionalText(u"45'+3'"_s) << OptionalNumber(45);
        QTest::newRow("second number without plus")
            << u"45 2"_s << MatchStatus::inPlay << OptionalText(u"45'"_s) << OptionalNumber(45);
        QTest::newRow("plus before the minute")
            << u"+5"_s << MatchStatus::inPlay << OptionalText(u"5'"_s) << OptionalNumber(5);
        // Only the first number counts: the "x" after 10 breaks the link, so the "+3" belonging to
        // 20 is not attached to it.
        QTest::newRow("plus of a later pair")
            << u"10 x 20+3"_s << MatchStatus::inPlay << OptionalText(u"10'"_s) << OptionalNumber(10);
        // The clock keeps the digits as they were received, while the minute converts them to the
        // number 45.
        QTest::newRow("arabic-indic digits")
            << u"\u0664\u0665+\u0662"_s << MatchStatus::inPlay << OptionalText(u"\u0664\u0665'+\u0662'"_s)
            << OptionalNumber(45);
        // Mathematical bold digits lie outside the basic plane: two UTF-16 units each.
        QTest::newRow("digits outside the basic plane")
            << u"\U0001D7D5\U0001D7D2"_s << MatchStatus::inPlay << OptionalText(u"\U0001D7D5\U0001D7D2'"_s)
            << OptionalNumber(74);
        // Text that is not valid UTF-16 holds no digits to read.
        QTest::newRow("broken surrogate reads nothing")
            << (u"45"_s + QChar(0xD800) + u"+2"_s) << MatchStatus::inPlay << OptionalText()
            << OptionalNumber();
    }

    void readsLiveClockAndMinute()
    {
        QFETCH(QString, elapsed);
        QFETCH(MatchStatus, status);
        QTEST(MatchNormalizer::parseLiveClock(elapsed, status), "clock");
        QTEST(MatchNormalizer::parseMinute(elapsed, status), "minute");
    }

    // Two readings are possible. If the text has quoted names, each one is an entry and is
    // trimmed. Otherwise brackets, braces, quotes and backslashes are removed, the rest is split
    // at commas, and empty or "null" pieces are dropped. A text that is blank or just "null", in
    // any case, gives an empty list.
    void readsScorerLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("scorers");

        QTest::newRow("null") << u"null"_s << QStringList();
        QTest::newRow("NULL with blanks") << u"  NuLL \n"_s << QStringList();
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("blanks") << u"   "_s << QStringList();
        QTest::newRow("quoted in brackets") << uR"([" Julián Quiñones","Raúl Jiménez "])"_s
                                            << QStringList {u"Julián Quiñones"_s, u"Raúl Jiménez"_s};
        QTest::newRow("braces without quotes") << uR"({Julián Quiñones, null, Raúl Jiménez})"_s
                                               << QStringList {u"Julián Quiñones"_s, u"Raúl Jiménez"_s};
        // Unlike an empty piece in a bare list, a quoted blank keeps its place as an empty name,
        // so the list still has three entries.
        QTest::newRow("quoted blank stays as empty name")
            << uR"(["A", " ", "B"])"_s << QStringList {u"A"_s, QString(), u"B"_s};
        QTest::newRow("backslashes and empty pieces") << uR"([\A\,,, B ])"_s << QStringList {u"A"_s, u"B"_s};
        // An empty pair of quotes is not an entry. Its second quote opens the next name instead,
        // so the text after it reads as A.
        QTest::newRow("empty quotes open the next name")
            << u"[\"\"A\", \"B\"]"_s << QStringList {u"A"_s, u"B"_s};
        QTest::newRow("unclosed quote reads bare") << u"[\"A, B"_s << QStringList {u"A"_s, u"B"_s};
        QTest::newRow("quoted name across lines") << u"[\"A\nB\"]"_s << QStringList {u"A\nB"_s};
        QTest::newRow("broken surrogate reads bare")
            << (u"[\"A"_s + QChar(0xDC00) + u"\", \"B\"]"_s) << QStringList {u"A"_s + QChar(0xDC00), u"B"_s};
    }

    void readsScorerLists()
    {
        QFETCH(QString, text);
        QTEST(MatchNormalizer::scorerList(text), "scorers");
    }

    void convertsStandingRows()
    {
        const TeamsByID teams {
            {u"1"_s, team(u"1"_s, u"Mexico"_s, u" mex "_s, u"MX"_s, u"http://flags/mx.png"_s)}};
        // The texts after the id are played, won, lost, drawn, points, goals for, goals against
        // and goal difference. Lost comes before drawn, which is easy to swap; the values 0 and 1
        // here tell them apart.
        APIStandingTeam known {u"1"_s, u"3"_s, u"2"_s, u"0"_s, u"1"_s, u"7"_s, u"5"_s, u"1"_s, u"+4"_s};
        // No team has id 8, and three counters are not integers: "x", an empty text and "1.0".
        // Each of those must read as 0 without spoiling the others, so the difference is still -2.
        APIStandingTeam unknown {u"8"_s, u"x"_s, u""_s, u"0"_s, u"0"_s, u"1.0"_s, u"0"_s, u"0"_s, u"-2"_s};
        const GroupStanding table
            = MatchNormalizer(teams, {}).normalizeStanding(APIGroup {u"A"_s, {known, unknown}});

        QCOMPARE(table.group, u"A"_s);
        QCOMPARE(table.standings.size(), 2);
        const StandingRow mexico = table.standings.at(0);
        QCOMPARE(mexico.team, u"Mexico"_s);
        QCOMPARE(mexico.code, u" mex "_s); // as received, unlike a match's code
        QCOMPARE(mexico.flagURL, std::optional(QUrl(u"http://flags/mx.png"_s)));
        // Positions stay 0 here because a single converted group is not ranked; groupTables gives
        // the numbers.
        QCOMPARE(mexico.position, 0);
        QCOMPARE(mexico.played, 3);
        QCOMPARE(mexico.won, 2);
        QCOMPARE(mexico.lost, 0);
        QCOMPARE(mexico.drawn, 1);
        QCOMPARE(mexico.points, 7);
        QCOMPARE(mexico.goalsFor, 5);
        QCOMPARE(mexico.goalsAgainst, 1);
        QCOMPARE(mexico.goalDifference, 4);

        const StandingRow other = table.standings.at(1);
        QCOMPARE(other.team, u"TBD"_s);
        // The name falls back to "TBD", but no code is derived from it, so the code stays empty.
        QCOMPARE(other.code, QString());
        QCOMPARE(other.flagURL, std::nullopt);
        QCOMPARE(other.played, 0);
        QCOMPARE(other.points, 0);
        QCOMPARE(other.goalDifference, -2);
    }

    // The tables come out sorted by group name, with rows ranked and numbered from 1 inside each
    // group. Team names run against the ids (Zambia is 1, Angola 2), so keeping the order of
    // arrival would not pass.
    void ordersAndNumbersGroupTables()
    {
        const TeamsByID teams {{u"1"_s, team(u"1"_s, u"Zambia"_s, u"ZAM"_s)},
            {u"2"_s, team(u"2"_s, u"Angola"_s, u"ANG"_s)}, {u"3"_s, team(u"3"_s, u"Benin"_s, u"BEN"_s)},
            {u"4"_s, team(u"4"_s, u"Chad"_s, u"CHA"_s)}};
        // Only the values that decide the ranking vary; games played, losses, draws and goals
        // against are the same for each entry.
        const auto entry = [](const QString& id, const QString& won, const QString& points,
                               const QString& goalsFor, const QString& difference) {
            return APIStandingTeam {id, u"3"_s, won, u"0"_s, u"0"_s, points, goalsFor, u"0"_s, difference};
        };
        // Group B arrives first; within A the points, difference, goals, wins and names decide in turn.
        const QList<APIGroup> groups {
            APIGroup {u"B"_s, {entry(u"4"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s)}},
            APIGroup {u"A"_s,
                {entry(u"1"_s, u"1"_s, u"4"_s, u"3"_s, u"1"_s), entry(u"2"_s, u"1"_s, u"4"_s, u"3"_s, u"1"_s),
                    entry(u"3"_s, u"1"_s, u"4"_s, u"3"_s, u"2"_s),
                    entry(u"4"_s, u"0"_s, u"6"_s, u"0"_s, u"0"_s)}},
            APIGroup {u"C"_s,
                {entry(u"1"_s, u"1"_s, u"4"_s, u"2"_s, u"1"_s), entry(u"2"_s, u"1"_s, u"4"_s, u"3"_s, u"1"_s),
                    entry(u"3"_s, u"2"_s, u"4"_s, u"3"_s, u"1"_s)}},
        };
        // In A, Chad leads with 6 points despite no wins, Benin follows on a difference of 2, and
        // Angola and Zambia are level on everything but the name. In C, points and difference are
        // equal: Zambia is last with 2 goals, and Benin's 2 wins put it ahead of Angola.
        const QList<GroupStanding> tables = MatchNormalizer(teams, {}).groupTables(groups);

        // Each table is flattened to one string, such as "B 1:Chad", so a single comparison covers
        // the group order, the row order and the numbering, and a failure shows the entry that
        // differs.
        QStringList order;
        for (const GroupStanding& table : tables) {
            QStringList rows;
            for (const StandingRow& row : table.standings)
                rows.append(QString::number(row.position) + u":"_s + row.team);
            order.append(table.group + u" "_s + rows.join(u','));
        }
        QCOMPARE(order,
            QStringList(
                {u"A 1:Chad,2:Benin,3:Angola,4:Zambia"_s, u"B 1:Chad"_s, u"C 1:Benin,2:Angola,3:Zambia"_s}));
    }
};

// Supplies a main function that runs the test slots without a GUI application. Because the
// Q_OBJECT class is defined in a .cpp file, the moc output has to be included after it, or the
// meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(MatchNormalizerTest)
#include "tst_MatchNormalizer.moc"
