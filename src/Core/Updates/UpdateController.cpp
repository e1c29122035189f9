#include "Core/Updates/UpdateController.h"

#include "Platform/SelfUpdate/SelfUpdater.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr auto upToDateReset = 2200ms;
constexpr auto errorReset = 4000ms;

} // namespace

UpdateController::UpdateController(QObject* parent)
    : UpdateController(SelfUpdateConfiguration::forMainBundle(), parent)
{
}

UpdateController::UpdateController(SelfUpdateConfiguration configuration, QObject* parent)
    : QObject(parent)
{
    // A bundle without a feed is one that does not update itself; any other failure is a fault of the bundle.
    const bool withoutFeed = configuration.feedUrl.isEmpty();
    auto updater = std::make_unique<SelfUpdater>(std::move(configuration), *this);
    if (const auto error = updater->start()) {
        // Plain text: the description may hold anything, so it is never a format.
        (withoutFeed ? qInfo() : qWarning()).noquote()
            << u"SelfUpdater failed to start: "_s + error->description;
        return;
    }
    m_updater = std::move(updater);
}

UpdateController::~UpdateController() = default;

void UpdateController::primaryAction()
{
    UpdateChoiceReply reply;
    if (m_phase.is(UpdatePhase::Kind::available))
        reply = std::exchange(m_updateReply, {});
    else if (m_phase.is(UpdatePhase::Kind::readyToRelaunch))
        reply = std::exchange(m_installReply, {});
    reply(UpdateChoice::install);
}

void UpdateController::dismiss()
{
    if (m_phase.is(UpdatePhase::Kind::available))
        std::exchange(m_updateReply, {})(UpdateChoice::dismiss);
    setUserInitiated(false);
    setPhase(UpdatePhase::idle());
}

QString UpdateController::statusTitle() const
{
    switch (m_phase.kind()) {
    case UpdatePhase::Kind::available:
        return u"Update available"_s;
    case UpdatePhase::Kind::downloading:
        return u"Downloading update…"_s;
    case UpdatePhase::Kind::error:
        return u"Update failed"_s;
    case UpdatePhase::Kind::idle:
        return QString();
    case UpdatePhase::Kind::checking:
        return u"Checking for updates…"_s;
    case UpdatePhase::Kind::readyToRelaunch:
        return u"Update ready"_s;
    case UpdatePhase::Kind::installing:
        return u"Installing…"_s;
    case UpdatePhase::Kind::upToDate:
        return u"You're up to date"_s;
    }
    return QString();
}

std::optional<QString> UpdateController::statusSubtitle() const
{
    switch (m_phase.kind()) {
    case UpdatePhase::Kind::available:
        return u"Brantolle "_s + m_phase.text() + u" is ready to install."_s;
    case UpdatePhase::Kind::error:
        return m_phase.text();
    case UpdatePhase::Kind::readyToRelaunch:
        return u"Relaunch to finish updating."_s;
    case UpdatePhase::Kind::upToDate:
        return u"You have the latest version."_s;
    default:
        return std::nullopt;
    }
}

QString UpdateController::iconName() const
{
    switch (m_phase.kind()) {
    case UpdatePhase::Kind::available:
    case UpdatePhase::Kind::readyToRelaunch:
        return u"arrow.down.circle.fill"_s;
    case UpdatePhase::Kind::error:
        return u"exclamationmark.triangle.fill"_s;
    case UpdatePhase::Kind::upToDate:
        return u"checkmark.circle.fill"_s;
    default:
        return u"arrow.triangle.2.circlepath"_s;
    }
}

std::optional<QString> UpdateController::secondaryTitle() const
{
    switch (m_phase.kind()) {
    case UpdatePhase::Kind::available:
        return u"Later"_s;
    case UpdatePhase::Kind::error:
        return u"Dismiss"_s;
    case UpdatePhase::Kind::upToDate:
        return u"Done"_s;
    default:
        return std::nullopt;
    }
}

void UpdateController::permissionRequested(UpdatePermissionReply reply)
{
    reply(UpdatePermissionResponse {.automaticChecks = true, .sendSystemProfile = false});
}

void UpdateController::userCheckStarted(UpdateCancellation)
{
    setUserInitiated(true);
    setPhase(UpdatePhase::checking());
}

void UpdateController::updateFound(
    const UpdateItem& item, const UpdateUserState& state, UpdateChoiceReply reply)
{
    setUserInitiated(state.userInitiated);
    m_updateReply = std::move(reply);
    setPhase(UpdatePhase::available(item.displayVersion));
}

void UpdateController::releaseNotesDownloaded(const QByteArray&) { }

void UpdateController::releaseNotesFailed(const UpdateError&) { }

void UpdateController::updateNotFound(const UpdateError&, UpdateAcknowledgement acknowledge)
{
    setPhase(UpdatePhase::upToDate());
    QTimer::singleShot(upToDateReset, Qt::PreciseTimer, this, [this, acknowledge] {
        if (m_phase.is(UpdatePhase::Kind::upToDate)) {
            setUserInitiated(false);
            setPhase(UpdatePhase::idle());
        }
        acknowledge();
    });
}

void UpdateController::updaterError(const UpdateError& error, UpdateAcknowledgement acknowledge)
{
    const UpdatePhase shown = UpdatePhase::error(error.description);
    setPhase(shown);
    QTimer::singleShot(errorReset, Qt::PreciseTimer, this, [this, shown, acknowledge] {
        if (m_phase == shown) {
            setUserInitiated(false);
            setPhase(UpdatePhase::idle());
        }
        acknowledge();
    });
}

void UpdateController::downloadStarted(UpdateCancellation)
{
    m_expectedLength = 0;
    m_receivedLength = 0;
    setPhase(UpdatePhase::downloading(UpdatePhase::indeterminateProgress));
}

void UpdateController::expectedContentLength(quint64 bytes)
{
    m_expectedLength = bytes;
}

void UpdateController::dataReceived(quint64 bytes)
{
    m_receivedLength += bytes;
    const double progress = m_expectedLength > 0
        ? std::min(double(m_receivedLength) / double(m_expectedLength), 1.0)
        : UpdatePhase::indeterminateProgress;
    setPhase(UpdatePhase::downloading(progress));
}

void UpdateController::extractionStarted()
{
    setPhase(UpdatePhase::downloading(UpdatePhase::indeterminateProgress));
}

void UpdateController::extractionProgress(double fraction)
{
    setPhase(UpdatePhase::downloading(fraction));
}

void UpdateController::readyToInstall(UpdateChoiceReply reply)
{
    m_installReply = std::move(reply);
    setPhase(UpdatePhase::readyToRelaunch());
}

void UpdateController::installing(bool, UpdateCancellation)
{
    setPhase(UpdatePhase::installing());
}

void UpdateController::installedAndRelaunched(bool, UpdateAcknowledgement acknowledge)
{
    acknowledge();
}

void UpdateController::updateInFocus() { }

void UpdateController::dismissInstallation()
{
    setUserInitiated(false);
    setPhase(UpdatePhase::idle());
}

void UpdateController::setPhase(const UpdatePhase& phase)
{
    m_phase = phase;
    emit phaseChanged();
}

void UpdateController::setUserInitiated(bool value)
{
    m_isUserInitiated = value;
    emit isUserInitiatedChanged();
}
