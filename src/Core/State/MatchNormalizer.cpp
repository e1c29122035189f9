#include "Core/State/MatchNormalizer.h"

#include "Core/Networking/APIService.h"
#include "Core/State/PlainTextOrder.h"
#include "Core/Support/FlagEmoji.h"
#include "Core/Support/Graphemes.h"
#include "Core/Support/MatchDate.h"
#include "Core/Support/WCFormatters.h"
#include "Core/Support/WholeNumber.h"

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

std::optional<QTimeZone> zoneNamed(const char* ianaName)
{
    const QTimeZone found {QByteArray(ianaName)};
    return found.isValid() ? std::optional(found) : std::nullopt;
}

// Digits may be any decimal digits the platform knows; the minute reads them by their value.
std::optional<qint64> digitRunValue(QStringView digits)
{
    QString ascii;
    for (const char32_t scalar : digits.toUcs4())
        ascii.append(QChar(u'0' + QChar::digitValue(scalar)));
    return parseWholeNumber(ascii);
}

QStringList wordsOf(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar character : text) {
        if (character.isSpace()) {
            if (!word.isEmpty())
                words.append(std::exchange(word, {}));
        } else {
            word.append(character);
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

bool isNullText(QStringView text)
{
    // Only the ASCII letters lower-case to these four, so a case-blind comparison is the same test.
    return text.size() == 4 && text.compare(u"null", Qt::CaseInsensitive) == 0;
}

// The code point at `index` and its length in UTF-16 units.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype index)
{
    const QChar unit = text[index];
    if (unit.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(unit, text[index + 1]), 2};
    return {unit.unicode(), 1};
}

// Where the stretch from `index` of digits (or of non-digits) ends.
qsizetype stretchEnd(QStringView text, qsizetype index, bool digits)
{
    while (index < text.size()) {
        const auto [point, length] = codePointAt(text, index);
        if (QChar::isDigit(point) != digits)
            break;
        index += length;
    }
    return index;
}

// A stretch of a text, from `begin` up to `end`.
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;

    QStringView in(QStringView text) const { return text.sliced(begin, end - begin); }
};

// The first run of decimal digits of any script at or after `from`; none when the rest holds no digit.
std::optional<Span> digitRun(QStringView text, qsizetype from)
{
    const qsizetype begin = stretchEnd(text, from, false);
    if (begin == text.size())
        return std::nullopt;
    return Span {begin, stretchEnd(text, begin, true)};
}

// The text of every pair of double quotes holding at least one other character, left to right; the
// second quote of an empty pair opens the next pair.
QList<QStringView> quotedTexts(QStringView text)
{
    QList<QStringView> texts;
    qsizetype open = text.indexOf(u'"');
    while (open >= 0) {
        const qsizetype close = text.indexOf(u'"', open + 1);
        if (close < 0)
            break;
        if (close == open + 1) {
            open = close;
            continue;
        }
        texts.append(text.sliced(open + 1, close - open - 1));
        open = text.indexOf(u'"', close + 1);
    }
    return texts;
}

} // namespace

MatchNormalizer::MatchNormalizer(const TeamsByID& teamsByID, const StadiumsByID& stadiumsByID)
    : m_teamsByID(teamsByID)
    , m_stadiumsByID(stadiumsByID)
{
}

template <typename Record>
MatchNormalizer::Known<Record> MatchNormalizer::known(
    const QHash<QString, Record>& records, const QString& id)
{
    const auto found = records.constFind(id);
    if (found == records.cend())
        return {id, nullptr};
    return {found.key(), &found.value()};
}

const QString& MatchNormalizer::sharedText(const QString& text) const
{
    auto found = m_texts.constFind(text);
    if (found == m_texts.cend())
        found = m_texts.insert(text);
    return *found;
}

MatchNormalizer::TeamFlags MatchNormalizer::flags(const APITeam& team) const
{
    const std::pair<QString, QString> texts {team.iso2, team.flag};
    auto found = m_flags.find(texts);
    if (found == m_flags.end())
        found = m_flags.insert(texts, TeamFlags {flagEmoji(team.iso2), flagURL(team.flag)});
    return found.value();
}

