#pragma once

#include "Core/Models/APIStandingTeam.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

template <typename Record> struct ListReading;

// One group with its table as the service sends it; identified by `group`.
struct APIGroup {
    enum class CodingKeys { group, name, teams };
    static constexpr std::size_t codingKeyCount = static_cast<std::size_t>(CodingKeys::teams) + 1;
    static QStringView stringValue(CodingKeys key);

    QString group;
    QList<APIStandingTeam> teams;

    // Fails only when `value` is not a JSON object. The group text comes from "group", else "name";
    // a table with any entry that does not read is empty, without failing the group.
    static std::optional<APIGroup> fromJSON(
        const QJsonValue& value, ListReading<APIGroup>* reading = nullptr);

    bool operator==(const APIGroup&) const = default;
};
