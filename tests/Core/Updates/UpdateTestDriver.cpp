#include "UpdateTestDriver.h"

using namespace Qt::Literals::StringLiterals;

void UpdateTestDriver::permissionRequested(UpdatePermissionReply reply)
{
    calls << u"permissionRequested"_s;
    reply(UpdatePermissionResponse {allowAutomaticChecks, false});
}

void UpdateTestDriver::userCheckStarted(UpdateCancellation cancel)
{
    calls << u"userCheckStarted"_s;
    checkCancel = cancel;
}

void UpdateTestDriver::updateFound(
    const UpdateItem& found, const UpdateUserState& userState, UpdateChoiceReply reply)
{
    calls << u"updateFound"_s;
    item = found;
    state = userState;
    if (updateAnswer)
        reply(*updateAnswer);
    else
        pendingUpdate = reply;
}

void UpdateTestDriver::releaseNotesDownloaded(const QByteArray& data)
{
    calls << u"releaseNotesDownloaded"_s;
    notes = data;
}

void UpdateTestDriver::releaseNotesFailed(const UpdateError& error)
{
    calls << u"releaseNotesFailed"_s;
    description = error.description;
}

void UpdateTestDriver::updateNotFound(const UpdateError& error, UpdateAcknowledgement acknowledge)
{
    calls << u"updateNotFound"_s;
    finish(error, acknowledge);
}

void UpdateTestDriver::updaterError(const UpdateError& error, UpdateAcknowledgement acknowledge)
{
    calls << u"updaterError"_s;
    finish(error, acknowledge);
}

void UpdateTestDriver::downloadStarted(UpdateCancellation cancel)
{
    calls << u"downloadStarted"_s;
    downloadCancel = cancel;
}

void UpdateTestDriver::expectedContentLength(quint64 bytes)
{
    calls << u"expectedContentLength"_s;
    expectedLength = bytes;
}

void UpdateTestDriver::dataReceived(quint64 bytes)
{
    if (calls.constLast() != u"dataReceived"_s)
        calls << u"dataReceived"_s;
    receivedLength += bytes;
}

void UpdateTestDriver::extractionStarted()
{
    calls << u"extractionStarted"_s;
}

void UpdateTestDriver::extractionProgress(double fraction)
{
    if (calls.constLast() != u"extractionProgress"_s)
        calls << u"extractionProgress"_s;
    extraction << fraction;
}

void UpdateTestDriver::readyToInstall(UpdateChoiceReply reply)
{
    calls << u"readyToInstall"_s;
    if (installAnswer)
        reply(*installAnswer);
    else
        pendingInstall = reply;
}

void UpdateTestDriver::installing(bool, UpdateCancellation)
{
    calls << u"installing"_s;
}

void UpdateTestDriver::installedAndRelaunched(bool relaunched, UpdateAcknowledgement acknowledge)
{
    calls << (relaunched ? u"installedAndRelaunched"_s : u"installedNotRelaunched"_s);
    if (acknowledgeAtOnce)
        acknowledge();
    else
        pendingAcknowledgement = acknowledge;
}

void UpdateTestDriver::updateInFocus()
{
    calls << u"updateInFocus"_s;
}

void UpdateTestDriver::dismissInstallation()
{
    calls << u"dismissInstallation"_s;
}

void UpdateTestDriver::finish(const UpdateError& error, UpdateAcknowledgement acknowledge)
{
    description = error.description;
    if (acknowledgeAtOnce)
        acknowledge();
    else
        pendingAcknowledgement = acknowledge;
}
