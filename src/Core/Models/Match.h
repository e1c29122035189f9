#pragma once

#include "Core/Models/MatchStatus.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// One fixture after normalisation, with the display labels every screen shares; identified by `id`.
// Made once with all 26 values in order (aggregate initialisation) and compared field by field.
struct Match {
    QString id;
    qint64 matchNumber = 0;
    QString round; // upper case, "GROUP" for group games
    QString groupName;
    QString homeTeamID;
    QString awayTeamID;
    QString homeTeam;
    QString awayTeam;
    QString homeCode;
    QString awayCode;
    QString homeFlagEmoji;
    QString awayFlagEmoji;
    std::optional<QUrl> homeFlagURL;
    std::optional<QUrl> awayFlagURL;
    QString stadiumID;
    QString stadium;
    QString city;
    std::optional<QDateTime> kickoffDate;
    QString kickoffLabel; // "HH:mm" in the user's zone, or the raw kickoff text
    MatchStatus status = MatchStatus::scheduled;
    std::optional<qint64> homeScore;
    std::optional<qint64> awayScore;
    std::optional<QString> liveClock; // "67'", "45'+2'" while in play
    std::optional<qint64> minute;
    QList<QString> homeScorers;
    QList<QString> awayScorers;

    bool operator==(const Match&) const = default;

    // "Stadium · City", or the stadium alone without a city.
    QString venueLine() const;
    // "2 – 1"; a missing score is "–", whatever the state.
    QString scorelineDisplay() const;
    // The kickoff label, the live clock or minute ("LIVE" without either), "HT" or "FT".
    QString compactStatusLabel() const;
    // "Group A", "R16 · Group A", or the round alone without a group.
    QString roundLabel() const;
    // "Kickoff 18:00", "67' elapsed", "Live now", "Half-time" or "Full-time".
    QString kickoffDetailLabel() const;
    // "Thu, Jun 11 · 13:00" in the user's zone, or the kickoff label without a kickoff instant.
    QString kickoffFullLabel() const;
    // What a reader says for the match: "Mexico 1 – 0 England, 67 minutes", "…, half-time", "…, full-time",
    // and before kickoff "Mexico against England, kickoff 18:00".
    QString accessibilityLabel() const;
    // "🇲🇽 2–0 🇿🇦" for the menu bar; a side without a flag emoji shows its code, a missing score "-".
    QString trayMenuBarTitle() const;
    // The score, or "–" before kickoff or when absent.
    QString displayHomeScore() const;
    QString displayAwayScore() const;
};
