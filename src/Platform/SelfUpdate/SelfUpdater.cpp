/*
 * Runs the checking half of the updater as a state machine: m_stage says what the flow is waiting
 * for, and m_session numbers the flow so that late answers to an earlier one are ignored. The
 * timer or the user starts check(), whose feed goes through onFeed() to an offer, an
 * acknowledgement or a silent end; choosing to install leads on to download(). Driver answers
 * return through respond() and later(). endSession() stops a flow's transfers and worker and
 * deletes its folders. start() must succeed first, since it fills in the feed address, key,
 * version and installation.
 */
#include "Platform/SelfUpdate/SelfUpdater.h"

#include "Platform/SelfUpdate/UpdateAddress.h"
#include "Platform/SelfUpdate/UpdateFeed.h"
#include "Platform/SelfUpdate/UpdateSignature.h"
#include "Platform/SelfUpdate/UpdateTransfer.h"

#include <QBuffer>
#include <QDir>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 maximumFeedBytes = 1024 * 1024;
constexpr qint64 maximumNotesBytes = 1024 * 1024;

} // namespace

SelfUpdater::SelfUpdater(SelfUpdateConfiguration configuration, UpdateUserDriver& driver, QObject* parent)
    : QObject(parent)
    , m_configuration(std::move(configuration))
    , m_driver(driver)
{
    m_schedule.setSingleShot(false);
    connect(&m_schedule, &QTimer::timeout, this, &SelfUpdater::onScheduledCheck);
    connect(&m_extraction, &QFutureWatcher<std::optional<UpdateError>>::progressValueChanged, this,
        [this](int value) {
            // Progress may still be delivered after the flow has moved on, so it is passed on only
            // in this stage. A value of 250 out of 1000 steps becomes 0.25.
            if (m_stage == Stage::extracting)
                m_driver.extractionProgress(std::clamp(double(value) / extractionSteps, 0.0, 1.0));
        });
    connect(&m_extraction, &QFutureWatcher<std::optional<UpdateError>>::finished, this,
        &SelfUpdater::onExtractionFinished);
}

SelfUpdater::~SelfUpdater()
{
    // Ends the coroutines and the worker while the members they use still exist.
    endSession();
}

std::optional<UpdateError> SelfUpdater::start()
{
    // A second call is a harmless success. After a failed call m_started is still false, so
    // start() can be tried again.
    if (m_started)
        return std::nullopt;
    if (auto error = readConfiguration())
        return error;
    m_started = true;
    m_installation->removeLeftovers();
    // Deletes the whole folder with whatever earlier runs left in it; readConfiguration() has
    // already ruled out a relative path and the root.
    QDir(m_configuration.stagingPath).removeRecursively();

    const QPointer<SelfUpdater> self(this);
    // The driver may keep the reply for long, so it holds a QPointer and does nothing once the
    // updater is gone.
    UpdatePermissionReply reply([self](const UpdatePermissionResponse& response) {
        if (self)
            QMetaObject::invokeMethod(
                self, [self, response] { self->onPermission(response); }, Qt::QueuedConnection);
    });
    // Queued, so start() has returned to its caller before the driver is asked.
    QMetaObject::invokeMethod(
        this, [this, reply] { m_driver.permissionRequested(reply); }, Qt::QueuedConnection);
    return std::nullopt;
}

std::optional<UpdateError> SelfUpdater::readConfiguration()
{
    if (m_configuration.feedUrl.isEmpty())
        return UpdateError {u"No update feed is configured in the bundle info."_s};
    // Strict parsing leaves a malformed address invalid instead of repairing it, and isAllowed()
    // then refuses it.
    m_feedUrl = QUrl(m_configuration.feedUrl, QUrl::StrictMode);
    if (!UpdateAddress::isAllowed(m_feedUrl))
        return UpdateError {
            u"The update feed address %1 is not secure: it must be https."_s.arg(m_configuration.feedUrl)};
    const auto key = UpdateSignature::decodePublicKey(m_configuration.publicKey);
    if (!key)
        return UpdateError {u"The bundle info holds no valid update public key."_s};
    m_publicKey = *key;
    const auto version = UpdateVersion::parse(m_configuration.runningVersion);
    if (!version)
        return UpdateError {u"The running version \"%1\" is not a version the updater can compare."_s.arg(
            m_configuration.runningVersion)};
    m_runningVersion = *version;
    // The folder is emptied at every start, so it must be a real one of its own.
    if (!QDir::isAbsolutePath(m_configuration.stagingPath) || QDir(m_configuration.stagingPath).isRoot())
        return UpdateError {u"The updater has no folder for its downloads."_s};
    UpdateInstallation installation(
        m_configuration.bundlePath, m_configuration.executableName, m_configuration.autostartEntryPath);
    if (auto problem = installation.checkUpdatable())
        return problem;
    // Set only after every check has passed, so m_started implies that m_installation holds a
    // value.
    m_installation = installation;
    return std::nullopt;
}

