#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// Writes instants in one fixed pattern with English names and the 24-hour clock, whatever the
// user's locale, in the time zone it was made with.
class DateFormatter {
public:
    // `pattern` is a QDateTime format ("ddd" abbreviated weekday, "MMM" abbreviated month).
    DateFormatter(QString pattern, QTimeZone timeZone);

    QString string(const QDateTime& instant) const;

private:
    QString m_pattern;
    QTimeZone m_timeZone;
};
