#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The "yyyy-MM-dd" day keys of the model, read back into days.
namespace DayKey {

// Noon of the key's day in the user's time zone (clear of any daylight-saving gap), or none for a
// text that is not a day key.
std::optional<QDateTime> day(const QString& key);

// The key of the current instant.
QString today();

} // namespace DayKey
