#pragma once

#include "Core/Models/Match.h"

#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>

// The three orderings of matches; each says whether a goes before b and is used with a stable sort,
// so matches it puts level keep their input order.
namespace MatchOrdering {

// Dated matches by instant, then undated ones by match number.
bool sortMatchesByKickoff(const Match& a, const Match& b);
// The status item's order: followed teams first, then live matches, then kickoff.
bool prioritizedMatchSort(const Match& a, const Match& b, const QSet<QString>& favoriteTeamIDs);
// The fixture list's order: live matches first, then followed teams, then kickoff.
bool fixtureListSort(const Match& a, const Match& b, const QSet<QString>& favoriteTeamIDs);

bool involvesTeam(const Match& match, const QString& teamID);
bool involvesAnyTeam(const Match& match, const QSet<QString>& teamIDs);

template <typename Less> QList<Match> stableSorted(QList<Match> matches, Less less)
{
    std::stable_sort(matches.begin(), matches.end(), less);
    return matches;
}

} // namespace MatchOrdering
