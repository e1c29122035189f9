#pragma once

#include "Core/Models/APIGame.h"
#include "Core/Models/APIGroup.h"
#include "Core/Models/APIStadium.h"
#include "Core/Models/APITeam.h"
#include "Core/Models/GroupStanding.h"
#include "Core/Models/Match.h"
#include "Core/Models/MatchStatus.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>

#include <optional>
#include <utility>

using TeamsByID = QHash<QString, APITeam>;
using StadiumsByID = QHash<QString, APIStadium>;

// Turns the service's loose records into the program's own, resolving teams and stadiums through the
// ones already known. Never fails and never drops a record: every rule has a fixed fallback. A team's
// flags, each time zone, each kickoff text and each round are worked out once per normaliser, however
// many games name them, and the games share the texts; the known records and the user's time zone must
// not change while it lives.
class MatchNormalizer {
public:
    MatchNormalizer(const TeamsByID& teamsByID, const StadiumsByID& stadiumsByID);

    Match normalizeMatch(const APIGame& game) const;
    // The group's text and one row per entry in the order received, each at position 0.
    GroupStanding normalizeStanding(const APIGroup& group) const;
    // Every group as a table ordered by points, goal difference, goals, wins and name and numbered from 1;
    // the tables ordered by group text.
    QList<GroupStanding> groupTables(const QList<APIGroup>& groups) const;

    static std::optional<QTimeZone> timeZone(const APIStadium& stadium);
    static std::optional<QTimeZone> fallbackTimeZone(const QString& city, const QString& country);
    static QString resolvedTeamName(const std::optional<QString>& explicitName, const APITeam* team,
        const std::optional<QString>& placeholder);
    static QString code(const APITeam* team, const QString& fallbackName);
    static std::optional<qint64> parsedScore(const QString& text, MatchStatus status);
    static std::optional<QString> parseLiveClock(const QString& text, MatchStatus status);
    static std::optional<qint64> parseMinute(const QString& text, MatchStatus status);
    static QStringList scorerList(const QString& text);
    // A flag address: absent for an empty text or one that is no URL.
    static std::optional<QUrl> flagURL(const QString& text);

private:
    struct TeamFlags {
        QString emoji;
        std::optional<QUrl> url;
    };

    // IANA names of the zones timeZone() and fallbackTimeZone() give.
    static const char* timeZoneName(const APIStadium& stadium);
    static const char* fallbackTimeZoneName(const QString& city, const QString& country);

    // A record known by an identifier, and the key it is known by (the game's own text when unknown).
    template <typename Record> struct Known {
        const QString& id;
        const Record* record;
    };
    template <typename Record>
    static Known<Record> known(const QHash<QString, Record>& records, const QString& id);
    // One copy of each equal text (group letters), shared by every record that carries it.
    const QString& sharedText(const QString& text) const;
    TeamFlags flags(const APITeam& team) const;
    std::optional<QTimeZone> zone(const APIStadium& stadium) const;

    // A kickoff text read in the stadium's zone, or the user's without a stadium, and its label.
    struct Kickoff {
        std::optional<QDateTime> instant;
        QString label;
    };
    const Kickoff& kickoff(const QString& localDate, const APIStadium* stadium) const;
    const QString& round(const QString& type) const;

    const TeamsByID& m_teamsByID;
    const StadiumsByID& m_stadiumsByID;
    // By the country code and the flag address they follow from, so that teams with equal texts share them.
    mutable QHash<std::pair<QString, QString>, TeamFlags> m_flags;
    mutable QHash<const char*, std::optional<QTimeZone>> m_zones; // by the name's literal
    // By the text and the zone's name literal, null for the user's zone.
    mutable QHash<std::pair<QString, const char*>, Kickoff> m_kickoffs;
    mutable QHash<QString, QString> m_rounds; // upper case, by the game's type
    mutable QSet<QString> m_texts;
};
