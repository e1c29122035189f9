#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

template <typename Record> struct ListReading;

// One team's line of a group table as the service sends it (note: lost before drawn).
struct APIStandingTeam {
    enum class CodingKeys {
        teamID,
        played,
        won,
        lost,
        drawn,
        points,
        goalsFor,
        goalsAgainst,
        goalDifference
    };
    static constexpr std::size_t codingKeyCount = static_cast<std::size_t>(CodingKeys::goalDifference) + 1;
    static QStringView stringValue(CodingKeys key);

    QString teamID;
    QString played;
    QString won;
    QString lost;
    QString drawn;
    QString points;
    QString goalsFor;
    QString goalsAgainst;
    QString goalDifference;

    // Fails only when `value` is not a JSON object; every field is "0" when it gives nothing.
    static std::optional<APIStandingTeam> fromJSON(
        const QJsonValue& value, ListReading<APIStandingTeam>* reading = nullptr);

    bool operator==(const APIStandingTeam&) const = default;
};
