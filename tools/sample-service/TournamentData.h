#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <optional>

// One goal of a game as goals.json tells it: the side it counts for, its minute ("9", "45+5", "106")
// and the scorer's name as the game's scorer lists write it.
struct Goal {
    enum class Side { home, away };
    Side side = Side::home;
    QString minute;
    QString name;
};

// The data folder: the four endpoint lists as stored and each game's goals.
struct TournamentData {
    QJsonArray games;
    QJsonArray groups;
    QJsonArray teams;
    QJsonArray stadiums;
    QHash<QString, QList<Goal>> goalsByGame;

    // Reads games.json, groups.json, teams.json, stadiums.json and goals.json; nothing, with the
    // reason in *error, when a file is missing or not of its expected shape.
    static std::optional<TournamentData> load(const QString& directory, QString* error);
};
