#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

template <typename Record> struct ListReading;

// One fixture as the service sends it; identified by `id`.
struct APIGame {
    enum class CodingKeys {
        id,
        homeTeamID,
        awayTeamID,
        homeScore,
        awayScore,
        homeScorers,
        awayScorers,
        group,
        matchday,
        localDate,
        stadiumID,
        finished,
        timeElapsed,
        type,
        homeTeamNameEn,
        awayTeamNameEn,
        homeTeamLabel,
        awayTeamLabel,
    };
    static constexpr std::size_t codingKeyCount = static_cast<std::size_t>(CodingKeys::awayTeamLabel) + 1;
    static QStringView stringValue(CodingKeys key);

    QString id;
    QString homeTeamID;
    QString awayTeamID;
    QString homeScore;
    QString awayScore;
    QString homeScorers;
    QString awayScorers;
    QString group;
    QString matchday;
    QString localDate; // the stadium's wall-clock kickoff, "MM/dd/yyyy HH:mm"
    QString stadiumID;
    QString finished; // "TRUE" / "FALSE"
    QString timeElapsed; // the clock or phase
    QString type; // the round's name
    std::optional<QString> homeTeamNameEn;
    std::optional<QString> awayTeamNameEn;
    std::optional<QString> homeTeamLabel;
    std::optional<QString> awayTeamLabel;

    // Fails only when `value` is not a JSON object; every field takes its default when it gives nothing.
    static std::optional<APIGame> fromJSON(const QJsonValue& value, ListReading<APIGame>* reading = nullptr);

    bool operator==(const APIGame&) const = default;
};
