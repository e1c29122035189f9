#pragma once

#include "Core/Models/APIGame.h"
#include "Core/Models/APIGroup.h"
#include "Core/Models/APIStadium.h"
#include "Core/Models/APITeam.h"
#include "Core/Models/LenientDecoding.h"

#include <QJsonDocument>
#include <QList>

// The four endpoints' bodies: the list under its key in an object, or the bare list.

struct APIGamesResponse {
    QList<APIGame> games;

    static Decoded<APIGamesResponse> fromJSON(const QJsonDocument& body);
    bool isEmpty() const { return games.isEmpty(); }
};

struct APIGroupsResponse {
    QList<APIGroup> groups;

    static Decoded<APIGroupsResponse> fromJSON(const QJsonDocument& body);
    bool isEmpty() const { return groups.isEmpty(); }
};

struct APITeamsResponse {
    QList<APITeam> teams;

    static Decoded<APITeamsResponse> fromJSON(const QJsonDocument& body);
    bool isEmpty() const { return teams.isEmpty(); }
};

struct APIStadiumsResponse {
    QList<APIStadium> stadiums;

    static Decoded<APIStadiumsResponse> fromJSON(const QJsonDocument& body);
    bool isEmpty() const { return stadiums.isEmpty(); }
};
