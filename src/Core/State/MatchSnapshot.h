#pragma once

#include "Core/Models/MatchStatus.h"

#include <QtGlobal>

#include <optional>

// What the model last saw of one match, to tell kick-offs, goals and full time between loads.
struct MatchSnapshot {
    MatchStatus status = MatchStatus::scheduled;
    std::optional<qint64> home;
    std::optional<qint64> away;

    bool operator==(const MatchSnapshot&) const = default;
};
