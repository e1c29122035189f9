#include "Core/Models/APITeam.h"

#include "Core/Models/LenientDecoding.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

QStringView APITeam::stringValue(CodingKeys key)
{
    // In the order of the cases.
    static constexpr std::array<QStringView, codingKeyCount> texts {
        u"id", u"name_en", u"flag", u"fifa_code", u"iso2", u"groups"};
    return texts[static_cast<std::size_t>(key)];
}

std::optional<APITeam> APITeam::fromJSON(const QJsonValue& value, ListReading<APITeam>* reading)
{
    return readRecord<APITeam>(value, reading, [](const LenientFields<APITeam>& fields) {
        using Key = CodingKeys;
        return APITeam {
            .id = fields.identifier(Key::id),
            .nameEn = fields.text(Key::nameEn, u"TBD"_s),
            .flag = fields.text(Key::flag, QString()),
            .fifaCode = fields.text(Key::fifaCode, QString()),
            .iso2 = fields.text(Key::iso2, QString()),
            .groups = fields.text(Key::groups, QString()),
        };
    });
}
