#pragma once

#include <QStringView>

#include <optional>

// A decimal whole number as the service writes it: an optional "+" or "-", then ASCII digits only
// (no spaces, no separators), within the signed 64-bit range; anything else gives no number.
std::optional<qint64> parseWholeNumber(QStringView text);
