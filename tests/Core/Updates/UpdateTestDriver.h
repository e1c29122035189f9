#pragma once

#include "Platform/SelfUpdate/UpdateUserDriver.h"

#include <QList>
#include <QStringList>

#include <optional>

// A user driver that records every call and answers as the test sets it up: at once inside the call,
// or not at all (then the reply is kept for the test to answer).
class UpdateTestDriver : public UpdateUserDriver {
public:
    bool allowAutomaticChecks = true;
    std::optional<UpdateChoice> updateAnswer = UpdateChoice::install;
    std::optional<UpdateChoice> installAnswer = UpdateChoice::install;
    bool acknowledgeAtOnce = true;

    QStringList calls;
    std::optional<UpdateItem> item;
    UpdateUserState state;
    QString description; // of the last error or update-not-found
    quint64 expectedLength = 0;
    quint64 receivedLength = 0;
    QList<double> extraction;
    QByteArray notes;

    UpdateChoiceReply pendingUpdate;
    UpdateChoiceReply pendingInstall;
    UpdateCancellation checkCancel;
    UpdateCancellation downloadCancel;
    UpdateAcknowledgement pendingAcknowledgement;

    bool saw(const QString& call) const { return calls.contains(call); }

    void permissionRequested(UpdatePermissionReply reply) override;
    void userCheckStarted(UpdateCancellation cancel) override;
    void updateFound(
        const UpdateItem& found, const UpdateUserState& userState, UpdateChoiceReply reply) override;
    void releaseNotesDownloaded(const QByteArray& data) override;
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

private:
    void finish(const UpdateError& error, UpdateAcknowledgement acknowledge);
};
