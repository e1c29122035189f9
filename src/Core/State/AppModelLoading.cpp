#include "Core/State/AppModel.h"

#include "Core/Networking/APIService.h"
#include "Core/State/MatchOrdering.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename Record> QHash<QString, Record> byIdentifier(const QList<Record>& records)
{
    QHash<QString, Record> map;
    for (const Record& record : records) {
        if (!map.contains(record.id)) // the first record of an identifier wins
            map.insert(record.id, record);
    }
    return map;
}

// A failed child delivered nothing, and an empty list counts as a failure: neither clears known data.
template <typename T> bool deliveredAny(const APIResult<QList<T>>& result)
{
    return result.hasValue() && !result.value().isEmpty();
}

} // namespace

template <typename T>
bool AppModel::applyDelivered(const APIResult<QList<T>>& result, void (AppModel::*apply)(const QList<T>&))
{
    if (!deliveredAny(result))
        return false;
    (this->*apply)(result.value());
    return true;
}

void AppModel::startPolling()
{
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(std::chrono::seconds(seconds(m_refreshInterval)));
    connect(timer.get(), &QTimer::timeout, this, &AppModel::refresh);
    m_pollingTimer = std::move(timer); // the old timer stops with its destruction
    m_pollingTimer->start();
}

void AppModel::refresh()
{
    // Queued on the model, so a model destroyed before the task runs never loads.
    QMetaObject::invokeMethod(
        this, [this] { fetchAll(); }, Qt::QueuedConnection);
}

QCoro::Task<> AppModel::fetchAll()
{
    if (m_isFetching)
        co_return;
    m_isFetching = true;
    publish(m_isLoading, true, &AppModel::isLoadingChanged);
    publish(m_errorMessage, std::nullopt, &AppModel::errorMessageChanged);

    // All four start now and run concurrently; they are taken up in this fixed order, because
    // normalising groups and games looks teams and stadiums up.
    auto teamsTask = fetchTeamsIfNeeded();
    auto stadiumsTask = fetchStadiumsIfNeeded();
    auto groupsTask = m_api.fetchGroups();
    auto gamesTask = m_api.fetchGames();

    // The model may go away while a child waits; what is left of the load then ends unseen.
    const QPointer<AppModel> alive(this);
    bool anythingApplied = false;

    const auto teams = co_await teamsTask;
    if (!alive)
        co_return;
    anythingApplied |= applyDelivered(teams, &AppModel::applyTeams);

    const auto stadiums = co_await stadiumsTask;
    if (!alive)
        co_return;
    anythingApplied |= applyDelivered(stadiums, &AppModel::applyStadiums);

    // Teams and stadiums stay as they are now until the load ends (one load runs at a time), so one
    // normaliser serves groups and games and works each team's flags out once.
    const MatchNormalizer normalizer(m_teamsByID, m_stadiumsByID);
    const auto groups = co_await groupsTask;
    if (!alive)
        co_return;
    if (deliveredAny(groups)) {
        applyGroups(groups.value(), normalizer);
        anythingApplied = true;
    }

    auto games = co_await gamesTask;
    if (!alive)
        co_return;
    const bool gamesDelivered = deliveredAny(games);
    if (gamesDelivered)
        applyMatches(std::move(games).value(), true, normalizer);
    finishLoad(gamesDelivered, anythingApplied);
}

void AppModel::finishLoad(bool gamesApplied, bool anythingApplied)
{
    if (m_trayDisplayMode == TrayDisplayMode::rotate)
        ++m_liveRotationIndex; // each load shows the next live match
    if (gamesApplied) {
        applySelectedDateFilter();
        rebuildGlobalCaches();
        publish(m_errorMessage, std::nullopt, &AppModel::errorMessageChanged);
        publish(m_lastUpdated, QDateTime::currentDateTime(), &AppModel::lastUpdatedChanged);
    } else {
        rebuildGlobalCaches();
        if (anythingApplied) {
            publish(m_errorMessage, std::nullopt, &AppModel::errorMessageChanged);
            publish(m_lastUpdated, QDateTime::currentDateTime(), &AppModel::lastUpdatedChanged);
        } else if (m_allMatches.isEmpty() && m_teamsByID.isEmpty()) {
            publish(
                m_errorMessage, u"Couldn't reach the World Cup service."_s, &AppModel::errorMessageChanged);
        }
    }
    publish(m_isLoading, false, &AppModel::isLoadingChanged);
    m_isFetching = false;
}

