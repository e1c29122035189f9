#include "Core/State/AppModel.h"

#include "Core/State/PlainTextOrder.h"
#include "Core/State/SettingsKeys.h"
#include "Platform/UserDefaults.h"

#include <QTimer>

#include <chrono>

namespace {

// How long a closed page keeps sliding out.
constexpr std::chrono::milliseconds slideOutDuration {550};

} // namespace

void AppModel::open(const PanelRoute& route)
{
    publish(m_poppingRoute, std::nullopt, &AppModel::poppingRouteChanged);
    QList<PanelRoute> stack = m_detailStack;
    stack.append(route);
    publish(m_detailStack, std::move(stack), &AppModel::detailStackChanged);
}

void AppModel::back()
{
    if (m_detailStack.isEmpty())
        return;
    const PanelRoute closed = m_detailStack.last();
    publish(m_poppingRoute, closed, &AppModel::poppingRouteChanged);
    QList<PanelRoute> stack = m_detailStack;
    stack.removeLast();
    publish(m_detailStack, std::move(stack), &AppModel::detailStackChanged);
    // Ends the slide-out unless another page's opening or closing took the marker over meanwhile.
    QTimer::singleShot(slideOutDuration, this, [this, closed] {
        if (m_poppingRoute == closed)
            publish(m_poppingRoute, std::nullopt, &AppModel::poppingRouteChanged);
    });
}

void AppModel::toggleFavorite(const QString& teamID)
{
    QSet<QString> favorites = m_favoriteTeamIDs;
    if (!favorites.remove(teamID))
        favorites.insert(teamID);
    publish(m_favoriteTeamIDs, std::move(favorites), &AppModel::favoriteTeamIDsChanged);

    QStringList stored(m_favoriteTeamIDs.cbegin(), m_favoriteTeamIDs.cend());
    std::sort(stored.begin(), stored.end(), PlainTextOrder::less);
    m_defaults.set(SettingsKeys::favoriteTeamIDs, stored);
    rebuildGlobalCaches();
    applySelectedDateFilter();
}

void AppModel::togglePinnedMatch(const QString& matchID)
{
    if (m_pinnedLiveMatchID == matchID) {
        publish(m_pinnedLiveMatchID, std::nullopt, &AppModel::pinnedLiveMatchIDChanged);
        m_defaults.remove(SettingsKeys::pinnedLiveMatchID);
        rebuildGlobalCaches();
        // Leaving the pinned mode without a pin; auto and rotate stay as they are.
        if (m_trayDisplayMode == TrayDisplayMode::pinned) {
            publish(m_trayDisplayMode, TrayDisplayMode::automatic, &AppModel::trayDisplayModeChanged);
            m_defaults.set(SettingsKeys::trayDisplayMode, text(TrayDisplayMode::automatic));
            rebuildGlobalCaches();
        }
        return;
    }
    publish(m_pinnedLiveMatchID, matchID, &AppModel::pinnedLiveMatchIDChanged);
    m_defaults.set(SettingsKeys::pinnedLiveMatchID, matchID);
    rebuildGlobalCaches();
    publish(m_trayDisplayMode, TrayDisplayMode::pinned, &AppModel::trayDisplayModeChanged);
    m_defaults.set(SettingsKeys::trayDisplayMode, text(TrayDisplayMode::pinned));
    rebuildGlobalCaches();
}

void AppModel::updateTrayDisplayMode(TrayDisplayMode mode)
{
    // Written and rebuilt also when unchanged; the pin is kept for a later return to the pinned mode.
    publish(m_trayDisplayMode, mode, &AppModel::trayDisplayModeChanged);
    m_defaults.set(SettingsKeys::trayDisplayMode, text(mode));
    rebuildGlobalCaches();
}

void AppModel::updateRefreshInterval(RefreshInterval interval)
{
    if (interval == m_refreshInterval)
        return;
    publish(m_refreshInterval, interval, &AppModel::refreshIntervalChanged);
    m_defaults.set(SettingsKeys::refreshIntervalSeconds, seconds(interval));
    startPolling();
}
