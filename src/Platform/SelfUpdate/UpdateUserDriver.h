#pragma once

#include "Platform/SelfUpdate/UpdateError.h"
#include "Platform/SelfUpdate/UpdateItem.h"
#include "Platform/SelfUpdate/UpdateResponse.h"

#include <QByteArray>

// The user's answers to an offered update or to a staged one.
enum class UpdateChoice {
    install = 1,
    dismiss = 2,
};

struct UpdatePermissionResponse {
    bool automaticChecks = false;
    bool sendSystemProfile = false; // never used: this updater sends no system profile
};

struct UpdateUserState {
    bool userInitiated = false;
};

using UpdatePermissionReply = UpdateResponse<UpdatePermissionResponse>;
using UpdateChoiceReply = UpdateResponse<UpdateChoice>;
using UpdateAcknowledgement = UpdateResponse<>;
using UpdateCancellation = UpdateResponse<>;

// What the updater shows and asks, implemented by the program's user interface. Every call arrives on
// the main thread; a driver may answer inside the call or later, and may keep or drop what it is given
// (a dropped choice counts as dismiss, a dropped permission as no automatic checks, a dropped
// acknowledgement as given, a dropped cancellation as never used).
class UpdateUserDriver {
public:
    virtual ~UpdateUserDriver() = default;

    // Asked once after the updater starts: may it check on its own schedule?
    virtual void permissionRequested(UpdatePermissionReply reply) = 0;
    virtual void userCheckStarted(UpdateCancellation cancel) = 0;
    virtual void updateFound(const UpdateItem& item, const UpdateUserState& state, UpdateChoiceReply reply)
        = 0;
    virtual void releaseNotesDownloaded(const QByteArray& notes) = 0;
    virtual void releaseNotesFailed(const UpdateError& error) = 0;
    virtual void updateNotFound(const UpdateError& error, UpdateAcknowledgement acknowledge) = 0;
    virtual void updaterError(const UpdateError& error, UpdateAcknowledgement acknowledge) = 0;
    virtual void downloadStarted(UpdateCancellation cancel) = 0;
    virtual void expectedContentLength(quint64 bytes) = 0;
    virtual void dataReceived(quint64 bytes) = 0;
    virtual void extractionStarted() = 0;
    virtual void extractionProgress(double fraction) = 0;
    virtual void readyToInstall(UpdateChoiceReply reply) = 0;
    // This updater installs while the program still runs and quits it afterwards, so the program is
    // never terminated yet and there is no termination to retry: the retry is always empty.
    virtual void installing(bool applicationTerminated, UpdateCancellation retryTermination) = 0;
    virtual void installedAndRelaunched(bool relaunched, UpdateAcknowledgement acknowledge) = 0;
    // A check was asked for while an offered or staged update waits for the user.
    virtual void updateInFocus() = 0;
    // The flow ended without an error: dismissed, cancelled or abandoned.
    virtual void dismissInstallation() = 0;
};