std::optional<QTimeZone> MatchNormalizer::zone(const APIStadium& stadium) const
{
    const char* name = timeZoneName(stadium);
    auto found = m_zones.find(name);
    if (found == m_zones.end())
        found = m_zones.insert(name, zoneNamed(name));
    return found.value();
}

const MatchNormalizer::Kickoff& MatchNormalizer::kickoff(
    const QString& localDate, const APIStadium* stadium) const
{
    // The stadium's own zone, else the user's.
    const char* zoneName = stadium ? timeZoneName(*stadium) : nullptr;
    auto found = m_kickoffs.find({localDate, zoneName});
    if (found == m_kickoffs.end()) {
        const std::optional<QTimeZone> stadiumZone = stadium ? zone(*stadium) : std::nullopt;
        const std::optional<QDateTime> instant
            = parseMatchDate(localDate, stadiumZone ? *stadiumZone : QTimeZone::systemTimeZone());
        const QString label = instant ? WCFormatters::kickoffTime().string(*instant) : localDate;
        found = m_kickoffs.insert({localDate, zoneName}, Kickoff {instant, label});
    }
    return found.value();
}

const QString& MatchNormalizer::round(const QString& type) const
{
    auto found = m_rounds.find(type);
    if (found == m_rounds.end())
        found = m_rounds.insert(type, type.toUpper());
    return found.value();
}

Match MatchNormalizer::normalizeMatch(const APIGame& game) const
{
    // The known records' identifiers and the shared texts stand in for the game's own copies, so that
    // a match holds few texts of its own.
    const Known<APITeam> homeEntry = known(m_teamsByID, game.homeTeamID);
    const Known<APITeam> awayEntry = known(m_teamsByID, game.awayTeamID);
    const Known<APIStadium> stadiumEntry = known(m_stadiumsByID, game.stadiumID);
    const APITeam* home = homeEntry.record;
    const APITeam* away = awayEntry.record;
    const APIStadium* stadium = stadiumEntry.record;

    const QString homeName = resolvedTeamName(game.homeTeamNameEn, home, game.homeTeamLabel);
    const QString awayName = resolvedTeamName(game.awayTeamNameEn, away, game.awayTeamLabel);

    const Kickoff& kickoff = this->kickoff(game.localDate, stadium);
    const MatchStatus status = APIService::status(game);

    Match match;
    match.id = game.id;
    match.matchNumber = parseWholeNumber(game.id).value_or(0);
    match.round = round(game.type);
    match.groupName = graphemeCount(game.group) == 1 ? sharedText(game.group) : QString();
    match.homeTeamID = homeEntry.id;
    match.awayTeamID = awayEntry.id;
    match.homeTeam = homeName;
    match.awayTeam = awayName;
    match.homeCode = code(home, homeName);
    match.awayCode = code(away, awayName);
    const TeamFlags homeFlags = home ? flags(*home) : TeamFlags();
    const TeamFlags awayFlags = away ? flags(*away) : TeamFlags();
    match.homeFlagEmoji = homeFlags.emoji;
    match.awayFlagEmoji = awayFlags.emoji;
    match.homeFlagURL = homeFlags.url;
    match.awayFlagURL = awayFlags.url;
    match.stadiumID = stadiumEntry.id;
    match.stadium = stadium ? stadium->nameEn : u"Venue TBD"_s;
    match.city = stadium ? stadium->cityEn : QString();
    match.kickoffDate = kickoff.instant;
    match.kickoffLabel = kickoff.label;
    match.status = status;
    match.homeScore = parsedScore(game.homeScore, status);
    match.awayScore = parsedScore(game.awayScore, status);
    match.liveClock = parseLiveClock(game.timeElapsed, status);
    match.minute = parseMinute(game.timeElapsed, status);
    match.homeScorers = scorerList(game.homeScorers);
    match.awayScorers = scorerList(game.awayScorers);
    return match;
}

