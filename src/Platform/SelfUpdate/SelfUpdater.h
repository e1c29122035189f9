#pragma once

#include "Platform/SelfUpdate/SelfUpdateConfiguration.h"
#include "Platform/SelfUpdate/UpdateInstallation.h"
#include "Platform/SelfUpdate/UpdateUserDriver.h"

#include <QByteArray>
#include <QCoroTask>
#include <QFile>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>
#include <type_traits>

class UpdateTransfer;

// The program's updater. It reads a signed feed, offers the newest release above the running one,
// downloads it into a staging folder, checks its length and Ed25519 signature before anything is
// unpacked, unpacks it safely next to the installed versions, switches the install over atomically,
// starts the new version and quits. Everything it shows or asks goes through the user driver; any
// failure leaves the running install as it was. Main thread only.
class SelfUpdater : public QObject {
    Q_OBJECT

public:
    SelfUpdater(SelfUpdateConfiguration configuration, UpdateUserDriver& driver, QObject* parent = nullptr);
    ~SelfUpdater() override;

    // Checks the configuration and the install, then asks the driver's permission for automatic
    // checks; they begin after the first-check delay and repeat every check interval.
    std::optional<UpdateError> start();

    // Whether a check the user asks for can begin now: started, and no update flow under way.
    bool canCheckForUpdates() const;
    // A check the user asked for. While an offered or staged update waits for the user, it is brought
    // into focus instead; during any other flow nothing happens.
    void checkForUpdates();

private:
    // The unpacking reports its progress in these steps.
    static constexpr int extractionSteps = 1000;

    enum class Stage { idle, checking, offered, downloading, extracting, staged, installing, acknowledging };

    // A small download kept in memory: the feed or the release notes.
    struct Document {
        std::optional<UpdateError> error;
        QByteArray bytes;
    };

    // Checking (SelfUpdater.cpp)
    std::optional<UpdateError> readConfiguration();
    void onPermission(const UpdatePermissionResponse& response);
    void onScheduledCheck();
    // Nothing once the flow that asked for it has ended; `running` points at the transfer meanwhile.
    QCoro::Task<std::optional<Document>> fetchDocument(
        QUrl url, qint64 maximumBytes, UpdateTransfer*& running);
    QCoro::Task<> check(bool userInitiated);
    void onFeed(const Document& feed);
    void offer(const UpdateItem& item);
    QCoro::Task<> fetchReleaseNotes(QUrl url);
    void onUpdateChoice(UpdateChoice choice);

    // Downloading, unpacking, installing (SelfUpdaterInstall.cpp)
    QCoro::Task<> download();
    void onDownloaded(const std::optional<UpdateError>& error);
    void beginExtraction();
    void onExtractionFinished();
    void onInstallChoice(UpdateChoice choice);
    void installAndRelaunch();
    void removeStagedDownload();

    // Ending a flow. A flow's coroutines go on after each transfer only while it is the current one;
    // ending it aborts its transfers, which resume them at once.
    bool isCurrent(quint64 session) const { return m_session == session; }
    void fail(const UpdateError& error);
    void acknowledged();
    void endSession();
    void dismissSession();
    void cancelSession();

    // A response whose handler runs on a later pass of the event loop (never inside the driver's call)
    // and only while the flow that asked is still the current one.
    template <typename... Args>
    UpdateResponse<Args...> respond(
        std::type_identity_t<std::function<void(Args...)>> handler, std::function<void()> fallback = {});
    void later(quint64 session, std::function<void()> work);

    SelfUpdateConfiguration m_configuration;
    UpdateUserDriver& m_driver;
    QNetworkAccessManager m_network;
    QTimer m_schedule;
    QUrl m_feedUrl;
    QByteArray m_publicKey;
    UpdateVersion m_runningVersion;
    std::optional<UpdateInstallation> m_installation;
    bool m_started = false;

    // The current flow
    Stage m_stage = Stage::idle;
    quint64 m_session = 0;
    bool m_userInitiated = false;
    std::optional<UpdateItem> m_item;
    UpdateTransfer* m_transfer = nullptr; // the feed's or the archive's, while it runs
    UpdateTransfer* m_notesTransfer = nullptr;
    QString m_stagingFolder;
    QFile m_download;
    QString m_incomingFolder;
    QFutureWatcher<std::optional<UpdateError>> m_extraction;
};

template <typename... Args>
UpdateResponse<Args...> SelfUpdater::respond(
    std::type_identity_t<std::function<void(Args...)>> handler, std::function<void()> fallback)
{
    const QPointer<SelfUpdater> self(this);
    const quint64 session = m_session;
    auto answer = [self, session, handler](Args... args) {
        if (self)
            self->later(session, [handler, args...] { handler(args...); });
    };
    std::function<void()> dropped;
    if (fallback) {
        dropped = [self, session, fallback] {
            if (self)
                self->later(session, fallback);
        };
    }
    return UpdateResponse<Args...>(std::move(answer), std::move(dropped));
}
