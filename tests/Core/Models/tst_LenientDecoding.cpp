/*
 * Checks how loosely typed JSON for games, teams, stadiums and groups becomes typed records: which
 * values are accepted as text or numbers, which defaults stand in for missing ones, and which
 * shapes make a read fail. Where a slot has a partner ending in _data, the partner fills a table
 * and Qt Test runs the slot once for each row. JSON literals enter at one of three levels:
 * lossyString or a record's fromJSON for a single value, decodeRecords for a list, decodeBody for
 * a whole response. The cases pass no state to each other, so they can run in any order.
 */
#include "Core/Models/APIResponses.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Text that is not valid JSON, or whose top level is not an object, gives an empty object here
// rather than an error. A typing mistake in a test literal therefore shows up as default values in
// the record, not as a parse failure.
QJsonObject objectOf(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    return document.object();
}

// An object whose one member `key` holds the JSON `value` ({"k": 2.5}); no member for a null value.
QByteArray withMember(const QByteArray& key, const QByteArray& value)
{
    // Null and empty differ here: a default-built QByteArray is null and leaves the key out, while
    // an empty JSON string still consists of its two quote characters. With key k and value 42 the
    // result is {"k": 42}. The value goes in as it stands, so a caller that means a JSON string
    // must bring the quotes along.
    return value.isNull() ? "{}"_ba : "{\"" + key + "\": " + value + "}";
}

// Accepts groups of 8, 4, 4, 4 and 12 upper-case hex digits joined by hyphens. The text QUuid
// gives by default, with braces and lower-case letters, would not match, so this pins the format
// of a generated id and not only its presence.
bool isCanonicalUuid(const QString& text)
{
    // Static, so the expression is built once and reused. The anchors at both ends reject an id
    // with braces or other text around it.
    static const QRegularExpression uuid(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s);
    return uuid.match(text).hasMatch();
}

} // namespace

// A table slot and its _data partner are tied by name alone, so they must be renamed together.
// QFETCH likewise finds a column by the name given to addColumn, and the values streamed into a
// row must follow the order and types of the columns.
class LenientDecodingTest : public QObject {
    Q_OBJECT

private slots:
    // Strings, numbers and booleans become text; null, arrays, objects and absent keys give no
    // value. The present column is what separates an empty string from no value, because a null
    // QString and an empty one compare equal.
    void lossyStringReadsScalars_data()
    {
        QTest::addColumn<QByteArray>("value"); // a JSON value; null QByteArray: the key is absent
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("text");

        QTest::newRow("string") << R"("Mexico")"_ba << true << u"Mexico"_s;
        // The raw literal holds the JSON escape \n as two characters, which the parser turns into
        // one line break. Nothing is trimmed: the two leading spaces and the line break stay.
        QTest::newRow("string kept as sent") << R"("  mx\n")"_ba << true << u"  mx\n"_s;
        QTest::newRow("empty string stays") << R"("")"_ba << true << QString();
        QTest::newRow("whole number") << "42"_ba << true << u"42"_s;
        QTest::newRow("negative number") << "-3"_ba << true << u"-3"_s;
        QTest::newRow("fraction") << "2.5"_ba << true << u"2.5"_s;
        // Fractions come out as the shortest digits that read back to the same double, so 0.1
        // shows none of the binary rounding behind it.
        QTest::newRow("short fraction") << "0.1"_ba << true << u"0.1"_s;
        // The exponent is written with at least two digits, so 1.5e-7 comes back as 1.5e-07.
        QTest::newRow("small fraction") << "1.5e-7"_ba << true << u"1.5e-07"_s;
        // The text follows the value and not its spelling: 2.0 reads as 2, and 1e3 in the next row
        // as 1000.
        QTest::newRow("whole written with fraction") << "2.0"_ba << true << u"2"_s;
        QTest::newRow("whole written with exponent") << "1e3"_ba << true << u"1000"_s;
        // Both ends of the signed 64-bit range keep all their digits. A detour through double
        // would lose them: 9223372036854775807 would round up to 9223372036854775808.
        QTest::newRow("largest 64-bit") << "9223372036854775807"_ba << true << u"9223372036854775807"_s;
        QTest::newRow("smallest 64-bit") << "-9223372036854775808"_ba << true << u"-9223372036854775808"_s;
        // One past the largest signed 64-bit integer only fits a double. The shortest digits that
        // identify this value are 9223372036854776, and zeros fill the remaining places, hence
        // 9223372036854776000.
        QTest::newRow("beyond 64 bits") << "9223372036854775808"_ba << true << u"9223372036854776000"_s;
        QTest::newRow("huge") << "1e300"_ba << true << u"1e+300"_s;
        QTest::newRow("true") << "true"_ba << true << u"true"_s;
        QTest::newRow("false") << "false"_ba << true << u"false"_s;
        QTest::newRow("null") << "null"_ba << false << QString();
        QTest::newRow("array") << "[1]"_ba << false << QString();
        QTest::newRow("object") << R"({"a": 1})"_ba << false << QString();
        QTest::newRow("absent") << QByteArray() << false << QString();
    }

