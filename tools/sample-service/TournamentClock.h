#pragma once

#include <QDateTime>

#include <optional>

// Tournament time as a function of wall time: absent (the data is served as stored), standing at one
// instant, or running from a start instant at a multiple of the wall clock's pace.
class TournamentClock {
public:
    static TournamentClock stored();
    static TournamentClock frozen(const QDateTime& instant);
    static TournamentClock running(const QDateTime& start, double speed, const QDateTime& wallStart);

    std::optional<QDateTime> instantAt(const QDateTime& wallNow) const;

    // An ISO 8601 instant; a text without an offset is read as UTC so runs do not depend on the host's zone.
    static std::optional<QDateTime> parseInstant(const QString& text);

private:
    std::optional<QDateTime> m_start;
    double m_speed = 0;
    QDateTime m_wallStart;
};
