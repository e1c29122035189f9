/*
 * Carries an accepted offer through to the new version: download() stores the archive in a fresh
 * staging folder, onDownloaded() verifies its signature, beginExtraction() unpacks it on a worker
 * thread, and onExtractionFinished() checks the result and asks whether to install.
 * installAndRelaunch() then switches versions, starts the new one and waits for the driver before
 * quitting. The steps share m_item, m_download and the two folder members, and each moves m_stage
 * on. A failure goes through fail(), whose endSession() deletes both folders.
 */
#include "Platform/SelfUpdate/SelfUpdater.h"

#include "Platform/SelfUpdate/UpdateAddress.h"
#include "Platform/SelfUpdate/UpdateArchive.h"
#include "Platform/SelfUpdate/UpdateSignature.h"
#include "Platform/SelfUpdate/UpdateTransfer.h"

#include <QDir>
#include <QProcess>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// An archive may take longer than the feed, but not for ever: its deadline grows by a second for every
// this many bytes it has, so that a slow link still gets it and a trickling server does not hold it.
constexpr quint64 slowestArchiveBytesPerSecond = 32 * 1024;

// Makes a new, uniquely named folder below the root and returns its path, or nothing on failure.
// mkdtemp() replaces the X's in the buffer itself, so the pattern must be a writable copy and
// holds the real name afterwards; only the owner can enter the folder.
std::optional<QString> makeStagingFolder(const QString& stagingRoot)
{
    if (!QDir().mkpath(stagingRoot))
        return std::nullopt;
    QByteArray pattern = QFile::encodeName(QDir(stagingRoot).filePath(u"download-XXXXXX"_s));
    if (!::mkdtemp(pattern.data()))
        return std::nullopt;
    return QFile::decodeName(pattern);
}

} // namespace

QCoro::Task<> SelfUpdater::download()
{
    // This address comes from the feed's item, so it is checked separately from the feed's own.
    if (!UpdateAddress::isAllowed(m_item->archiveUrl)) {
        fail(
            {u"The update's download address %1 is not secure."_s.arg(m_item->archiveUrl.toDisplayString())});
        co_return;
    }
    const auto folder = makeStagingFolder(m_configuration.stagingPath);
    if (!folder) {
        fail({u"The updater could not make its download folder in %1."_s.arg(m_configuration.stagingPath)});
        co_return;
    }
    // Stored before anything else can fail, so that fail() also removes the folder.
    m_stagingFolder = *folder;
    m_download.setFileName(QDir(m_stagingFolder).filePath(u"update.archive"_s));
    if (!m_download.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        fail({u"The download could not be stored: %1"_s.arg(m_download.errorString())});
        co_return;
    }
    m_stage = Stage::downloading;
    const quint64 session = m_session;
    const NetworkLimits limits = m_configuration.transferLimits;
    // Integer division: a 64 MiB archive adds 67108864 / 32768 = 2048 seconds to the deadline, and
    // one below 32 KiB adds none. The idle limit stays the same.
    const NetworkLimits archiveLimits {
        limits.idle, limits.deadline + std::chrono::seconds(m_item->length / slowestArchiveBytesPerSecond)};
    UpdateTransfer transfer(m_network, m_item->archiveUrl, m_download,
        UpdateTransfer::Limit {qint64(m_item->length), true}, archiveLimits,
        [this](qint64 bytes) { m_driver.dataReceived(quint64(bytes)); });
    m_transfer = &transfer;
    m_driver.downloadStarted(respond<>([this] { cancelSession(); }));
    m_driver.expectedContentLength(m_item->length);
    const std::optional<UpdateError> error = co_await transfer.finished();
    // After a cancel the flow's file, folder and item belong to endSession(), so nothing more is
    // touched.
    if (!isCurrent(session))
        co_return;
    m_transfer = nullptr;
    onDownloaded(error);
}

void SelfUpdater::onDownloaded(const std::optional<UpdateError>& error)
{
    // QFile buffers writes, so a full disk may show only here. The file must be flushed and closed
    // before verifyFile() reads it by name.
    const bool flushed = m_download.flush();
    m_download.close();
    if (error) {
        fail(*error);
        return;
    }
    if (!flushed) {
        fail({u"The download could not be stored: %1"_s.arg(m_download.errorString())});
        return;
    }
    // Nothing is unpacked before the archive is known to be the one the key holder signed.
    if (!UpdateSignature::verifyFile(m_download.fileName(), m_item->signature, m_publicKey)) {
        fail({u"The update was refused: its signature does not match Brantolle's key, so it was changed or "
              u"not made by Brantolle's publisher."_s});
        return;
    }
    beginExtraction();
}

