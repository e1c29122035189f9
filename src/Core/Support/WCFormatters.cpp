#include "Core/Support/WCFormatters.h"

using namespace Qt::Literals::StringLiterals;

namespace WCFormatters {

namespace {

DateFormatter inSystemZone(const QString& pattern)
{
    return DateFormatter(pattern, QTimeZone::systemTimeZone());
}

} // namespace

// Each formatter is a function-local static: made once, under the language's initialisation guard.
const DateFormatter& dateKey()
{
    static const DateFormatter formatter = inSystemZone(u"yyyy-MM-dd"_s);
    return formatter;
}

const DateFormatter& friendlyDate()
{
    static const DateFormatter formatter = inSystemZone(u"ddd, MMM d"_s);
    return formatter;
}

const DateFormatter& weekdayShort()
{
    static const DateFormatter formatter = inSystemZone(u"ddd"_s);
    return formatter;
}

const DateFormatter& dayNumber()
{
    static const DateFormatter formatter = inSystemZone(u"d"_s);
    return formatter;
}

const DateFormatter& kickoffTime()
{
    static const DateFormatter formatter = inSystemZone(u"HH:mm"_s);
    return formatter;
}

const DateFormatter& kickoffFull()
{
    static const DateFormatter formatter = inSystemZone(u"ddd, MMM d · HH:mm"_s);
    return formatter;
}

} // namespace WCFormatters
