#include "sample-service/TournamentReplay.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

const char* stadiumZone(const QString& stadiumID)
{
    static const QHash<QString, const char*> zones = {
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
    return zones.value(stadiumID, nullptr);
}

QString text(const QJsonObject& object, QLatin1StringView key)
{
    return object.value(key).toString();
}

// A game went to extra time when a goal came after the 90th minute, or when a knockout game ended level
// (it was then decided on penalties, which the data cannot show).
bool wentToExtraTime(const QJsonObject& game, const QList<Goal>& goals)
{
    const bool lateGoal = std::any_of(goals.begin(), goals.end(), [](const Goal& goal) {
        const auto minute = MatchTimeline::parseMinute(goal.minute);
        return minute && minute->regular > 90;
    });
    const bool knockout = text(game, "type"_L1) != "group"_L1;
    return lateGoal || (knockout && text(game, "home_score"_L1) == text(game, "away_score"_L1));
}

// The scorer list in the stored text form: a compact JSON array, or "null" when nobody scored.
QString scorerText(const QStringList& names)
{
    if (names.isEmpty())
        return u"null"_s;
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(names)).toJson(QJsonDocument::Compact));
}

// The service's phase words: "notstarted" before kickoff, "HT" in a break, else the match minute.
QString elapsedText(const MatchTimeline::Moment& moment)
{
    switch (moment.phase) {
    case MatchTimeline::Phase::scheduled:
        return u"notstarted"_s;
    case MatchTimeline::Phase::halfTime:
        return u"HT"_s;
    case MatchTimeline::Phase::inPlay:
    case MatchTimeline::Phase::finished:
        break;
    }
    return moment.clock;
}

struct TableLine {
    int played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;
    int points() const { return 3 * won + drawn; }
    int goalDifference() const { return goalsFor - goalsAgainst; }

    void add(int scored, int conceded)
    {
        ++played;
        goalsFor += scored;
        goalsAgainst += conceded;
        (scored > conceded ? won : scored < conceded ? lost : drawn) += 1;
    }
};

std::optional<int> score(const QJsonObject& game, QLatin1StringView key)
{
    bool ok = false;
    const int value = text(game, key).toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

TournamentReplay::TournamentReplay(const TournamentData& data)
    : m_groups(data.groups)
{
    for (const QJsonValue& value : data.games) {
        const QJsonObject game = value.toObject();
        const QList<Goal> goals = data.goalsByGame.value(text(game, "id"_L1));
        m_fixtures.append({game, kickoff(text(game, "local_date"_L1), text(game, "stadium_id"_L1)),
            MatchTimeline(goals, wentToExtraTime(game, goals)), goals});
    }
}

std::optional<QDateTime> TournamentReplay::kickoff(const QString& localDate, const QString& stadiumID)
{
    // Date and time are read apart, so the host's own zone (and its clock changes) plays no part.
    const char* zone = stadiumZone(stadiumID);
    const QStringList parts = localDate.split(u' ');
    if (!zone || parts.size() != 2)
        return std::nullopt;
    const QDate date = QDate::fromString(parts[0], u"MM/dd/yyyy"_s);
    const QTime time = QTime::fromString(parts[1], u"HH:mm"_s);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone(zone)).toUTC();
}

QJsonArray TournamentReplay::gamesAt(const QDateTime& instant) const
{
    QJsonArray games;
    for (const Fixture& fixture : m_fixtures)
        games.append(gameAt(fixture, instant));
    return games;
}

QJsonObject TournamentReplay::gameAt(const Fixture& fixture, const QDateTime& instant) const
{
    if (!fixture.kickoff)
        return fixture.stored;
    const qint64 sinceKickoff = fixture.kickoff->msecsTo(instant);
    const MatchTimeline::Moment moment = fixture.timeline.momentAt(sinceKickoff);
    if (moment.phase == MatchTimeline::Phase::finished)
        return fixture.stored;

    QStringList scorers[2];
    for (const Goal& goal : fixture.goals) {
        if (fixture.timeline.goalTime(goal) <= sinceKickoff)
            scorers[goal.side == Goal::Side::home ? 0 : 1].append(goal.name);
    }
    QJsonObject game = fixture.stored;
    game["finished"_L1] = u"FALSE"_s;
    game["time_elapsed"_L1] = elapsedText(moment);
    game["home_score"_L1] = QString::number(scorers[0].size());
    game["away_score"_L1] = QString::number(scorers[1].size());
    game["home_scorers"_L1] = scorerText(scorers[0]);
    game["away_scorers"_L1] = scorerText(scorers[1]);
    return game;
}

bool TournamentReplay::isFinishedAt(const Fixture& fixture, const QDateTime& instant) const
{
    if (!fixture.kickoff)
        return text(fixture.stored, "finished"_L1).toUpper() == "TRUE"_L1;
    return fixture.kickoff->msecsTo(instant) >= fixture.timeline.lengthMs();
}

QJsonArray TournamentReplay::groupsAt(const QDateTime& instant) const
{
    QJsonArray groups;
    for (const QJsonValue& group : m_groups)
        groups.append(groupAt(group.toObject(), instant));
    return groups;
}

QJsonObject TournamentReplay::groupAt(const QJsonObject& storedGroup, const QDateTime& instant) const
{
    const QString letter = text(storedGroup, "group"_L1);
    const QJsonArray storedRows = storedGroup.value("teams"_L1).toArray();
    QHash<QString, TableLine> lines;
    for (const QJsonValue& row : storedRows)
        lines.insert(text(row.toObject(), "team_id"_L1), {});

    for (const Fixture& fixture : m_fixtures) {
        const QJsonObject& game = fixture.stored;
        const QString home = text(game, "home_team_id"_L1);
        const QString away = text(game, "away_team_id"_L1);
        const auto homeScore = score(game, "home_score"_L1);
        const auto awayScore = score(game, "away_score"_L1);
        if (text(game, "type"_L1) != "group"_L1 || text(game, "group"_L1) != letter || !lines.contains(home)
            || !lines.contains(away) || !homeScore || !awayScore || !isFinishedAt(fixture, instant))
            continue;
        lines[home].add(*homeScore, *awayScore);
        lines[away].add(*awayScore, *homeScore);
    }

    QList<QJsonObject> rows;
    for (const QJsonValue& value : storedRows) {
        QJsonObject row = value.toObject();
        const TableLine line = lines.value(text(row, "team_id"_L1));
        const std::pair<QLatin1StringView, int> fields[] = {
            {"mp"_L1, line.played},
            {"w"_L1, line.won},
            {"l"_L1, line.lost},
            {"d"_L1, line.drawn},
            {"pts"_L1, line.points()},
            {"gf"_L1, line.goalsFor},
            {"ga"_L1, line.goalsAgainst},
            {"gd"_L1, line.goalDifference()},
        };
        for (const auto& [key, number] : fields)
            row[key] = QString::number(number);
        rows.append(row);
    }
    // Points, then goal difference, then goals scored; the stored order settles the rest.
    std::stable_sort(rows.begin(), rows.end(), [&lines](const QJsonObject& a, const QJsonObject& b) {
        const TableLine left = lines.value(text(a, "team_id"_L1));
        const TableLine right = lines.value(text(b, "team_id"_L1));
        return std::tuple(left.points(), left.goalDifference(), left.goalsFor)
            > std::tuple(right.points(), right.goalDifference(), right.goalsFor);
    });

    QJsonObject group = storedGroup;
    QJsonArray table;
    for (const QJsonObject& row : rows)
        table.append(row);
    group["teams"_L1] = table;
    return group;
}