GroupStanding MatchNormalizer::normalizeStanding(const APIGroup& group) const
{
    const auto number = [](const QString& text) { return parseWholeNumber(text).value_or(0); };
    GroupStanding standing;
    standing.group = sharedText(group.group);
    standing.standings.reserve(group.teams.size());
    for (const APIStandingTeam& entry : group.teams) {
        const Known<APITeam> listed = known(m_teamsByID, entry.teamID);
        const APITeam* found = listed.record;
        StandingRow row;
        row.teamID = listed.id;
        row.position = 0;
        row.team = found ? found->nameEn : u"TBD"_s;
        row.code = found ? found->fifaCode : QString();
        row.flagURL = found ? flags(*found).url : std::nullopt;
        row.played = number(entry.played);
        row.won = number(entry.won);
        row.drawn = number(entry.drawn);
        row.lost = number(entry.lost);
        row.goalsFor = number(entry.goalsFor);
        row.goalsAgainst = number(entry.goalsAgainst);
        row.goalDifference = number(entry.goalDifference);
        row.points = number(entry.points);
        standing.standings.append(row);
    }
    return standing;
}

QList<GroupStanding> MatchNormalizer::groupTables(const QList<APIGroup>& groups) const
{
    QList<GroupStanding> tables;
    tables.reserve(groups.size());
    for (const APIGroup& group : groups) {
        GroupStanding table = normalizeStanding(group);
        QList<StandingRow>& rows = table.standings;
        std::stable_sort(rows.begin(), rows.end(), [](const StandingRow& a, const StandingRow& b) {
            if (a.points != b.points)
                return a.points > b.points;
            if (a.goalDifference != b.goalDifference)
                return a.goalDifference > b.goalDifference;
            if (a.goalsFor != b.goalsFor)
                return a.goalsFor > b.goalsFor;
            if (a.won != b.won)
                return a.won > b.won;
            return PlainTextOrder::less(a.team, b.team);
        });
        for (qsizetype index = 0; index < rows.size(); ++index)
            rows[index].position = index + 1;
        tables.append(std::move(table));
    }
    PlainTextOrder::stableSortByName(tables, [](const GroupStanding& table) { return table.group; });
    return tables;
}

std::optional<QTimeZone> MatchNormalizer::timeZone(const APIStadium& stadium)
{
    return zoneNamed(timeZoneName(stadium));
}

std::optional<QTimeZone> MatchNormalizer::fallbackTimeZone(const QString& city, const QString& country)
{
    return zoneNamed(fallbackTimeZoneName(city, country));
}

const char* MatchNormalizer::timeZoneName(const APIStadium& stadium)
{
    static const QHash<QString, const char*> zonesByStadium {
        {u"1"_s, "America/Mexico_City"},
        {u"2"_s, "America/Mexico_City"},
        {u"3"_s, "America/Monterrey"},
        {u"4"_s, "America/Chicago"},
        {u"5"_s, "America/Chicago"},
        {u"6"_s, "America/Chicago"},
        {u"7"_s, "America/New_York"},
        {u"8"_s, "America/New_York"},
        {u"9"_s, "America/New_York"},
        {u"10"_s, "America/New_York"},
        {u"11"_s, "America/New_York"},
        {u"12"_s, "America/Toronto"},
        {u"13"_s, "America/Vancouver"},
        {u"14"_s, "America/Los_Angeles"},
        {u"15"_s, "America/Los_Angeles"},
        {u"16"_s, "America/Los_Angeles"},
    };
    const auto known = zonesByStadium.constFind(stadium.id);
    return known == zonesByStadium.cend() ? fallbackTimeZoneName(stadium.cityEn, stadium.countryEn)
                                          : known.value();
}

