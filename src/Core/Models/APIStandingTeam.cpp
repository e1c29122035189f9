#include "Core/Models/APIStandingTeam.h"

#include "Core/Models/LenientDecoding.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

QStringView APIStandingTeam::stringValue(CodingKeys key)
{
    // In the order of the cases.
    static constexpr std::array<QStringView, codingKeyCount> texts {
        u"team_id", u"mp", u"w", u"l", u"d", u"pts", u"gf", u"ga", u"gd"};
    return texts[static_cast<std::size_t>(key)];
}

std::optional<APIStandingTeam> APIStandingTeam::fromJSON(
    const QJsonValue& value, ListReading<APIStandingTeam>* reading)
{
    return readRecord<APIStandingTeam>(value, reading, [](const LenientFields<APIStandingTeam>& fields) {
        using Key = CodingKeys;
        const QString zero = u"0"_s;
        return APIStandingTeam {
            .teamID = fields.text(Key::teamID, zero),
            .played = fields.text(Key::played, zero),
            .won = fields.text(Key::won, zero),
            .lost = fields.text(Key::lost, zero),
            .drawn = fields.text(Key::drawn, zero),
            .points = fields.text(Key::points, zero),
            .goalsFor = fields.text(Key::goalsFor, zero),
            .goalsAgainst = fields.text(Key::goalsAgainst, zero),
            .goalDifference = fields.text(Key::goalDifference, zero),
        };
    });
}
