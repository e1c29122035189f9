#include "Core/Support/MatchDate.h"

namespace {

// The two-digit number at `position`, or -1 when either character is not an ASCII digit.
int twoDigits(const QString& text, qsizetype position)
{
    const QChar tens = text.at(position);
    const QChar ones = text.at(position + 1);
    if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9')
        return -1;
    return (tens.unicode() - u'0') * 10 + (ones.unicode() - u'0');
}

} // namespace

std::optional<QDateTime> parseMatchDate(const QString& text, const QTimeZone& timeZone)
{
    // MM/dd/yyyy HH:mm
    if (text.size() != 16 || text.at(2) != u'/' || text.at(5) != u'/' || text.at(10) != u' '
        || text.at(13) != u':')
        return std::nullopt;
    const int month = twoDigits(text, 0);
    const int day = twoDigits(text, 3);
    const int century = twoDigits(text, 6);
    const int yearInCentury = twoDigits(text, 8);
    const int hour = twoDigits(text, 11);
    const int minute = twoDigits(text, 14);
    if (month < 0 || day < 0 || century < 0 || yearInCentury < 0 || hour < 0 || minute < 0)
        return std::nullopt;

    const QDate date(century * 100 + yearInCentury, month, day);
    const QTime time(hour, minute);
    if (!date.isValid() || !time.isValid() || !timeZone.isValid())
        return std::nullopt;
    const QDateTime instant(date, time, timeZone);
    if (!instant.isValid())
        return std::nullopt;
    return instant.toUTC();
}
