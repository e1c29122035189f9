#include "Core/Support/DateFormatter.h"

#include <QLocale>

#include <array>

namespace {

bool isLetter(QChar character)
{
    return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z');
}

// The number's decimal digits, zero-padded to `width`; as QLocale writes them, a sign counts towards the
// width.
void appendNumber(QString& text, int number, qsizetype width)
{
    std::array<char16_t, 10> digits {};
    qsizetype count = 0;
    unsigned magnitude = number < 0 ? 0U - unsigned(number) : unsigned(number);
    do {
        digits[count++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0) {
        text += u'-';
        --width;
    }
    for (qsizetype padding = width - count; padding > 0; --padding)
        text += u'0';
    while (count > 0)
        text += QChar(digits[--count]);
}

} // namespace

DateFormatter::DateFormatter(const QString& pattern, QTimeZone timeZone)
    : m_timeZone(std::move(timeZone))
{
    for (qsizetype at = 0; at < pattern.size();) {
        const QChar letter = pattern.at(at);
        qsizetype end = at + 1;
        if (!isLetter(letter)) {
            while (end < pattern.size() && !isLetter(pattern.at(end)))
                ++end;
            m_parts.append({Field::text, 0, pattern.sliced(at, end - at)});
            at = end;
            continue;
        }
        while (end < pattern.size() && pattern.at(end) == letter)
            ++end;
        const qsizetype run = end - at;
        at = end;
        const auto add = [this, run](Field field) { m_parts.append({field, run, QString()}); };
        if (letter == u'd' && run <= 3)
            add(run == 3 ? Field::weekday : Field::day);
        else if (letter == u'M' && run <= 3)
            add(run == 3 ? Field::monthName : Field::month);
        else if (letter == u'y' && run == 4)
            add(Field::year);
        else if (letter == u'H' && run <= 2)
            add(Field::hour);
        else if (letter == u'm' && run <= 2)
            add(Field::minute);
        else
            Q_ASSERT_X(false, "DateFormatter", "a format field the formatter does not write");
    }
    // Names have three letters, numbers up to four digits.
    for (const Part& part : m_parts)
        m_length += part.field == Field::text ? part.text.size() : 4;
}

QString DateFormatter::string(const QDateTime& instant) const
{
    if (!instant.isValid() || !m_timeZone.isValid())
        return {};
    // The zone's wall clock at the instant, as a date and time of no zone.
    const QDateTime wall = instant.toUTC().addSecs(offsetAt(instant));
    const QDate date = wall.date();
    const QTime time = wall.time();
    QString text;
    text.reserve(m_length);
    for (const Part& part : m_parts) {
        switch (part.field) {
        case Field::text:
            text += part.text;
            break;
        case Field::day:
            appendNumber(text, date.day(), part.width);
            break;
        case Field::weekday:
            text += QLocale::c().dayName(date.dayOfWeek(), QLocale::ShortFormat);
            break;
        case Field::month:
            appendNumber(text, date.month(), part.width);
            break;
        case Field::monthName:
            text += QLocale::c().monthName(date.month(), QLocale::ShortFormat);
            break;
        case Field::year:
            appendNumber(text, date.year(), part.width);
            break;
        case Field::hour:
            appendNumber(text, time.hour(), part.width);
            break;
        case Field::minute:
            appendNumber(text, time.minute(), part.width);
            break;
        }
    }
    return text;
}

int DateFormatter::offsetAt(const QDateTime& instant) const
{
    const qint64 at = instant.toMSecsSinceEpoch();
    const std::lock_guard lock(m_stretchLock);
    if (m_stretch && at >= m_stretch->from && at < m_stretch->until)
        return m_stretch->offset;
    const int offset = m_timeZone.offsetFromUtc(instant);
    // A zone that cannot tell its transitions is asked every time.
    if (!m_timeZone.hasTransitions())
        return offset;
    // The transitions at or before the instant and after it; a zone without them keeps its offset.
    const QDateTime previous = m_timeZone.previousTransition(instant.addMSecs(1)).atUtc;
    const QDateTime next = m_timeZone.nextTransition(instant).atUtc;
    m_stretch = OffsetStretch {
        previous.isValid() ? previous.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(),
        next.isValid() ? next.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max(),
        offset,
    };
    return offset;
}
