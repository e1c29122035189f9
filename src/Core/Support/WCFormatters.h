#pragma once

#include "Core/Support/DateFormatter.h"

// The program's shared date formatters. Each is made on first use in the system time zone of that
// moment and kept for the life of the process; a later change of the zone needs a restart.
namespace WCFormatters {

const DateFormatter& dateKey(); // "2026-06-11": the day key of the model and the date strip
const DateFormatter& friendlyDate(); // "Thu, Jun 11"
const DateFormatter& weekdayShort(); // "Thu"
const DateFormatter& dayNumber(); // "11"
const DateFormatter& kickoffTime(); // "13:00"
const DateFormatter& kickoffFull(); // "Thu, Jun 11 · 13:00"

} // namespace WCFormatters
