#pragma once

#include "sample-service/TournamentData.h"

#include <QList>
#include <QString>

#include <optional>

// The course of one game from its kickoff: two halves of 45 minutes with stoppage time and a 15-minute
// half-time break, and for games that went to extra time a 5-minute pause and two halves of 15 minutes
// with a 1-minute pause between them. Stoppage lasts at least a usual few minutes and long enough for
// every goal scored in it.
class MatchTimeline {
public:
    enum class Phase { scheduled, inPlay, halfTime, finished };
    struct Moment {
        Phase phase = Phase::scheduled;
        QString clock; // the match minute while in play: "23", "45+2", "106"
    };

    MatchTimeline(const QList<Goal>& goals, bool extraTime);

    Moment momentAt(qint64 msSinceKickoff) const;
    // When the goal shows up: at the start of its minute; a minute that fits no period, at the final whistle.
    qint64 goalTime(const Goal& goal) const;
    qint64 lengthMs() const { return m_lengthMs; }

    // "45+5" as 45 and 5, "9" as 9 and 0; nothing for any other text.
    struct GoalMinute {
        int regular = 0;
        int added = 0;
    };
    static std::optional<GoalMinute> parseMinute(const QString& text);

private:
    struct Period {
        int firstMinute = 0; // minutes played before the period
        int minutes = 0;
        int stoppage = 0;
        qint64 startMs = 0;
        qint64 endMs() const;
    };
    QList<Period> m_periods;
    qint64 m_lengthMs = 0;
};
