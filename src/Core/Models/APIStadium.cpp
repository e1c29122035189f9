#include "Core/Models/APIStadium.h"

#include "Core/Models/LenientDecoding.h"
#include "Core/Support/WholeNumber.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

QStringView APIStadium::stringValue(CodingKeys key)
{
    // In the order of the cases.
    static constexpr std::array<QStringView, codingKeyCount> texts {
        u"id", u"name_en", u"fifa_name", u"city_en", u"country_en", u"capacity", u"region"};
    return texts[static_cast<std::size_t>(key)];
}

std::optional<APIStadium> APIStadium::fromJSON(const QJsonValue& value, ListReading<APIStadium>* reading)
{
    return readRecord<APIStadium>(value, reading, [](const LenientFields<APIStadium>& fields) {
        using Key = CodingKeys;
        const std::optional<QString> capacityText = fields.value(Key::capacity);
        return APIStadium {
            .id = fields.identifier(Key::id),
            .nameEn = fields.text(Key::nameEn, u"Venue TBD"_s),
            .fifaName = fields.text(Key::fifaName, QString()),
            .cityEn = fields.text(Key::cityEn, QString()),
            .countryEn = fields.text(Key::countryEn, QString()),
            .capacity = capacityText ? parseWholeNumber(*capacityText) : std::nullopt,
            .region = fields.text(Key::region, QString()),
        };
    });
}
