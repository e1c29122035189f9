// Feeds arbitrary bodies to the lenient reader of all four endpoints and checks what must hold for
// any body that reads: both list shapes agree, and the helpers fed from its fields stay consistent.
#include "Core/Models/APIResponses.h"
#include "Core/Networking/APIService.h"
#include "Core/Support/FlagEmoji.h"
#include "Core/Support/MatchDate.h"
#include "Core/Support/WholeNumber.h"

#include <QLocale>
#include <QTimeZone>

#include <cstdint>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// A bare array that reads must read the same when wrapped under the endpoint's key, and the other way.
template <typename Response>
void checkShapes(const QJsonDocument& document, const QString& key, qsizetype count)
{
    QJsonDocument other;
    if (document.isArray())
        other = QJsonDocument(QJsonObject {{key, document.array()}});
    else if (document.object().value(key).isArray())
        other = QJsonDocument(document.object().value(key).toArray());
    else
        return;
    const Decoded<Response> reread = Response::fromJSON(other);
    require(reread.hasValue());
    require(reread.value().isEmpty() == (count == 0));
}

void checkGames(const QList<APIGame>& games)
{
    const QTimeZone utc(QByteArrayLiteral("UTC"));
    for (const APIGame& game : games) {
        APIService::status(game);
        // A kickoff that reads writes back as the same text.
        if (const std::optional<QDateTime> kickoff = parseMatchDate(game.localDate, utc))
            require(QLocale::c().toString(kickoff->toUTC(), u"MM/dd/yyyy HH:mm"_s) == game.localDate);
    }
}

void checkTeams(const QList<APITeam>& teams)
{
    for (const APITeam& team : teams) {
        const QString flag = flagEmoji(team.iso2);
        require(flag.isEmpty() || flag.size() == 4); // two regional indicators, two UTF-16 units each
    }
}

void checkStadiums(const QList<APIStadium>& stadiums)
{
    for (const APIStadium& stadium : stadiums) {
        if (stadium.capacity)
            require(parseWholeNumber(QString::number(*stadium.capacity)) == stadium.capacity);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const Decoded<QJsonDocument> document = parseJSON(body);

    const Decoded<APIGamesResponse> games = decodeBody<APIGamesResponse>(body);
    const Decoded<APIGroupsResponse> groups = decodeBody<APIGroupsResponse>(body);
    const Decoded<APITeamsResponse> teams = decodeBody<APITeamsResponse>(body);
    const Decoded<APIStadiumsResponse> stadiums = decodeBody<APIStadiumsResponse>(body);
    // Only a body that is JSON can read.
    require(document.hasValue() || !(games || groups || teams || stadiums));

    if (games) {
        checkGames(games.value().games);
        checkShapes<APIGamesResponse>(document.value(), u"games"_s, games.value().games.size());
    }
    if (groups)
        checkShapes<APIGroupsResponse>(document.value(), u"groups"_s, groups.value().groups.size());
    if (teams) {
        checkTeams(teams.value().teams);
        checkShapes<APITeamsResponse>(document.value(), u"teams"_s, teams.value().teams.size());
    }
    if (stadiums) {
        checkStadiums(stadiums.value().stadiums);
        checkShapes<APIStadiumsResponse>(document.value(), u"stadiums"_s, stadiums.value().stadiums.size());
    }
    return 0;
}