const char* MatchNormalizer::fallbackTimeZoneName(const QString& city, const QString& country)
{
    const QString place = city.toLower();
    const auto cityHasAny = [&place](std::initializer_list<QStringView> parts) {
        return std::any_of(
            parts.begin(), parts.end(), [&place](QStringView part) { return place.contains(part); });
    };
    if (country == u"Canada"_s && place.contains(u"toronto"_s))
        return "America/Toronto";
    if (country == u"Canada"_s && place.contains(u"vancouver"_s))
        return "America/Vancouver";
    if (country == u"Mexico"_s)
        return place.contains(u"monterrey"_s) ? "America/Monterrey" : "America/Mexico_City";
    if (cityHasAny({u"angeles", u"inglewood", u"santa clara", u"francisco", u"seattle"}))
        return "America/Los_Angeles";
    if (cityHasAny({u"dallas", u"arlington", u"houston", u"kansas"}))
        return "America/Chicago";
    return "America/New_York";
}

QString MatchNormalizer::resolvedTeamName(const std::optional<QString>& explicitName, const APITeam* team,
    const std::optional<QString>& placeholder)
{
    if (explicitName && !explicitName->isEmpty())
        return *explicitName;
    if (team)
        return team->nameEn;
    if (placeholder && !placeholder->isEmpty())
        return *placeholder;
    return u"TBD"_s;
}

QString MatchNormalizer::code(const APITeam* team, const QString& fallbackName)
{
    if (team) {
        const QString fifaCode = team->fifaCode.trimmed();
        if (!fifaCode.isEmpty())
            return fifaCode.toUpper();
    }
    const QStringList words = wordsOf(fallbackName).mid(0, 3);
    if (words.size() >= 2) {
        QString initials;
        for (const QString& word : words)
            initials += graphemePrefix(word, 1).toUpper();
        return initials;
    }
    return graphemePrefix(fallbackName, 3).toUpper();
}

std::optional<qint64> MatchNormalizer::parsedScore(const QString& text, MatchStatus status)
{
    if (status == MatchStatus::scheduled || text.isEmpty())
        return std::nullopt;
    return parseWholeNumber(text);
}

std::optional<QString> MatchNormalizer::parseLiveClock(const QString& text, MatchStatus status)
{
    if (status != MatchStatus::inPlay)
        return std::nullopt;
    const QString trimmed = text.trimmed();
    // Text that is not valid UTF-16 holds no digits to read.
    if (!QStringView(trimmed).isValidUtf16())
        return std::nullopt;
    const std::optional<Span> minute = digitRun(trimmed, 0);
    if (!minute)
        return std::nullopt;
    QString clock = minute->in(trimmed).toString() + u"'"_s;
    // Added time: a plus sign among the non-digits before the next run of digits.
    const std::optional<Span> added = digitRun(trimmed, minute->end);
    if (added && Span {minute->end, added->begin}.in(trimmed).contains(u'+'))
        clock += u"+"_s + added->in(trimmed).toString() + u"'"_s;
    return clock;
}

std::optional<qint64> MatchNormalizer::parseMinute(const QString& text, MatchStatus status)
{
    if (status != MatchStatus::inPlay || !QStringView(text).isValidUtf16())
        return std::nullopt;
    const std::optional<Span> digits = digitRun(text, 0);
    if (!digits)
        return std::nullopt;
    return digitRunValue(digits->in(text));
}

QStringList MatchNormalizer::scorerList(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || isNullText(trimmed))
        return {};

    // Text that is not valid UTF-16 holds no quoted names.
    QStringList names;
    if (QStringView(trimmed).isValidUtf16()) {
        const QList<QStringView> quoted = quotedTexts(trimmed);
        names.reserve(quoted.size());
        for (const QStringView name : quoted)
            names.append(name.trimmed().toString());
    }
    if (!names.isEmpty())
        return names;

    QString bare = trimmed;
    for (const QChar mark : {u'{', u'}', u'[', u']', u'"', u'\\'})
        bare.remove(mark);
    for (const QString& piece : bare.split(u',', Qt::SkipEmptyParts)) {
        const QString name = piece.trimmed();
        if (!name.isEmpty() && !isNullText(name))
            names.append(name);
    }
    return names;
}

std::optional<QUrl> MatchNormalizer::flagURL(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() ? std::optional(url) : std::nullopt;
}