void SelfUpdater::onPermission(const UpdatePermissionResponse& response)
{
    if (!response.automaticChecks) {
        m_schedule.stop();
        return;
    }
    // A repeated yes leaves a running timer alone; restarting it would bring back the short first
    // delay.
    if (!m_schedule.isActive())
        m_schedule.start(m_configuration.firstCheckDelay);
}

void SelfUpdater::onScheduledCheck()
{
    // The first timeout comes after firstCheckDelay, and this switches the repeating timer to the
    // long interval: with the defaults, checks fall 10 seconds after permission and then every 24
    // hours. A timeout during another flow is skipped, not made up for.
    m_schedule.setInterval(m_configuration.checkInterval);
    if (m_stage == Stage::idle)
        check(false);
}

bool SelfUpdater::canCheckForUpdates() const
{
    return m_started && m_stage == Stage::idle;
}

void SelfUpdater::checkForUpdates()
{
    if (!m_started)
        return;
    if (m_stage == Stage::offered || m_stage == Stage::staged)
        m_driver.updateInFocus();
    else if (m_stage == Stage::idle)
        check(true);
}

QCoro::Task<std::optional<SelfUpdater::Document>> SelfUpdater::fetchDocument(
    QUrl url, qint64 maximumBytes, UpdateTransfer*& running)
{
    // Taken before the first suspension, so it names the flow that asked. Comparing it after the
    // wait shows whether that flow has ended.
    const quint64 session = m_session;
    Document document;
    QBuffer sink(&document.bytes);
    sink.open(QIODevice::WriteOnly);
    UpdateTransfer transfer(
        m_network, url, sink, UpdateTransfer::Limit {maximumBytes, false}, m_configuration.transferLimits);
    // The transfer lives in this coroutine's frame, so the pointer is good only until the
    // coroutine goes on. It lets endSession() abort the transfer.
    running = &transfer;
    document.error = co_await transfer.finished();
    // endSession() has already cleared `running` in this case, so it is left alone.
    if (!isCurrent(session))
        co_return std::nullopt;
    running = nullptr;
    co_return document;
}

QCoro::Task<> SelfUpdater::check(bool userInitiated)
{
    // Must come before fetchDocument(), which remembers the number; a later increment would make
    // the feed look outdated on arrival.
    ++m_session;
    m_stage = Stage::checking;
    m_userInitiated = userInitiated;
    // Under way before the driver hears of the check.
    QCoro::Task<std::optional<Document>> feed = fetchDocument(m_feedUrl, maximumFeedBytes, m_transfer);
    if (userInitiated)
        m_driver.userCheckStarted(respond<>([this] { cancelSession(); }));
    // Empty when the check was cancelled meanwhile; the flow is then already cleaned up.
    if (const std::optional<Document> fetched = co_await feed)
        onFeed(*fetched);
}

void SelfUpdater::onFeed(const Document& feed)
{
    // A check the program started on its own stays silent unless it finds something.
    if (feed.error) {
        if (m_userInitiated)
            fail(*feed.error);
        else
            endSession();
        return;
    }
    const auto items = UpdateFeed::readItems(feed.bytes, m_feedUrl);
    if (!items) {
        if (m_userInitiated)
            fail({u"The update feed could not be read."_s});
        else
            endSession();
        return;
    }
    if (const auto newest = UpdateFeed::newestAbove(*items, m_runningVersion)) {
        offer(*newest);
        return;
    }
    if (!m_userInitiated) {
        endSession();
        return;
    }
    // The session stays open until the user has seen the message, which keeps the response
    // current. Both ways the response can end lead to acknowledged(), which returns the updater to
    // idle.
    m_stage = Stage::acknowledging;
    const auto done = [this] { acknowledged(); };
    m_driver.updateNotFound(
        {u"Brantolle %1 is the newest version."_s.arg(m_runningVersion.text())}, respond<>(done, done));
}

