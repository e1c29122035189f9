#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

template <typename Record> struct ListReading;

// One stadium as the service sends it; identified by `id`.
struct APIStadium {
    enum class CodingKeys { id, nameEn, fifaName, cityEn, countryEn, capacity, region };
    static constexpr std::size_t codingKeyCount = static_cast<std::size_t>(CodingKeys::region) + 1;
    static QStringView stringValue(CodingKeys key);

    QString id;
    QString nameEn;
    QString fifaName;
    QString cityEn;
    QString countryEn;
    std::optional<qint64> capacity; // absent unless the service gave a plain whole number
    QString region;

    // Fails only when `value` is not a JSON object.
    static std::optional<APIStadium> fromJSON(
        const QJsonValue& value, ListReading<APIStadium>* reading = nullptr);

    bool operator==(const APIStadium&) const = default;
};
