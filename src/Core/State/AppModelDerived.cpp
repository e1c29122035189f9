#include "Core/State/AppModel.h"

#include "Core/State/DerivedData.h"
#include "Core/State/MatchOrdering.h"

void AppModel::rebuildGlobalCaches()
{
    m_liveMatchesCache = DerivedData::liveMatches(m_allMatches, m_favoriteTeamIDs);
    m_favoriteTeamsCache = DerivedData::favoriteTeams(m_teamsByID, m_favoriteTeamIDs);
    m_contestedKickoffsCache = DerivedData::contestedKickoffs(m_allMatches);
    // Assigned on every rebuild, also unchanged, so the status item is rewritten each time.
    const std::optional<Match> shown = trayMatch(m_liveMatchesCache);
    publish(m_trayTitle, shown ? std::optional(shown->trayMenuBarTitle()) : std::nullopt,
        &AppModel::trayTitleChanged);
    // The caches announce nothing themselves; this is what the views re-read them on.
    emit derivedDataRebuilt();
}

void AppModel::applySelectedDateFilter()
{
    QList<Match> listed = DerivedData::fixtureList(m_allMatches, m_selectedTeamFilterID, m_selectedDate,
        m_favoriteTeamIDs, QDateTime::currentDateTime());
    if (listed != m_matches)
        publish(m_matches, std::move(listed), &AppModel::matchesChanged);
}

bool AppModel::prioritizedMatchSort(const Match& a, const Match& b) const
{
    return MatchOrdering::prioritizedMatchSort(a, b, m_favoriteTeamIDs);
}

bool AppModel::fixtureListSort(const Match& a, const Match& b) const
{
    return MatchOrdering::fixtureListSort(a, b, m_favoriteTeamIDs);
}

bool AppModel::sortMatchesByKickoff(const Match& a, const Match& b)
{
    return MatchOrdering::sortMatchesByKickoff(a, b);
}

std::optional<Match> AppModel::trayMatch(const QList<Match>& liveMatches) const
{
    return DerivedData::trayMatch(liveMatches, m_trayDisplayMode, m_pinnedLiveMatchID, m_liveRotationIndex);
}

bool AppModel::isConcurrentMatch(const Match& match) const
{
    return match.status != MatchStatus::finished && match.kickoffDate
        && m_contestedKickoffsCache.contains(*match.kickoffDate);
}

TeamSummary AppModel::teamSummary(const QString& teamID) const
{
    return DerivedData::teamSummary(m_teamsByID, teamID);
}

QList<TeamSearchResult> AppModel::teamSearchResults() const
{
    return DerivedData::teamSearchResults(m_teamSearchText, m_teamsByID, m_standings);
}

std::optional<QString> AppModel::groupLabel(const QString& teamID) const
{
    return DerivedData::groupLabel(teamID, m_standings, m_teamsByID);
}

TeamDetailState AppModel::teamDetailState(const QString& teamID) const
{
    return DerivedData::teamDetailState(teamID, m_teamsByID, m_standings, m_allMatches);
}

QList<Match> AppModel::matches(const QString& stadiumID) const
{
    return DerivedData::matches(stadiumID, m_stadiumsByID, m_allMatches);
}

QStringList AppModel::dateStripKeys() const
{
    return DerivedData::dateStripKeys(QDateTime::currentDateTime());
}

QList<APITeam> AppModel::allTeamsSorted() const
{
    return DerivedData::allTeamsSorted(m_teamsByID);
}

QList<APIStadium> AppModel::allStadiumsSorted() const
{
    return DerivedData::allStadiumsSorted(m_stadiumsByID);
}
