#include "Core/State/AppModel.h"

#include "Core/Notifications/NotificationManager.h"
#include "Core/State/MatchOrdering.h"
#include "Platform/NotificationCenter.h"

#include <QTimer>
#include <QUuid>

#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::chrono::milliseconds bannerLife {4500};

QString uuidText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

qint64 goals(const std::optional<qint64>& home, const std::optional<qint64>& away)
{
    return home.value_or(0) + away.value_or(0);
}

QString title(BannerState::Kind kind)
{
    switch (kind) {
    case BannerState::Kind::kickoff:
        return u"Kick-off"_s;
    case BannerState::Kind::goal:
        return u"Goal!"_s;
    case BannerState::Kind::fullTime:
        return u"Full-time"_s;
    }
    Q_UNREACHABLE();
    return {};
}

QString body(BannerState::Kind kind, const Match& match)
{
    if (kind == BannerState::Kind::kickoff)
        return match.homeTeam + u" vs "_s + match.awayTeam + u" is underway."_s;
    return match.homeTeam + u" "_s + match.scorelineDisplay() + u" "_s + match.awayTeam;
}

} // namespace

void AppModel::processNotificationEvents(const QList<Match>& matches)
{
    if (m_notificationsEnabled && m_hasSeededSnapshots && !matches.isEmpty()) {
        for (const Match& match : matches) {
            if (!MatchOrdering::involvesAnyTeam(match, m_favoriteTeamIDs))
                continue;
            const auto seen = m_matchSnapshots.constFind(match.id);
            if (seen == m_matchSnapshots.cend())
                continue; // first seen in this load
            const MatchSnapshot& before = seen.value();
            const bool live = isLive(match.status);
            if (m_notifyMatchStart && before.status == MatchStatus::scheduled && live)
                emitEvent(BannerState::Kind::kickoff, match);
            if (m_notifyGoals && live
                && goals(match.homeScore, match.awayScore) > goals(before.home, before.away))
                emitEvent(BannerState::Kind::goal, match);
            if (m_notifyFullTime && before.status != MatchStatus::finished
                && match.status == MatchStatus::finished)
                emitEvent(BannerState::Kind::fullTime, match);
        }
    }
    // Renewed also while notifications are off, so turning them on raises no backlog.
    rebuildSnapshots(matches);
}

void AppModel::rebuildSnapshots(const QList<Match>& matches)
{
    QHash<QString, MatchSnapshot> snapshots;
    for (const Match& match : matches)
        snapshots.insert(match.id, MatchSnapshot {match.status, match.homeScore, match.awayScore});
    m_matchSnapshots = std::move(snapshots);
    m_hasSeededSnapshots = true;
}

void AppModel::emitEvent(BannerState::Kind kind, const Match& match)
{
    const QString eventTitle = title(kind);
    const QString eventBody = body(kind, match);
    m_notifier->center().add(NotificationManager::identifier(match.id, eventTitle), eventTitle, eventBody);
    if (m_inAppBanners)
        presentBanner(BannerState {uuidText(), eventTitle, eventBody, kind});
}

void AppModel::presentBanner(const BannerState& banner)
{
    // The new banner is set before the old task goes, so a cancelled task never clears it.
    setActiveBanner(banner, BannerTransition::arrival);
    auto task = std::make_unique<QTimer>();
    task->setSingleShot(true);
    task->setTimerType(Qt::PreciseTimer);
    task->setInterval(bannerLife);
    connect(task.get(), &QTimer::timeout, this, [this, id = banner.id] {
        if (m_activeBanner && m_activeBanner->id == id)
            setActiveBanner(std::nullopt, BannerTransition::expiry);
    });
    cancelBannerTask();
    m_bannerTask = std::move(task);
    m_bannerTask->start();
}

void AppModel::dismissBanner()
{
    cancelBannerTask();
    setActiveBanner(std::nullopt, BannerTransition::dismissal);
}

void AppModel::cancelBannerTask()
{
    // A cancelled wait would find another banner or none and change nothing, so it just stops. The
    // timer may be the one whose timeout is being delivered, hence the deferred deletion.
    if (QTimer* task = m_bannerTask.release()) {
        task->stop();
        task->deleteLater();
    }
}

void AppModel::setActiveBanner(std::optional<BannerState> banner, BannerTransition transition)
{
    m_activeBannerTransition = transition;
    publish(m_activeBanner, std::move(banner), &AppModel::activeBannerChanged);
}
