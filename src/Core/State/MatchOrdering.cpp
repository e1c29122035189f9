#include "Core/State/MatchOrdering.h"

namespace MatchOrdering {

namespace {

// -1 when only a passes the test, 1 when only b does, 0 when both or neither.
int exactlyOne(bool a, bool b)
{
    return a == b ? 0 : (a ? -1 : 1);
}

} // namespace

bool sortMatchesByKickoff(const Match& a, const Match& b)
{
    if (a.kickoffDate && b.kickoffDate)
        return *a.kickoffDate < *b.kickoffDate;
    if (a.kickoffDate || b.kickoffDate)
        return a.kickoffDate.has_value();
    return a.matchNumber < b.matchNumber;
}

bool involvesTeam(const Match& match, const QString& teamID)
{
    return match.homeTeamID == teamID || match.awayTeamID == teamID;
}

bool involvesAnyTeam(const Match& match, const QSet<QString>& teamIDs)
{
    return teamIDs.contains(match.homeTeamID) || teamIDs.contains(match.awayTeamID);
}

bool prioritizedMatchSort(const Match& a, const Match& b, const QSet<QString>& favoriteTeamIDs)
{
    if (const int followed
        = exactlyOne(involvesAnyTeam(a, favoriteTeamIDs), involvesAnyTeam(b, favoriteTeamIDs)))
        return followed < 0;
    if (const int live = exactlyOne(isLive(a.status), isLive(b.status)))
        return live < 0;
    return sortMatchesByKickoff(a, b);
}

bool fixtureListSort(const Match& a, const Match& b, const QSet<QString>& favoriteTeamIDs)
{
    if (const int live = exactlyOne(isLive(a.status), isLive(b.status)))
        return live < 0;
    if (const int followed
        = exactlyOne(involvesAnyTeam(a, favoriteTeamIDs), involvesAnyTeam(b, favoriteTeamIDs)))
        return followed < 0;
    return sortMatchesByKickoff(a, b);
}

} // namespace MatchOrdering
