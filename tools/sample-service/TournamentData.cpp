#include "sample-service/TournamentData.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace {

std::optional<QJsonObject> readObject(const QDir& directory, const QString& fileName, QString* error)
{
    QFile file(directory.filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"cannot read %1: %2"_s.arg(file.fileName(), file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        *error = u"%1 is not a JSON object (%2)"_s.arg(file.fileName(), parseError.errorString());
        return std::nullopt;
    }
    return document.object();
}

// A list of objects under `key` in the file's top-level object.
std::optional<QJsonArray> readList(const QDir& directory, const QString& key, QString* error)
{
    const QString fileName = key + ".json"_L1;
    const auto object = readObject(directory, fileName, error);
    if (!object)
        return std::nullopt;
    const QJsonValue list = object->value(key);
    if (!list.isArray()) {
        *error = u"%1 holds no \"%2\" list"_s.arg(directory.filePath(fileName), key);
        return std::nullopt;
    }
    for (const QJsonValue& record : list.toArray()) {
        if (!record.isObject()) {
            *error = u"%1 holds a record that is not an object"_s.arg(directory.filePath(fileName));
            return std::nullopt;
        }
    }
    return list.toArray();
}

std::optional<QHash<QString, QList<Goal>>> readGoals(const QDir& directory, QString* error)
{
    const auto object = readObject(directory, u"goals.json"_s, error);
    if (!object)
        return std::nullopt;
    const QJsonObject games = object->value("goals"_L1).toObject();
    QHash<QString, QList<Goal>> goals;
    for (auto game = games.begin(); game != games.end(); ++game) {
        QList<Goal>& list = goals[game.key()];
        for (const QJsonValue& entry : game.value().toArray()) {
            const QJsonObject goal = entry.toObject();
            const QString side = goal.value("side"_L1).toString();
            if (side != "home"_L1 && side != "away"_L1) {
                *error = u"goals.json: a goal of game %1 has no side \"home\" or \"away\""_s.arg(game.key());
                return std::nullopt;
            }
            list.append({side == "home"_L1 ? Goal::Side::home : Goal::Side::away,
                goal.value("minute"_L1).toString(), goal.value("name"_L1).toString()});
        }
    }
    return goals;
}

} // namespace

std::optional<TournamentData> TournamentData::load(const QString& directory, QString* error)
{
    const QDir folder(directory);
    TournamentData data;
    const struct {
        const char16_t* key;
        QJsonArray* list;
    } lists[] = {{u"games", &data.games}, {u"groups", &data.groups}, {u"teams", &data.teams},
        {u"stadiums", &data.stadiums}};
    for (const auto& [key, list] : lists) {
        const auto read = readList(folder, QString::fromUtf16(key), error);
        if (!read)
            return std::nullopt;
        *list = *read;
    }
    auto goals = readGoals(folder, error);
    if (!goals)
        return std::nullopt;
    data.goalsByGame = std::move(*goals);
    return data;
}
