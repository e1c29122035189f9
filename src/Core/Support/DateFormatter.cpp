#include "Core/Support/DateFormatter.h"

#include <QLocale>

DateFormatter::DateFormatter(QString pattern, QTimeZone timeZone)
    : m_pattern(std::move(pattern))
    , m_timeZone(std::move(timeZone))
{
}

QString DateFormatter::string(const QDateTime& instant) const
{
    return QLocale::c().toString(instant.toTimeZone(m_timeZone), m_pattern);
}
