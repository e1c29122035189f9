#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

template <typename Record> struct ListReading;

// One team as the service sends it; identified by `id`.
struct APITeam {
    enum class CodingKeys { id, nameEn, flag, fifaCode, iso2, groups };
    static constexpr std::size_t codingKeyCount = static_cast<std::size_t>(CodingKeys::groups) + 1;
    static QStringView stringValue(CodingKeys key);

    QString id;
    QString nameEn;
    QString flag; // the flag image's address
    QString fifaCode;
    QString iso2;
    QString groups;

    // Fails only when `value` is not a JSON object.
    static std::optional<APITeam> fromJSON(const QJsonValue& value, ListReading<APITeam>* reading = nullptr);

    bool operator==(const APITeam&) const = default;
};
