#include "Core/Models/APIGame.h"

#include "Core/Models/LenientDecoding.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

QStringView APIGame::stringValue(CodingKeys key)
{
    // In the order of the cases.
    static constexpr std::array<QStringView, codingKeyCount> texts {u"id", u"home_team_id", u"away_team_id",
        u"home_score", u"away_score", u"home_scorers", u"away_scorers", u"group", u"matchday", u"local_date",
        u"stadium_id", u"finished", u"time_elapsed", u"type", u"home_team_name_en", u"away_team_name_en",
        u"home_team_label", u"away_team_label"};
    return texts[static_cast<std::size_t>(key)];
}

std::optional<APIGame> APIGame::fromJSON(const QJsonValue& value, ListReading<APIGame>* reading)
{
    return readRecord<APIGame>(value, reading, [](const LenientFields<APIGame>& fields) {
        using Key = CodingKeys;
        return APIGame {
            .id = fields.identifier(Key::id),
            .homeTeamID = fields.text(Key::homeTeamID, u"0"_s),
            .awayTeamID = fields.text(Key::awayTeamID, u"0"_s),
            .homeScore = fields.text(Key::homeScore, u"0"_s),
            .awayScore = fields.text(Key::awayScore, u"0"_s),
            .homeScorers = fields.text(Key::homeScorers, u"null"_s),
            .awayScorers = fields.text(Key::awayScorers, u"null"_s),
            .group = fields.text(Key::group, QString()),
            .matchday = fields.text(Key::matchday, QString()),
            .localDate = fields.text(Key::localDate, QString()),
            .stadiumID = fields.text(Key::stadiumID, u"0"_s),
            .finished = fields.text(Key::finished, u"FALSE"_s),
            .timeElapsed = fields.text(Key::timeElapsed, u"notstarted"_s),
            .type = fields.text(Key::type, u"group"_s),
            .homeTeamNameEn = fields.value(Key::homeTeamNameEn),
            .awayTeamNameEn = fields.value(Key::awayTeamNameEn),
            .homeTeamLabel = fields.value(Key::homeTeamLabel),
            .awayTeamLabel = fields.value(Key::awayTeamLabel),
        };
    });
}
