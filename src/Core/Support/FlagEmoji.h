#pragma once

#include <QString>

// A two-letter country code ("mx", " CA ") as its flag: the two regional indicator symbols of its
// letters. Anything that is not two letters after trimming and upper-casing gives the empty text.
QString flagEmoji(const QString& countryCode);