void SelfUpdater::offer(const UpdateItem& item)
{
    // Kept for the whole flow: download(), the signature check and the install read it later.
    m_item = item;
    m_stage = Stage::offered;
    m_driver.updateFound(item, {m_userInitiated},
        respond<UpdateChoice>([this](UpdateChoice choice) { onUpdateChoice(choice); },
            [this] { onUpdateChoice(UpdateChoice::dismiss); }));
    if (!item.releaseNotesUrl.isEmpty())
        fetchReleaseNotes(item.releaseNotesUrl);
}

// Takes the address by value because the coroutine outlives the caller's item. A failure here is
// only reported and doesn't end the offer. Downloading the update keeps the same session, so notes
// may still arrive during it, which is why they have a transfer pointer of their own.
QCoro::Task<> SelfUpdater::fetchReleaseNotes(QUrl url)
{
    if (!UpdateAddress::isAllowed(url)) {
        m_driver.releaseNotesFailed({u"The release notes address is not secure."_s});
        co_return;
    }
    const std::optional<Document> notes = co_await fetchDocument(url, maximumNotesBytes, m_notesTransfer);
    if (!notes)
        co_return;
    if (notes->error)
        m_driver.releaseNotesFailed(*notes->error);
    else
        m_driver.releaseNotesDownloaded(notes->bytes);
}

void SelfUpdater::onUpdateChoice(UpdateChoice choice)
{
    // The session number doesn't change between offer and download, so this stage check is what
    // makes a second answer do nothing.
    if (m_stage != Stage::offered)
        return;
    if (choice == UpdateChoice::install)
        download();
    else
        dismissSession();
}

void SelfUpdater::later(quint64 session, std::function<void()> work)
{
    QMetaObject::invokeMethod(
        this,
        [this, session, work = std::move(work)] {
            // Compared when the work runs, not when it is queued: an answer queued in session 4 is
            // dropped if session 5 has begun by then.
            if (m_session == session)
                work();
        },
        Qt::QueuedConnection);
}

void SelfUpdater::fail(const UpdateError& error)
{
    // Must precede respond(), which captures the session number. If session 4 fails, this makes it
    // 5 and the response belongs to 5; the other way round the acknowledgement would be dropped
    // and the updater would never become idle again.
    endSession();
    m_stage = Stage::acknowledging;
    const auto done = [this] { acknowledged(); };
    m_driver.updaterError(error, respond<>(done, done));
}

void SelfUpdater::acknowledged()
{
    if (m_stage == Stage::acknowledging)
        endSession();
}

void SelfUpdater::endSession()
{
    // The order matters. The number changes first because abort() resumes the waiting coroutines
    // at once, and they must find themselves outdated. Each pointer is cleared before its abort,
    // since the resumed coroutine destroys the transfer.
    ++m_session;
    if (UpdateTransfer* transfer = std::exchange(m_transfer, nullptr))
        transfer->abort();
    if (UpdateTransfer* notes = std::exchange(m_notesTransfer, nullptr))
        notes->abort();
    // The worker polls for cancellation between blocks and entries, so this blocks the main thread
    // only until its next poll. It has to finish before the folder it writes into is deleted
    // below.
    if (m_extraction.isRunning()) {
        m_extraction.cancel();
        m_extraction.waitForFinished();
    }
    removeStagedDownload();
    if (!m_incomingFolder.isEmpty())
        QDir(std::exchange(m_incomingFolder, QString())).removeRecursively();
    m_item.reset();
    m_stage = Stage::idle;
}

void SelfUpdater::dismissSession()
{
    endSession();
    m_driver.dismissInstallation();
}

void SelfUpdater::cancelSession()
{
    // The cancel response of a download stays current through the later stages, so a late cancel
    // has to be ignored here once the update is staged or installing.
    if (m_stage == Stage::checking || m_stage == Stage::downloading || m_stage == Stage::extracting)
        dismissSession();
}
