#include "Core/State/DerivedData.h"

#include "Core/State/MatchOrdering.h"
#include "Core/State/PlainTextOrder.h"
#include "Core/Support/WCFormatters.h"
#include "Core/Support/WholeNumber.h"

#include <QHash>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace DerivedData {

namespace {

constexpr qsizetype maximumSearchResults = 20;

// The first table of `standings` with a row for the team, and that row.
std::optional<std::pair<GroupStanding, StandingRow>> tableOf(
    const QString& teamID, const QList<GroupStanding>& standings)
{
    for (const GroupStanding& table : standings) {
        const auto row = std::find_if(table.standings.cbegin(), table.standings.cend(),
            [&teamID](const StandingRow& entry) { return entry.teamID == teamID; });
        if (row != table.standings.cend())
            return std::pair(table, *row);
    }
    return std::nullopt;
}

QString searchable(const QString& text)
{
    return text.toLower().normalized(QString::NormalizationForm_C);
}

} // namespace

QList<Match> liveMatches(const QList<Match>& allMatches, const QSet<QString>& favoriteTeamIDs)
{
    QList<Match> live;
    std::copy_if(allMatches.cbegin(), allMatches.cend(), std::back_inserter(live),
        [](const Match& match) { return isLive(match.status); });
    return MatchOrdering::stableSorted(std::move(live), [&favoriteTeamIDs](const Match& a, const Match& b) {
        return MatchOrdering::prioritizedMatchSort(a, b, favoriteTeamIDs);
    });
}

QList<TeamSummary> favoriteTeams(const TeamsByID& teamsByID, const QSet<QString>& favoriteTeamIDs)
{
    QList<TeamSummary> summaries;
    summaries.reserve(favoriteTeamIDs.size());
    for (const QString& teamID : favoriteTeamIDs)
        summaries.append(teamSummary(teamsByID, teamID));
    PlainTextOrder::stableSortByName(summaries, [](const TeamSummary& summary) { return summary.name; });
    return summaries;
}

QSet<QDateTime> contestedKickoffs(const QList<Match>& allMatches)
{
    QHash<QDateTime, int> countByInstant;
    for (const Match& match : allMatches) {
        if (match.kickoffDate)
            ++countByInstant[*match.kickoffDate];
    }
    QSet<QDateTime> contested;
    for (auto entry = countByInstant.cbegin(); entry != countByInstant.cend(); ++entry) {
        if (entry.value() >= 2)
            contested.insert(entry.key());
    }
    return contested;
}

std::optional<Match> trayMatch(const QList<Match>& liveMatches, AppModel::TrayDisplayMode mode,
    const std::optional<QString>& pinnedLiveMatchID, qint64 liveRotationIndex)
{
    if (liveMatches.isEmpty())
        return std::nullopt;
    switch (mode) {
    case AppModel::TrayDisplayMode::automatic:
        break;
    case AppModel::TrayDisplayMode::pinned: {
        const auto pinned = std::find_if(liveMatches.cbegin(), liveMatches.cend(),
            [&](const Match& match) { return pinnedLiveMatchID && match.id == *pinnedLiveMatchID; });
        if (pinned != liveMatches.cend())
            return *pinned;
        break;
    }
    case AppModel::TrayDisplayMode::rotate: {
        const qint64 count = liveMatches.size();
        return liveMatches.at(((liveRotationIndex % count) + count) % count);
    }
    }
    return liveMatches.first();
}

QString dayKey(const Match& match, const QDateTime& now)
{
    return WCFormatters::dateKey().string(match.kickoffDate.value_or(now));
}

QList<Match> fixtureList(const QList<Match>& allMatches, const std::optional<QString>& selectedTeamFilterID,
    const QString& selectedDate, const QSet<QString>& favoriteTeamIDs, const QDateTime& now)
{
    QList<Match> kept;
    for (const Match& match : allMatches) {
        const bool keep = selectedTeamFilterID ? MatchOrdering::involvesTeam(match, *selectedTeamFilterID)
                                               : dayKey(match, now) == selectedDate;
        if (keep)
            kept.append(match);
    }
    return MatchOrdering::stableSorted(std::move(kept), [&favoriteTeamIDs](const Match& a, const Match& b) {
        return MatchOrdering::fixtureListSort(a, b, favoriteTeamIDs);
    });
}

