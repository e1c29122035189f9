#include "Core/Models/APIResponses.h"

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename Response, typename Record> Decoded<Response> wrap(Decoded<QList<Record>> list)
{
    return std::move(list).transform([](QList<Record> records) { return Response {std::move(records)}; });
}

} // namespace

Decoded<APIGamesResponse> APIGamesResponse::fromJSON(const QJsonDocument& body)
{
    return wrap<APIGamesResponse>(decodeList<APIGame>(body, AnyCodingKey(u"games"_s)));
}

Decoded<APIGroupsResponse> APIGroupsResponse::fromJSON(const QJsonDocument& body)
{
    return wrap<APIGroupsResponse>(decodeList<APIGroup>(body, AnyCodingKey(u"groups"_s)));
}

Decoded<APITeamsResponse> APITeamsResponse::fromJSON(const QJsonDocument& body)
{
    return wrap<APITeamsResponse>(decodeList<APITeam>(body, AnyCodingKey(u"teams"_s)));
}

Decoded<APIStadiumsResponse> APIStadiumsResponse::fromJSON(const QJsonDocument& body)
{
    return wrap<APIStadiumsResponse>(decodeList<APIStadium>(body, AnyCodingKey(u"stadiums"_s)));
}
