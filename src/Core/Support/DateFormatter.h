#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <limits>
#include <mutex>
#include <optional>

// Writes instants in one fixed pattern with English names and the 24-hour clock, whatever the
// user's locale, in the time zone it was made with. The pattern is read once, when the formatter is
// made, and the zone's offset is kept for the stretch between two of its transitions that the last
// instant fell in, so that a run of instants of one season looks at the zone once. Safe to use from
// several threads.
class DateFormatter {
public:
    // `pattern` is made of the QDateTime format fields "d" and "dd" (day), "ddd" (abbreviated weekday),
    // "M" and "MM" (month), "MMM" (abbreviated month), "yyyy", "H" and "HH" (hour of the day), "m" and
    // "mm" (minute), and of text without letters, which stands as it is.
    DateFormatter(const QString& pattern, QTimeZone timeZone);

    // Empty for an invalid instant or zone.
    QString string(const QDateTime& instant) const;

private:
    // Milliseconds since the epoch: the zone has `offset` seconds from `from` up to, not including, `until`.
    struct OffsetStretch {
        qint64 from;
        qint64 until;
        int offset;
    };

    int offsetAt(const QDateTime& instant) const;

    enum class Field { text, day, weekday, month, monthName, year, hour, minute };
    struct Part {
        Field field;
        qsizetype width; // of a number, zero-padded
        QString text;
    };

    QList<Part> m_parts;
    qsizetype m_length = 0; // of a text in the pattern, about: writing one allocates once
    QTimeZone m_timeZone;
    mutable std::mutex m_stretchLock;
    mutable std::optional<OffsetStretch> m_stretch;
};
