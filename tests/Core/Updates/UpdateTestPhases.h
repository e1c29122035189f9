#pragma once

#include "Core/Updates/UpdatePhase.h"
#include "Platform/SelfUpdate/UpdateUserDriver.h"

#include <QString>

#include <functional>

class UpdateController;

// Puts a controller in a phase through the callbacks the updater would make there.
namespace UpdateTestPhases {

struct Inputs {
    bool userInitiated = true; // the user state of an offered update
    QString displayVersion = QStringLiteral("2.1");
    double progress = -1; // downloading: the share received of 1000 bytes; -1 for no length yet
    QString error = QStringLiteral("The feed is gone.");
    UpdateChoiceReply reply {}; // for an offered or staged update
    UpdateAcknowledgement acknowledge {};
};

void enter(UpdateController& controller, UpdatePhase::Kind kind, Inputs inputs = {});

// One data row per phase.
void addRows(const std::function<void(const char* name, UpdatePhase::Kind kind)>& row);

} // namespace UpdateTestPhases
