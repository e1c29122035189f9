#pragma once

#include "Core/Models/GroupStanding.h"
#include "Core/Models/Match.h"
#include "Core/State/TeamSummary.h"

#include <QList>
#include <QString>

#include <optional>

// Everything a team's page shows. `standing`, `group` and `groupStanding` are all present or all absent.
struct TeamDetailState {
    QString id;
    TeamSummary summary;
    std::optional<StandingRow> standing;
    std::optional<QString> group;
    std::optional<GroupStanding> groupStanding;
    QList<Match> matches; // kickoff order
    std::optional<Match> nextMatch; // the first not finished (a live match counts)
    std::optional<Match> latestResult; // the last finished

    bool operator==(const TeamDetailState&) const = default;
};
