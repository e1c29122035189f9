#pragma once

#include "Core/Models/Match.h"

#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>
#include <numeric>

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
    // The positions are sorted, then the matches move in place along the cycles of that order: a match
    // is a large record, and a second list of them would be fresh memory to fill.
    QList<qsizetype> order(matches.size()); // order[i]: the position whose match belongs at i
    std::iota(order.begin(), order.end(), 0);
    const QList<Match>& unsorted = matches;
    std::stable_sort(order.begin(), order.end(),
        [&unsorted, &less](qsizetype a, qsizetype b) { return less(unsorted[a], unsorted[b]); });
    for (qsizetype start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue; // in its place, or moved with an earlier cycle
        Match held = std::move(matches[start]);
        qsizetype at = start;
        while (order[at] != start) {
            const qsizetype from = order[at];
            matches[at] = std::move(matches[from]);
            order[at] = at;
            at = from;
        }
        matches[at] = std::move(held);
        order[at] = at;
    }
    return matches;
}

} // namespace MatchOrdering