QCoro::Task<APIResult<QList<APITeam>>> AppModel::fetchTeamsIfNeeded()
{
    if (!m_teamsByID.isEmpty())
        co_return QList<APITeam>();
    co_return co_await m_api.fetchTeams();
}

QCoro::Task<APIResult<QList<APIStadium>>> AppModel::fetchStadiumsIfNeeded()
{
    if (!m_stadiumsByID.isEmpty())
        co_return QList<APIStadium>();
    co_return co_await m_api.fetchStadiums();
}

void AppModel::applyTeams(const QList<APITeam>& teams)
{
    if (teams.isEmpty())
        return;
    publish(m_teamsByID, byIdentifier(teams), &AppModel::teamsByIDChanged);
}

void AppModel::applyStadiums(const QList<APIStadium>& stadiums)
{
    if (stadiums.isEmpty())
        return;
    publish(m_stadiumsByID, byIdentifier(stadiums), &AppModel::stadiumsByIDChanged);
}

void AppModel::applyGroups(const QList<APIGroup>& groups, const MatchNormalizer& normalizer)
{
    if (groups.isEmpty())
        return;
    QList<GroupStanding> tables = normalizer.groupTables(groups);
    if (tables != m_standings)
        publish(m_standings, std::move(tables), &AppModel::standingsChanged);
}

void AppModel::applyMatches(QList<APIGame> games, bool fireEvents, const MatchNormalizer& normalizer)
{
    QList<Match> normalized;
    normalized.reserve(games.size());
    for (APIGame& game : games) {
        normalized.append(normalizer.normalizeMatch(game));
        game = APIGame(); // freed while its memory is still at hand, not in a second pass over the list
    }
    QList<Match> sorted
        = MatchOrdering::stableSorted(std::move(normalized), MatchOrdering::sortMatchesByKickoff);
    // The events of a load go out before its matches are published.
    if (fireEvents)
        processNotificationEvents(sorted);
    publish(m_allMatches, std::move(sorted), &AppModel::allMatchesChanged);
}

void AppModel::hydrateFromCache()
{
    QList<APIGame> games = m_api.cachedGames();
    const QList<APIGroup> groups = m_api.cachedGroups();
    const QList<APITeam> teams = m_api.cachedTeams();
    const QList<APIStadium> stadiums = m_api.cachedStadiums();
    if (games.isEmpty() && groups.isEmpty() && teams.isEmpty() && stadiums.isEmpty())
        return;

    applyTeams(teams);
    applyStadiums(stadiums);
    const MatchNormalizer normalizer(m_teamsByID, m_stadiumsByID);
    // Cached matches raise no events and leave the snapshots unseeded: the first live load only records.
    if (!games.isEmpty())
        applyMatches(std::move(games), false, normalizer);
    applyGroups(groups, normalizer);
    rebuildGlobalCaches();
    applySelectedDateFilter();
    if (const auto timestamp = m_api.cacheTimestamp())
        publish(m_lastUpdated, *timestamp, &AppModel::lastUpdatedChanged);
}

Match AppModel::normalizeMatch(const APIGame& game) const
{
    return MatchNormalizer(m_teamsByID, m_stadiumsByID).normalizeMatch(game);
}

GroupStanding AppModel::normalizeStanding(const APIGroup& group) const
{
    return MatchNormalizer(m_teamsByID, m_stadiumsByID).normalizeStanding(group);
}
