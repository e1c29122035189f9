#pragma once

#include "Core/Updates/UpdatePhase.h"

#include <QString>

#include <optional>

// The rules the toast and the sheet share, from the phase alone.
namespace UpdateViewRules {

// "Update" while an update is offered, "Relaunch" while one is staged; none otherwise.
inline std::optional<QString> primaryTitle(const UpdatePhase& phase)
{
    if (phase.is(UpdatePhase::Kind::available))
        return QStringLiteral("Update");
    if (phase.is(UpdatePhase::Kind::readyToRelaunch))
        return QStringLiteral("Relaunch");
    return std::nullopt;
}

// A spinner stands in for the symbol while work runs.
inline bool showsSpinner(const UpdatePhase& phase)
{
    return phase.is(UpdatePhase::Kind::downloading) || phase.is(UpdatePhase::Kind::checking)
        || phase.is(UpdatePhase::Kind::installing);
}

inline bool showsProgress(const UpdatePhase& phase)
{
    return phase.is(UpdatePhase::Kind::downloading);
}

// The progress bar's value out of 1; none (an indeterminate bar) for a negative progress.
inline std::optional<double> progressValue(const UpdatePhase& phase)
{
    if (phase.progress() < 0)
        return std::nullopt;
    return phase.progress();
}

} // namespace UpdateViewRules
