#pragma once

#include "Core/Models/APIStadium.h"
#include "Core/Models/APITeam.h"
#include "Core/Models/GroupStanding.h"
#include "Core/Models/Match.h"
#include "Core/State/AppModel.h"
#include "Core/State/MatchNormalizer.h"
#include "Core/State/TeamDetailState.h"
#include "Core/State/TeamSearchResult.h"
#include "Core/State/TeamSummary.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What the panel and the status item show that is computed from the model's state. Pure functions of
// their inputs: missing data degrades to fixed texts or empty results, nothing fails.
namespace DerivedData {

// The live matches of `allMatches` in the status item's priority order.
QList<Match> liveMatches(const QList<Match>& allMatches, const QSet<QString>& favoriteTeamIDs);
// One summary per followed id, also for teams nobody knows, ordered by name.
QList<TeamSummary> favoriteTeams(const TeamsByID& teamsByID, const QSet<QString>& favoriteTeamIDs);
// Kickoff instants that two or more matches share, whatever their status.
QSet<QDateTime> contestedKickoffs(const QList<Match>& allMatches);
std::optional<Match> trayMatch(const QList<Match>& liveMatches, AppModel::TrayDisplayMode mode,
    const std::optional<QString>& pinnedLiveMatchID, qint64 liveRotationIndex);

// The day key of a match's kickoff in the user's zone; today's for a match without a kickoff.
QString dayKey(const Match& match, const QDateTime& now);
// A team's matches of every day when a team filter is set, else the matches of the selected day;
// in fixture-list order.
QList<Match> fixtureList(const QList<Match>& allMatches, const std::optional<QString>& selectedTeamFilterID,
    const QString& selectedDate, const QSet<QString>& favoriteTeamIDs, const QDateTime& now);

TeamSummary teamSummary(const TeamsByID& teamsByID, const QString& teamID);
// At most 20 teams whose name, code or country code holds the trimmed, lower-cased query.
QList<TeamSearchResult> teamSearchResults(
    const QString& searchText, const TeamsByID& teamsByID, const QList<GroupStanding>& standings);
std::optional<QString> groupLabel(
    const QString& teamID, const QList<GroupStanding>& standings, const TeamsByID& teamsByID);
TeamDetailState teamDetailState(const QString& teamID, const TeamsByID& teamsByID,
    const QList<GroupStanding>& standings, const QList<Match>& allMatches);
// The matches played at a stadium, found by its English name, in kickoff order.
QList<Match> matches(
    const QString& stadiumID, const StadiumsByID& stadiumsByID, const QList<Match>& allMatches);
// Fourteen consecutive day keys, from three days before `now` to ten days after.
QStringList dateStripKeys(const QDateTime& now);
QList<APITeam> allTeamsSorted(const TeamsByID& teamsByID);
QList<APIStadium> allStadiumsSorted(const StadiumsByID& stadiumsByID);

} // namespace DerivedData
