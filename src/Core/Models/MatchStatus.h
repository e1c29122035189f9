#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// A match's state. Its text ("in_play") is also its JSON form.
enum class MatchStatus { scheduled, inPlay, halfTime, finished };

QString matchStatusText(MatchStatus status);
// Exact match of one of the four texts; any other text (also in another letter case) gives none.
std::optional<MatchStatus> matchStatusFromText(QStringView text);
// In play and half time.
bool isLive(MatchStatus status);

size_t qHash(MatchStatus status, size_t seed = 0);