TeamSummary teamSummary(const TeamsByID& teamsByID, const QString& teamID)
{
    const auto found = teamsByID.constFind(teamID);
    if (found == teamsByID.cend())
        return TeamSummary {teamID, u"Team "_s + teamID, QString(), std::nullopt};
    return TeamSummary {teamID, found->nameEn, found->fifaCode, MatchNormalizer::flagURL(found->flag)};
}

QList<TeamSearchResult> teamSearchResults(
    const QString& searchText, const TeamsByID& teamsByID, const QList<GroupStanding>& standings)
{
    const QString query = searchable(searchText.trimmed());
    if (query.isEmpty())
        return {};

    QList<APITeam> candidates;
    for (const APITeam& team : teamsByID) {
        if (searchable(team.nameEn).contains(query) || searchable(team.fifaCode).contains(query)
            || searchable(team.iso2).contains(query))
            candidates.append(team);
    }
    PlainTextOrder::stableSortByName(candidates, [](const APITeam& team) { return team.nameEn; });

    QList<TeamSearchResult> results;
    for (const APITeam& team : candidates.first(std::min(candidates.size(), maximumSearchResults))) {
        results.append(TeamSearchResult {team.id, team.nameEn, team.fifaCode,
            MatchNormalizer::flagURL(team.flag), groupLabel(team.id, standings, teamsByID)});
    }
    return results;
}

std::optional<QString> groupLabel(
    const QString& teamID, const QList<GroupStanding>& standings, const TeamsByID& teamsByID)
{
    const auto table = tableOf(teamID, standings);
    if (table && !table->first.group.isEmpty())
        return u"Group "_s + table->first.group;
    const auto team = teamsByID.constFind(teamID);
    if (team != teamsByID.cend() && !team->groups.isEmpty())
        return u"Group "_s + team->groups;
    return std::nullopt;
}

TeamDetailState teamDetailState(const QString& teamID, const TeamsByID& teamsByID,
    const QList<GroupStanding>& standings, const QList<Match>& allMatches)
{
    TeamDetailState state;
    state.id = teamID;
    state.summary = teamSummary(teamsByID, teamID);
    if (const auto table = tableOf(teamID, standings)) {
        state.standing = table->second;
        state.group = table->first.group;
        state.groupStanding = table->first;
    }

    QList<Match> played;
    std::copy_if(allMatches.cbegin(), allMatches.cend(), std::back_inserter(played),
        [&teamID](const Match& match) { return MatchOrdering::involvesTeam(match, teamID); });
    state.matches = MatchOrdering::stableSorted(std::move(played), MatchOrdering::sortMatchesByKickoff);

    const auto isFinished = [](const Match& match) { return match.status == MatchStatus::finished; };
    const auto next = std::find_if_not(state.matches.cbegin(), state.matches.cend(), isFinished);
    if (next != state.matches.cend())
        state.nextMatch = *next;
    const auto latest = std::find_if(state.matches.crbegin(), state.matches.crend(), isFinished);
    if (latest != state.matches.crend())
        state.latestResult = *latest;
    return state;
}

QList<Match> matches(
    const QString& stadiumID, const StadiumsByID& stadiumsByID, const QList<Match>& allMatches)
{
    const auto stadium = stadiumsByID.constFind(stadiumID);
    if (stadium == stadiumsByID.cend())
        return {};
    QList<Match> held;
    std::copy_if(allMatches.cbegin(), allMatches.cend(), std::back_inserter(held),
        [&stadium](const Match& match) { return match.stadium == stadium->nameEn; });
    return MatchOrdering::stableSorted(std::move(held), MatchOrdering::sortMatchesByKickoff);
}

QStringList dateStripKeys(const QDateTime& now)
{
    QStringList keys;
    for (int offset = -3; offset <= 10; ++offset) {
        const QDateTime day = now.addDays(offset);
        keys.append(WCFormatters::dateKey().string(day.isValid() ? day : now));
    }
    return keys;
}

QList<APITeam> allTeamsSorted(const TeamsByID& teamsByID)
{
    QList<APITeam> teams = teamsByID.values();
    PlainTextOrder::stableSortByName(teams, [](const APITeam& team) { return team.nameEn; });
    return teams;
}

QList<APIStadium> allStadiumsSorted(const StadiumsByID& stadiumsByID)
{
    QList<APIStadium> stadiums = stadiumsByID.values();
    const auto number = [](const APIStadium& stadium) { return parseWholeNumber(stadium.id).value_or(0); };
    std::stable_sort(stadiums.begin(), stadiums.end(),
        [&number](const APIStadium& a, const APIStadium& b) { return number(a) < number(b); });
    return stadiums;
}

} // namespace DerivedData
