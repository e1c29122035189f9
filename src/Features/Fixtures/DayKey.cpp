#include "Features/Fixtures/DayKey.h"

#include "Core/Support/WCFormatters.h"

#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace DayKey {

std::optional<QDateTime> day(const QString& key)
{
    const QDate date = QDate::fromString(key, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(12, 0), QTimeZone::systemTimeZone());
}

QString today()
{
    return WCFormatters::dateKey().string(QDateTime::currentDateTime());
}

} // namespace DayKey
