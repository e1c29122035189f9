#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// The service's kickoff text "MM/dd/yyyy HH:mm" (two-digit fields, 24-hour clock, nothing around
// it) read as wall-clock time in `timeZone`; no instant for any other text, an impossible date or
// time, or a wall-clock time the zone skips.
std::optional<QDateTime> parseMatchDate(const QString& text, const QTimeZone& timeZone);
