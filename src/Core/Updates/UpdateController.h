#pragma once

#include "Core/Updates/UpdatePhase.h"
#include "Platform/SelfUpdate/SelfUpdateConfiguration.h"
#include "Platform/SelfUpdate/UpdateUserDriver.h"

#include <QObject>

#include <memory>
#include <optional>

class SelfUpdater;

// The user side of the self-updater: turns its callbacks into one published phase and the flag that
// says whether the user started the flow, keeps its pending replies until a button answers them, and
// returns passing phases to idle after fixed delays. Main thread only.
class UpdateController final : public QObject, public UpdateUserDriver {
    Q_OBJECT

public:
    // Creates the controller and starts the updater of the running program.
    explicit UpdateController(QObject* parent = nullptr);
    explicit UpdateController(SelfUpdateConfiguration configuration, QObject* parent = nullptr);
    ~UpdateController() override;

    const UpdatePhase& phase() const { return m_phase; }
    bool isUserInitiated() const { return m_isUserInitiated; }
    // None when the updater failed to start.
    SelfUpdater* updater() const { return m_updater.get(); }

    // The primary button of the toast and the sheet.
    void primaryAction();
    // The secondary button of the toast and the sheet, and a tap on the sheet's backdrop.
    void dismiss();

    QString statusTitle() const;
    std::optional<QString> statusSubtitle() const;
    QString iconName() const;
    std::optional<QString> secondaryTitle() const;

    // The updater's callbacks.
    void permissionRequested(UpdatePermissionReply reply) override;
    void userCheckStarted(UpdateCancellation cancel) override;
    void updateFound(const UpdateItem& item, const UpdateUserState& state, UpdateChoiceReply reply) override;
    void releaseNotesDownloaded(const QByteArray& notes) override;
    void releaseNotesFailed(const UpdateError& error) override;
    void updateNotFound(const UpdateError& error, UpdateAcknowledgement acknowledge) override;
    void updaterError(const UpdateError& error, UpdateAcknowledgement acknowledge) override;
    void downloadStarted(UpdateCancellation cancel) override;
    void expectedContentLength(quint64 bytes) override;
    void dataReceived(quint64 bytes) override;
    void extractionStarted() override;
    void extractionProgress(double fraction) override;
    void readyToInstall(UpdateChoiceReply reply) override;
    void installing(bool applicationTerminated, UpdateCancellation retryTermination) override;
    void installedAndRelaunched(bool relaunched, UpdateAcknowledgement acknowledge) override;
    void updateInFocus() override;
    void dismissInstallation() override;

signals:
    // Emitted on every assignment, also of an equal value.
    void phaseChanged();
    void isUserInitiatedChanged();

private:
    void setPhase(const UpdatePhase& phase);
    void setUserInitiated(bool value);

    UpdatePhase m_phase;
    bool m_isUserInitiated = false;
    std::unique_ptr<SelfUpdater> m_updater;
    UpdateChoiceReply m_updateReply;
    UpdateChoiceReply m_installReply;
    quint64 m_expectedLength = 0;
    quint64 m_receivedLength = 0;
};