void SelfUpdater::beginExtraction()
{
    const auto incoming = m_installation->makeIncomingFolder();
    if (!incoming) {
        fail({u"The updater could not make a folder for the new version beside the install."_s});
        return;
    }
    // Remembered before the worker starts, so that ending the flow at any later point removes the
    // folder.
    m_incomingFolder = *incoming;
    m_stage = Stage::extracting;
    m_driver.extractionStarted();
    // The worker gets its own copies and reads no member, because the main thread may change those
    // meanwhile.
    const QString archivePath = m_download.fileName();
    const QString destination = m_incomingFolder;
    m_extraction.setFuture(
        QtConcurrent::run([archivePath, destination](QPromise<std::optional<UpdateError>>& promise) {
            // The callbacks turn a fraction into steps, 0.25 becoming 250, and pass the future's
            // cancellation on to the extraction as shouldStop.
            promise.setProgressRange(0, extractionSteps);
            const UpdateArchive::Callbacks callbacks {
                [&promise](double fraction) { promise.setProgressValue(int(fraction * extractionSteps)); },
                [&promise] { return promise.isCanceled(); }};
            promise.addResult(UpdateArchive::extract(archivePath, destination, callbacks));
        }));
}

void SelfUpdater::onExtractionFinished()
{
    // The finished signal also arrives for a cancelled run, whose flow endSession() has already
    // cleaned up.
    if (m_stage != Stage::extracting || m_extraction.isCanceled())
        return;
    // A worker that ended without adding a result is treated as a failure instead of asking for a
    // result that isn't there.
    const auto error = m_extraction.future().resultCount() > 0
        ? m_extraction.result()
        : std::optional<UpdateError>(UpdateError {u"Unpacking the update stopped unexpectedly."_s});
    if (error) {
        fail(*error);
        return;
    }
    if (auto problem = m_installation->checkIncoming(m_incomingFolder, m_item->version)) {
        fail(*problem);
        return;
    }
    // The archive is no longer needed once its contents have passed the check; the unpacked folder
    // stays until the user decides.
    removeStagedDownload();
    m_stage = Stage::staged;
    m_driver.readyToInstall(respond<UpdateChoice>([this](UpdateChoice choice) { onInstallChoice(choice); },
        [this] { onInstallChoice(UpdateChoice::dismiss); }));
}

void SelfUpdater::onInstallChoice(UpdateChoice choice)
{
    // Leaving the staged stage on the first answer makes a second one do nothing, so the install
    // can't run twice.
    if (m_stage != Stage::staged)
        return;
    if (choice != UpdateChoice::install) {
        dismissSession();
        return;
    }
    m_stage = Stage::installing;
    m_driver.installing(false, UpdateCancellation());
    // On the next pass, so the driver can show the installing step first.
    later(m_session, [this] { installAndRelaunch(); });
}

void SelfUpdater::installAndRelaunch()
{
    const UpdateVersion version = m_item->version;
    if (auto error = m_installation->install(m_incomingFolder, version)) {
        fail(*error);
        return;
    }
    // The folder is now part of the install. endSession() deletes whatever this member names, so
    // it must be empty before any later end of the flow.
    m_incomingFolder.clear();
    if (!QProcess::startDetached(m_installation->launcherPath(), {}, QDir::homePath())) {
        // Undo the switch before reporting, while m_installation's new state is still the one to
        // revert.
        m_installation->rollBack(version);
        fail({u"Brantolle %1 could not be started, so the current version stays installed."_s.arg(
            version.text())});
        return;
    }
    // The flow stays open until the driver has shown the result. Whether the response is answered
    // or dropped, the handler cleans up first and quits afterwards.
    m_stage = Stage::acknowledging;
    const auto quit = [this] {
        endSession();
        if (m_configuration.quit)
            m_configuration.quit();
    };
    m_driver.installedAndRelaunched(true, respond<>(quit, quit));
}

void SelfUpdater::removeStagedDownload()
{
    if (m_download.isOpen())
        m_download.close();
    // An empty path would mean the current folder to QDir, hence the check. Taking the path out of
    // the member makes a second call do nothing.
    if (!m_stagingFolder.isEmpty())
        QDir(std::exchange(m_stagingFolder, QString())).removeRecursively();
}
