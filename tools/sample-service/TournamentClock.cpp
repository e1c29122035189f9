#include "sample-service/TournamentClock.h"

#include <QTimeZone>

#include <cmath>

TournamentClock TournamentClock::stored()
{
    return {};
}

TournamentClock TournamentClock::frozen(const QDateTime& instant)
{
    TournamentClock clock;
    clock.m_start = instant;
    return clock;
}

TournamentClock TournamentClock::running(const QDateTime& start, double speed, const QDateTime& wallStart)
{
    TournamentClock clock;
    clock.m_start = start;
    clock.m_speed = speed;
    clock.m_wallStart = wallStart;
    return clock;
}

std::optional<QDateTime> TournamentClock::instantAt(const QDateTime& wallNow) const
{
    if (!m_start || m_speed == 0)
        return m_start;
    const double wallMs = static_cast<double>(m_wallStart.msecsTo(wallNow));
    return m_start->addMSecs(static_cast<qint64>(std::llround(wallMs * m_speed)));
}

std::optional<QDateTime> TournamentClock::parseInstant(const QString& text)
{
    QDateTime instant = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!instant.isValid())
        return std::nullopt;
    if (instant.timeSpec() == Qt::LocalTime)
        instant.setTimeZone(QTimeZone::utc());
    return instant.toUTC();
}