    void lossyStringReadsScalars()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, present);
        QFETCH(QString, text);

        const std::optional<QString> read = lossyString(objectOf(withMember("k", value)).value(u"k"));
        QCOMPARE(read.has_value(), present);
        // Dereferencing an empty optional is undefined, so the text is compared only when a value
        // is there.
        if (present)
            QCOMPARE(*read, text);
    }

    // One key differs in letter case, the other by a trailing space. Neither may stand for
    // home_score, so the direct lookup finds nothing and the record takes the default score 0
    // instead of 5 or 6.
    void keysMatchExactly()
    {
        const QJsonObject object = objectOf(R"({"Home_Score": "5", "home_score ": "6"})");
        QVERIFY(!lossyString(object.value(u"home_score")));
        const APIGame game = *APIGame::fromJSON(object);
        QCOMPARE(game.homeScore, u"0"_s);
    }

    // Records of one list are read with the member layout of the record before when the names are the
    // same; every other record must be read by its own names.
    void recordsOfOneListReadTheirOwnNames_data()
    {
        // The expected scores are listed in record order, one list for each side, so a value read
        // through a neighbour's layout shows up at the index of the record it damaged.
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("homeScores");
        QTest::addColumn<QStringList>("awayScores");

        QTest::newRow("same names")
            << R"([{"home_score": "1", "away_score": "2"}, {"home_score": "3", "away_score": "4"}])"_ba
            << QStringList {u"1"_s, u"3"_s} << QStringList {u"2"_s, u"4"_s};
        // Both records have two members, so a check of the count alone would reuse the layout and
        // read the 4 as an away score. Since away_scorer is another name, the second away score is
        // the default 0.
        QTest::newRow("as many names, one other")
            << R"([{"home_score": "1", "away_score": "2"}, {"home_score": "3", "away_scorer": "4"}])"_ba
            << QStringList {u"1"_s, u"3"_s} << QStringList {u"2"_s, u"0"_s};
        // QJsonObject keeps its keys sorted, so Away_score lands before home_score, in the same
        // place as away_score in the first record. It must still not be taken for it.
        QTest::newRow("a name that differs in case")
            << R"([{"home_score": "1", "away_score": "2"}, {"home_score": "3", "Away_score": "4"}])"_ba
            << QStringList {u"1"_s, u"3"_s} << QStringList {u"2"_s, u"0"_s};
        // The member counts run 1, 2, 1. The third record has no away_score and must give 0, not
        // something carried over from the second.
        QTest::newRow("a member more, then back")
            << R"([{"home_score": "1"}, {"home_score": "2", "away_score": "3"}, {"home_score": "4"}])"_ba
            << QStringList {u"1"_s, u"2"_s, u"4"_s} << QStringList {u"0"_s, u"3"_s, u"0"_s};
        // In key order idx sits where id sat in the first record, after away_score. The mismatch
        // in that place must not keep away_score from being read as 2.
        QTest::newRow("an unknown member in the same place")
            << R"([{"away_score": "1", "id": "7"}, {"away_score": "2", "idx": "8"}])"_ba
            << QStringList {u"0"_s, u"0"_s} << QStringList {u"1"_s, u"2"_s};
        // The names agree, so the layout may be reused, but the kind of value belongs to each
        // record: the number 1 and the string "2" both arrive as text.
        QTest::newRow("same names, other kinds of value")
            << R"([{"away_score": 1}, {"away_score": "2"}])"_ba << QStringList {u"0"_s, u"0"_s}
            << QStringList {u"1"_s, u"2"_s};
    }

    void recordsOfOneListReadTheirOwnNames()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, homeScores);
        QFETCH(QStringList, awayScores);

        const Decoded<QList<APIGame>> games = decodeRecords<APIGame>(QJsonDocument::fromJson(list).array());
        // Ends the test when the list did not decode, before value() is used.
        QVERIFY(games);
        QStringList home;
        QStringList away;
        for (const APIGame& game : games.value()) {
            home.append(game.homeScore);
            away.append(game.awayScore);
        }
        QCOMPARE(home, homeScores);
        QCOMPARE(away, awayScores);
    }

    // A string equal to the last one read for the same key shares the text made for it; every other value
    // must still read as sent.
    void repeatedStringsShareTheirText_data()
    {
        QTest::addColumn<QByteArray>("list"); // games, each with only a "group"
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QList<bool>>("sharedWithEarlier"); // from the second game on

        QTest::newRow("the same text") << R"([{"group": "A"}, {"group": "A"}, {"group": "A"}])"_ba
                                       << QStringList {u"A"_s, u"A"_s, u"A"_s} << QList<bool> {true, true};
        // Only the last string of a key is remembered. B replaces A, so the third game gets a new
        // text although the first still holds an equal one, and both flags are false.
        QTest::newRow("another text, then back")
            << R"([{"group": "A"}, {"group": "B"}, {"group": "A"}])"_ba
            << QStringList {u"A"_s, u"B"_s, u"A"_s} << QList<bool> {false, false};
        QTest::newRow("a letter in another case") << R"([{"group": "a"}, {"group": "A"}])"_ba
                                                  << QStringList {u"a"_s, u"A"_s} << QList<bool> {false};
        // Gr is the beginning of Group, so a comparison that stopped at the shorter length would
        // hand out the wrong text. Group then replaces Gr, which makes the last Gr new as well.
        QTest::newRow("a longer text that starts the same")
            << R"([{"group": "Gr"}, {"group": "Group"}, {"group": "Gr"}])"_ba
            << QStringList {u"Gr"_s, u"Group"_s, u"Gr"_s} << QList<bool> {false, false};
        // The comparison must also hold outside ASCII: the second Zürich shares with the first,
        // while Zurich with a plain u does not. Five games give four flags.
        QTest::newRow("text beyond ASCII")
            << R"([{"group": "Zürich"}, {"group": "Zürich"}, {"group": "Zurich"}, {"group": "東京"}, {"group": "東京"}])"_ba
            << QStringList {u"Zürich"_s, u"Zürich"_s, u"Zurich"_s, u"東京"_s, u"東京"_s}
            << QList<bool> {true, false, false, true};
        // The number 7 gets a text of its own and does not replace the remembered string, so the
        // third game still shares with the first.
        QTest::newRow("a number with the same digits between")
            << R"([{"group": "7"}, {"group": 7}, {"group": "7"}])"_ba << QStringList {u"7"_s, u"7"_s, u"7"_s}
            << QList<bool> {false, true};
        // A game without a group leaves the remembered A in place. The first flag is false because
        // the second game's text is empty; the next is true because the third game shares with the
        // first.
        QTest::newRow("missing between")
            << R"([{"group": "A"}, {}, {"group": "A"}])"_ba << QStringList {u"A"_s, QString(), u"A"_s}
            << QList<bool> {false, true};
        // An A read for matchday neither fills group nor disturbs the text remembered for group.
        QTest::newRow("the same text under another key")
            << R"([{"group": "A"}, {"matchday": "A"}, {"group": "A"}])"_ba
            << QStringList {u"A"_s, QString(), u"A"_s} << QList<bool> {false, true};
    }

    void repeatedStringsShareTheirText()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, groups);
        QFETCH(QList<bool>, sharedWithEarlier);

        const Decoded<QList<APIGame>> games = decodeRecords<APIGame>(QJsonDocument::fromJson(list).array());
        QVERIFY(games);
        QStringList read;
        QList<bool> shared;
        for (const APIGame& game : games.value()) {
            // The first game has nothing earlier to share with, so there is one flag fewer than
            // there are games.
            if (!read.isEmpty()) {
                const auto sharesText = [&game](const QString& earlier) {
                    // isSharedWith asks whether two strings use the same buffer, which equal
                    // contents alone do not prove. Empty strings are left out, so a true flag
                    // stands for real shared text.
                    return !earlier.isEmpty() && game.group.isSharedWith(earlier);
                };
                shared.append(std::any_of(read.cbegin(), read.cend(), sharesText));
            }
            // Appended after the check, since otherwise every non-empty group would be found
            // shared with its own copy. Copying a QString keeps its buffer, so the entries in this
            // list can stand in for the earlier games.
            read.append(game.group);
        }
        QCOMPARE(read, groups);
        QCOMPARE(shared, sharedWithEarlier);
    }

    // QJsonDocument keeps the last value of a repeated key. In the game, id stands between the two
    // home_score members and their kinds differ; the number 2 still wins over the string "1", and
    // id keeps its own value.
    void duplicateKeysTakeTheLastValue()
    {
        QCOMPARE(lossyString(objectOf(R"({"k": "first", "k": "second"})").value(u"k")), u"second"_s);
        const APIGame game
            = *APIGame::fromJSON(objectOf(R"({"home_score": "1", "id": "9", "home_score": 2})"));
        QCOMPARE(game.homeScore, u"2"_s);
        QCOMPARE(game.id, u"9"_s);
    }

    // An empty object is a valid record whose fields take their defaults. These are texts with an
    // exact spelling: 0 for scores and team ids, the word null for both scorer fields, upper-case
    // FALSE for finished. Code that compares them depends on that spelling. The optional names and
    // labels stay without a value.
    void gameFieldsFallBackToTheirDefaults()
    {
        const APIGame game = *APIGame::fromJSON(QJsonObject());
        // The id has no fixed default but is generated, so only its format can be checked.
        QVERIFY(isCanonicalUuid(game.id));
        QCOMPARE(game.homeTeamID, u"0"_s);
        QCOMPARE(game.awayTeamID, u"0"_s);
        QCOMPARE(game.homeScore, u"0"_s);
        QCOMPARE(game.awayScore, u"0"_s);
        QCOMPARE(game.homeScorers, u"null"_s);
        QCOMPARE(game.awayScorers, u"null"_s);
        QCOMPARE(game.group, QString());
        QCOMPARE(game.matchday, QString());
        QCOMPARE(game.localDate, QString());
        QCOMPARE(game.stadiumID, u"0"_s);
        QCOMPARE(game.finished, u"FALSE"_s);
        QCOMPARE(game.timeElapsed, u"notstarted"_s);
        QCOMPARE(game.type, u"group"_s);
        QVERIFY(!game.homeTeamNameEn);
        QVERIFY(!game.awayTeamNameEn);
        QVERIFY(!game.homeTeamLabel);
        QVERIFY(!game.awayTeamLabel);
    }

    // Mixes strings, numbers and a boolean, which all arrive as text: the number 3 becomes "3" and
    // true becomes lower-case "true", unlike the default FALSE. The key named unknown must have no
    // effect.
    void gameReadsEveryKey()
    {
        const APIGame game = *APIGame::fromJSON(objectOf(
            R"({)"
            R"( "id": "7", "home_team_id": "1", "away_team_id": "2", "home_score": 3, "away_score": "1",)"
            R"( "home_scorers": "[A]", "away_scorers": "[B, C]", "group": "A", "matchday": 2,)"
            R"( "local_date": "06/11/2026 13:00", "stadium_id": "12", "finished": true, "time_elapsed": "67",)"
            R"( "type": "r16", "home_team_name_en": "Mexico", "away_team_name_en": "",)"
            R"( "home_team_label": "Winner A", "away_team_label": null, "unknown": "ignored"})"));
        // An empty string sent for an optional field is a value, while null means none:
        // awayTeamNameEn holds an empty text, awayTeamLabel holds nothing. Designated initializers
        // must follow the declaration order of APIGame, so reordering its fields means reordering
        // this list.
        const APIGame expected {
            .id = u"7"_s,
            .homeTeamID = u"1"_s,
            .awayTeamID = u"2"_s,
            .homeScore = u"3"_s,
            .awayScore = u"1"_s,
            .homeScorers = u"[A]"_s,
            .awayScorers = u"[B, C]"_s,
            .group = u"A"_s,
            .matchday = u"2"_s,
            .localDate = u"06/11/2026 13:00"_s,
            .stadiumID = u"12"_s,
            .finished = u"true"_s,
            .timeElapsed = u"67"_s,
            .type = u"r16"_s,
            .homeTeamNameEn = u"Mexico"_s,
            .awayTeamNameEn = QString(),
            .homeTeamLabel = u"Winner A"_s,
            .awayTeamLabel = std::nullopt,
        };
        QCOMPARE(game, expected);
    }

    // The same body is decoded twice and the ids must differ. A generated id therefore cannot link
    // a game to itself across two reads.
    void missingIdentifierIsNewOnEveryRead()
    {
        const QByteArray body = R"({"games": [{"home_team_id": "1"}]})";
        const QList<APIGame> first = decodeBody<APIGamesResponse>(body).value().games;
        const QList<APIGame> second = decodeBody<APIGamesResponse>(body).value().games;
        QVERIFY(isCanonicalUuid(first.at(0).id));
        QVERIFY(isCanonicalUuid(second.at(0).id));
        QVERIFY(first.at(0).id != second.at(0).id);
    }

    // Missing names become the visible placeholders TBD and Venue TBD, other missing texts stay
    // empty. Capacity is an optional number, which keeps an unknown capacity apart from zero.
    void teamAndStadiumDefaults()
    {
        const APITeam team = *APITeam::fromJSON(QJsonObject());
        QVERIFY(isCanonicalUuid(team.id));
        QCOMPARE(team.nameEn, u"TBD"_s);
        QCOMPARE(team.flag, QString());
        QCOMPARE(team.fifaCode, QString());
        QCOMPARE(team.iso2, QString());
        QCOMPARE(team.groups, QString());

        const APIStadium stadium = *APIStadium::fromJSON(QJsonObject());
        QVERIFY(isCanonicalUuid(stadium.id));
        QCOMPARE(stadium.nameEn, u"Venue TBD"_s);
        QCOMPARE(stadium.fifaName, QString());
        QCOMPARE(stadium.cityEn, QString());
        QCOMPARE(stadium.countryEn, QString());
        QVERIFY(!stadium.capacity);
        QCOMPARE(stadium.region, QString());
    }

    void teamAndStadiumReadTheirKeys()
    {
        const APITeam team = *APITeam::fromJSON(objectOf(
            R"({"id": 5, "name_en": "Canada",)"
            // An ordinary literal: the meta-object compiler reads "//" in a raw literal as a comment.
            " \"flag\": \"http://127.0.0.1/flags/ca.png\", \"fifa_code\": \"CAN\", \"iso2\": \"CA\","
            R"( "groups": "B"})"));
        // The values stand in the declaration order of APITeam. The extra parentheses keep the
        // preprocessor from taking the commas inside the braces as separators between macro
        // arguments.
        QCOMPARE(team,
            (APITeam {u"5"_s, u"Canada"_s, u"http://127.0.0.1/flags/ca.png"_s, u"CAN"_s, u"CA"_s, u"B"_s}));

        const APIStadium stadium = *APIStadium::fromJSON(objectOf(
            R"({"id": "12", "name_en": "BMO Field",)"
            R"( "fifa_name": "Toronto Stadium", "city_en": "Toronto", "country_en": "Canada", "capacity": 45000,)"
            R"( "region": "East"})"));
        QCOMPARE(stadium,
            (APIStadium {
                u"12"_s, u"BMO Field"_s, u"Toronto Stadium"_s, u"Toronto"_s, u"Canada"_s, 45000, u"East"_s}));
    }

    // A capacity comes only from a whole JSON number or from a string that is, from end to end, a
    // signed 64-bit integer in ASCII digits. Other input gives no value rather than a rounded,
    // clipped or partial one.
    void stadiumCapacity_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<std::optional<qint64>>("capacity");

        QTest::newRow("JSON whole number") << "83000"_ba << std::optional<qint64>(83000);
        QTest::newRow("digits as text") << R"("83000")"_ba << std::optional<qint64>(83000);
        QTest::newRow("signed text") << R"("+5")"_ba << std::optional<qint64>(5);
        QTest::newRow("negative text") << R"("-5")"_ba << std::optional<qint64>(-5);
        QTest::newRow("largest 64-bit text")
            << R"("9223372036854775807")"_ba << std::optional<qint64>(9223372036854775807);
        // The value in the row above still fits. One more overflows and gives no value instead of
        // wrapping around or stopping at the limit.
        QTest::newRow("beyond 64 bits") << R"("9223372036854775808")"_ba << std::optional<qint64>();
        // A stray character voids the whole text: "83 000" must not read as 83, nor "83,000"
        // below.
        QTest::newRow("space among digits") << R"("83 000")"_ba << std::optional<qint64>();
        QTest::newRow("leading space") << R"(" 83000")"_ba << std::optional<qint64>();
        QTest::newRow("thousands separator") << R"("83,000")"_ba << std::optional<qint64>();
        QTest::newRow("decimal point text") << R"("83000.5")"_ba << std::optional<qint64>();
        // A number with a fraction is refused, not rounded to a neighbouring whole number.
        QTest::newRow("fractional number") << "83000.5"_ba << std::optional<qint64>();
        // These are decimal digits in Unicode too, so a digit test that reached beyond ASCII would
        // accept them.
        QTest::newRow("non-ASCII digits") << R"("٨٣")"_ba << std::optional<qint64>();
        QTest::newRow("sign alone") << R"("-")"_ba << std::optional<qint64>();
        QTest::newRow("empty text") << R"("")"_ba << std::optional<qint64>();
        QTest::newRow("boolean") << "true"_ba << std::optional<qint64>();
        QTest::newRow("null") << "null"_ba << std::optional<qint64>();
        QTest::newRow("absent") << QByteArray() << std::optional<qint64>();
    }

    void stadiumCapacity()
    {
        QFETCH(QByteArray, value);
        QFETCH(std::optional<qint64>, capacity);

        QCOMPARE(APIStadium::fromJSON(objectOf(withMember("capacity", value)))->capacity, capacity);
    }

    // The member group wins over name whenever it can be read as text. An empty string can, so it
    // hides the name; null and arrays cannot, so the name is used. With group 3 and name B the
    // result is "3".
    void groupName_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("group");

        QTest::newRow("group") << R"({"group": "A", "name": "B"})"_ba << u"A"_s;
        QTest::newRow("name only") << R"({"name": "A"})"_ba << u"A"_s;
        QTest::newRow("empty group beats name") << R"({"group": "", "name": "A"})"_ba << QString();
        QTest::newRow("null group falls to name") << R"({"group": null, "name": "B"})"_ba << u"B"_s;
        QTest::newRow("array group falls to name") << R"({"group": ["A"], "name": "C"})"_ba << u"C"_s;
        QTest::newRow("number group") << R"({"group": 3, "name": "B"})"_ba << u"3"_s;
        QTest::newRow("neither") << R"({"teams": []})"_ba << QString();
    }

    void groupName()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, group);

        QCOMPARE(APIGroup::fromJSON(objectOf(json))->group, group);
    }

    // A table is read completely or not at all: an entry that is not an object empties it, so one
    // good entry beside "x" gives 0 rows and not 1. The group itself still reads, whatever its
    // teams member holds.
    void groupTable_data()
    {
        QTest::addColumn<QByteArray>("teams");
        QTest::addColumn<int>("rows");

        QTest::newRow("two entries") << R"([{"team_id": "1"}, {"team_id": "2"}])"_ba << 2;
        QTest::newRow("empty array") << "[]"_ba << 0;
        QTest::newRow("a string among entries") << R"([{"team_id": "1"}, "x"])"_ba << 0;
        // The bad entry comes first here and last in the row above, so the good entry may not slip
        // through from either side.
        QTest::newRow("a null among entries") << R"([null, {"team_id": "1"}])"_ba << 0;
        QTest::newRow("object instead of array") << R"({"team_id": "1"})"_ba << 0;
        QTest::newRow("null") << "null"_ba << 0;
        QTest::newRow("absent") << QByteArray() << 0;
    }

    void groupTable()
    {
        QFETCH(QByteArray, teams);
        QFETCH(int, rows);

        const std::optional<APIGroup> group = APIGroup::fromJSON(objectOf(withMember("teams", teams)));
        QVERIFY(group);
        QCOMPARE(group->teams.size(), rows);
    }

    // Damage stays inside one group: the string entry costs group A its table, while the body
    // still decodes and group B keeps its row. A list of games is stricter, since one entry that
    // is not an object fails the whole body.
    void badTableEmptiesOnlyItsGroup()
    {
        const Decoded<APIGroupsResponse> body
            = decodeBody<APIGroupsResponse>(R"({"groups": [)"
                                            R"( {"group": "A", "teams": [{"team_id": "1"}, "broken"]},)"
                                            R"( {"group": "B", "teams": [{"team_id": "5", "pts": 3}]}]})");
        QVERIFY(body);
        const QList<APIGroup>& groups = body.value().groups;
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups.at(0).group, u"A"_s);
        QVERIFY(groups.at(0).teams.isEmpty());
        QCOMPARE(groups.at(1).teams.size(), 1);
        // The key pts fills points, and the number 3 is stored as text.
        QCOMPARE(groups.at(1).teams.at(0).points, u"3"_s);
    }

    // The nine values all differ, so two keys read into each other's fields would show. The plus
    // sign in "+1" survives because the values stay text.
    void standingEntryKeys()
    {
        const APIStandingTeam entry = *APIStandingTeam::fromJSON(
            objectOf(R"({"team_id": "9", "mp": 3,)"
                     R"( "w": "2", "l": "1", "d": "0", "pts": "6", "gf": "5", "ga": "4", "gd": "+1"})"));
        QCOMPARE(entry,
            (APIStandingTeam {u"9"_s, u"3"_s, u"2"_s, u"1"_s, u"0"_s, u"6"_s, u"5"_s, u"4"_s, u"+1"_s}));

        // Without any keys all nine fields are "0", the team id included. Games, teams and
        // stadiums generate an id in that case; a standing entry does not.
        const QString zero = u"0"_s;
        QCOMPARE(*APIStandingTeam::fromJSON(QJsonObject()),
            (APIStandingTeam {zero, zero, zero, zero, zero, zero, zero, zero, zero}));
    }

    // Separates a damaged record from an incomplete one: an object without members reads, with
    // defaults, while other kinds of value give no record. An array fails even when it holds an
    // object, because nothing is unwrapped.
    void recordsFailOnlyWhenNotAnObject_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("reads");

        QTest::newRow("object") << QJsonValue(QJsonObject()) << true;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("number") << QJsonValue(1) << false;
        QTest::newRow("string") << QJsonValue(u"game"_s) << false;
        QTest::newRow("array") << QJsonValue(QJsonArray {QJsonObject()}) << false;
    }

    void recordsFailOnlyWhenNotAnObject()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, reads);

        QCOMPARE(APIGame::fromJSON(value).has_value(), reads);
        QCOMPARE(APITeam::fromJSON(value).has_value(), reads);
        QCOMPARE(APIStadium::fromJSON(value).has_value(), reads);
        QCOMPARE(APIGroup::fromJSON(value).has_value(), reads);
        QCOMPARE(APIStandingTeam::fromJSON(value).has_value(), reads);
    }

    // A body may be an object with the list under its exact key, or the bare list itself. The ids
    // are compared only for rows that read; the failing rows pass an empty list to fill the
    // column.
    void gamesBodyShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QStringList>("ids");

        const QByteArray two = R"([{"id": "1"}, {"id": "2"}])";
        QTest::newRow("wrapped") << "{\"games\": " + two + "}" << true << QStringList {u"1"_s, u"2"_s};
        QTest::newRow("bare array") << two << true << QStringList {u"1"_s, u"2"_s};
        QTest::newRow("other keys ignored")
            << "{\"count\": 2, \"games\": " + two + "}" << true << QStringList {u"1"_s, u"2"_s};
        // An empty list is a valid answer and reads, unlike a missing or null one.
        QTest::newRow("wrapped empty") << R"({"games": []})"_ba << true << QStringList();
        QTest::newRow("bare empty") << "[]"_ba << true << QStringList();
        QTest::newRow("list under another key") << "{\"matches\": " + two + "}" << false << QStringList();
        QTest::newRow("key in another case") << "{\"Games\": " + two + "}" << false << QStringList();
        QTest::newRow("games null") << R"({"games": null})"_ba << false << QStringList();
        QTest::newRow("games an object") << R"({"games": {"id": "1"}})"_ba << false << QStringList();
        QTest::newRow("empty object") << "{}"_ba << false << QStringList();
        // One entry that is not an object fails the whole body, so no shortened list with only
        // game 1 comes back.
        QTest::newRow("a null among games")
            << R"({"games": [{"id": "1"}, null]})"_ba << false << QStringList();
        QTest::newRow("a number among games")
            << R"({"games": [7, {"id": "1"}]})"_ba << false << QStringList();
        QTest::newRow("a null in a bare array") << R"([{"id": "1"}, null])"_ba << false << QStringList();
        QTest::newRow("not JSON") << "<html>"_ba << false << QStringList();
        // Neither the array nor the outer object is closed. The first game is complete but is not
        // rescued.
        QTest::newRow("cut short") << R"({"games": [{"id": "1"})"_ba << false << QStringList();
        QTest::newRow("empty body") << QByteArray() << false << QStringList();
        QTest::newRow("top-level string") << R"("games")"_ba << false << QStringList();
    }

    void gamesBodyShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        QFETCH(QStringList, ids);

        const Decoded<APIGamesResponse> response = decodeBody<APIGamesResponse>(body);
        QCOMPARE(response.hasValue(), reads);
        // A failed decode has no list to compare, but it must carry a description. Returning here
        // keeps value() from being called on it.
        if (!reads) {
            QVERIFY(!response.error().description.isEmpty());
            return;
        }
        QStringList read;
        for (const APIGame& game : response.value().games)
            read.append(game.id);
        QCOMPARE(read, ids);
    }

    // The records are empty objects, which read as any of the record types, so the key alone
    // decides which endpoint accepts a wrapped body. A bare array has no key, and all four accept
    // it.
    void eachEndpointReadsItsOwnKey_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("teams");
        QTest::addColumn<int>("stadiums");

        // -1: the body does not read as that endpoint's list.
        QTest::newRow("games") << R"({"games": [{}]})"_ba << 1 << -1 << -1 << -1;
        QTest::newRow("groups") << R"({"groups": [{}, {}]})"_ba << -1 << 2 << -1 << -1;
        QTest::newRow("teams") << R"({"teams": [{}]})"_ba << -1 << -1 << 1 << -1;
        QTest::newRow("stadiums") << R"({"stadiums": [{}, {}, {}]})"_ba << -1 << -1 << -1 << 3;
        QTest::newRow("bare array reads as any") << "[{}]"_ba << 1 << 1 << 1 << 1;
    }

    void eachEndpointReadsItsOwnKey()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, games);
        QFETCH(int, groups);
        QFETCH(int, teams);
        QFETCH(int, stadiums);

        // Takes a pointer to member so that one lambda serves four response types whose lists have
        // different names. A failed decode gives -1, which keeps it apart from an empty list with
        // size 0. The cast brings QList's size type to the int of the columns.
        const auto count = [](const auto& response, auto list) {
            return response ? static_cast<int>((response.value().*list).size()) : -1;
        };
        QCOMPARE(count(decodeBody<APIGamesResponse>(body), &APIGamesResponse::games), games);
        QCOMPARE(count(decodeBody<APIGroupsResponse>(body), &APIGroupsResponse::groups), groups);
        QCOMPARE(count(decodeBody<APITeamsResponse>(body), &APITeamsResponse::teams), teams);
        QCOMPARE(count(decodeBody<APIStadiumsResponse>(body), &APIStadiumsResponse::stadiums), stadiums);
    }

    // The folder of the sample file comes from an environment variable. If it is unset, the path
    // becomes /games.json at the root, and the test stops when that cannot be opened. The bare
    // body is built from the wrapped one, so both must decode to equal lists.
    void bundledDataReadsInBothShapes()
    {
        QFile file(qEnvironmentVariable("BRANTOLLE_SAMPLE_DATA") + u"/games.json");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray wrapped = file.readAll();
        const QJsonArray bareList = QJsonDocument::fromJson(wrapped).object().value(u"games").toArray();
        const QByteArray bare = QJsonDocument(bareList).toJson();

        const Decoded<APIGamesResponse> fromWrapped = decodeBody<APIGamesResponse>(wrapped);
        const Decoded<APIGamesResponse> fromBare = decodeBody<APIGamesResponse>(bare);
        QVERIFY(fromWrapped && fromBare);
        // The fixed count gives the comparison below its weight, since two empty lists would be
        // equal as well.
        QCOMPARE(fromWrapped.value().games.size(), 104);
        QCOMPARE(fromBare.value().games, fromWrapped.value().games);
        QCOMPARE(fromWrapped.value().games.at(0).localDate, u"06/11/2026 13:00"_s);
    }

    // A key made from text has no number, while a key made from a number carries both the number
    // and its decimal text.
    void anyCodingKey()
    {
        const AnyCodingKey text(u"games"_s);
        QCOMPARE(text.stringValue, u"games"_s);
        QVERIFY(!text.intValue);
        const AnyCodingKey number(12);
        QCOMPARE(number.stringValue, u"12"_s);
        QCOMPARE(number.intValue, 12);
    }
};

// Runs the slots under a QCoreApplication, without a GUI. The .moc include below it is needed
// because a class with Q_OBJECT is defined in a source file, and its meta-object code must be
// compiled along with it.
QTEST_GUILESS_MAIN(LenientDecodingTest)
#include "tst_LenientDecoding.moc"
