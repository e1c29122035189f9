#pragma once

#include "sample-service/MatchTimeline.h"
#include "sample-service/TournamentData.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

// The games and group tables as a live service would show them at one tournament instant. Games the
// replay cannot place in time (an unknown stadium, an unreadable kickoff) stay as stored. Knockout
// games keep the teams of the data even before their sides are decided.
class TournamentReplay {
public:
    explicit TournamentReplay(const TournamentData& data);

    QJsonArray gamesAt(const QDateTime& instant) const;
    QJsonArray groupsAt(const QDateTime& instant) const;

    // The kickoff of a game's local_date ("MM/dd/yyyy HH:mm") at the stadium's wall clock.
    static std::optional<QDateTime> kickoff(const QString& localDate, const QString& stadiumID);

private:
    struct Fixture {
        QJsonObject stored;
        std::optional<QDateTime> kickoff;
        MatchTimeline timeline;
        QList<Goal> goals;
    };

    QJsonObject gameAt(const Fixture& fixture, const QDateTime& instant) const;
    bool isFinishedAt(const Fixture& fixture, const QDateTime& instant) const;
    QJsonObject groupAt(const QJsonObject& storedGroup, const QDateTime& instant) const;

    QList<Fixture> m_fixtures;
    QJsonArray m_groups;
};
