#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// One team's line of a group table (note: drawn before lost); identified by `teamID`.
struct StandingRow {
    QString teamID;
    qint64 position = 0; // 1-based place after ordering
    QString team;
    QString code;
    std::optional<QUrl> flagURL;
    qint64 played = 0;
    qint64 won = 0;
    qint64 drawn = 0;
    qint64 lost = 0;
    qint64 goalsFor = 0;
    qint64 goalsAgainst = 0;
    qint64 goalDifference = 0; // as the service sent it, not recomputed
    qint64 points = 0;

    const QString& id() const { return teamID; }

    bool operator==(const StandingRow&) const = default;
};
