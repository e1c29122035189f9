#include "UpdateTestPhases.h"

#include "Core/Updates/UpdateController.h"

using Kind = UpdatePhase::Kind;

void UpdateTestPhases::enter(UpdateController& controller, Kind kind, Inputs inputs)
{
    switch (kind) {
    case Kind::available:
        controller.updateFound(
            UpdateItem {{}, inputs.displayVersion, {}, 0, {}, {}}, {inputs.userInitiated}, inputs.reply);
        break;
    case Kind::downloading:
        controller.downloadStarted({});
        if (inputs.progress >= 0) {
            controller.expectedContentLength(1000);
            controller.dataReceived(quint64(inputs.progress * 1000));
        }
        break;
    case Kind::error:
        controller.updaterError({inputs.error}, inputs.acknowledge);
        break;
    case Kind::idle:
        controller.dismissInstallation();
        break;
    case Kind::checking:
        controller.userCheckStarted({});
        break;
    case Kind::readyToRelaunch:
        controller.readyToInstall(inputs.reply);
        break;
    case Kind::installing:
        controller.installing(false, {});
        break;
    case Kind::upToDate:
        controller.updateNotFound({QStringLiteral("newest")}, inputs.acknowledge);
        break;
    }
}

void UpdateTestPhases::addRows(const std::function<void(const char*, Kind)>& row)
{
    row("available", Kind::available);
    row("downloading", Kind::downloading);
    row("error", Kind::error);
    row("idle", Kind::idle);
    row("checking", Kind::checking);
    row("readyToRelaunch", Kind::readyToRelaunch);
    row("installing", Kind::installing);
    row("upToDate", Kind::upToDate);
}
