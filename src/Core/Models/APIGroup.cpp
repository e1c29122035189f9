#include "Core/Models/APIGroup.h"

#include "Core/Models/LenientDecoding.h"

#include <array>

QStringView APIGroup::stringValue(CodingKeys key)
{
    // In the order of the cases.
    static constexpr std::array<QStringView, codingKeyCount> texts {u"group", u"name", u"teams"};
    return texts[static_cast<std::size_t>(key)];
}

std::optional<APIGroup> APIGroup::fromJSON(const QJsonValue& value, ListReading<APIGroup>* reading)
{
    return readRecord<APIGroup>(value, reading, [](const LenientFields<APIGroup>& fields) {
        using Key = CodingKeys;
        const std::optional<QString> groupText = fields.value(Key::group);
        QList<APIStandingTeam> table;
        const QJsonValue member = fields.member(Key::teams);
        if (member.isArray()) {
            Decoded<QList<APIStandingTeam>> entries = decodeRecords<APIStandingTeam>(member.toArray());
            if (entries)
                table = std::move(entries).value();
        }
        return APIGroup {
            .group = groupText ? *groupText : fields.text(Key::name, QString()),
            .teams = std::move(table),
        };
    });
}
