// The start-up load from the disk cache: a model made over the four cached bodies reads, decodes and
// normalises them and rebuilds the derived data and the tray title. Next to it, a plain JSON parse of
// the same files, for the bundled tournament and for ten and a hundred copies of it; the load should
// stay within a small multiple of the parse at every size.
#include "Core/Networking/APIService.h"
#include "Core/State/AppModel.h"
#include "Platform/LoginItem.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList cacheFiles {
    u"get_teams.json"_s, u"get_stadiums.json"_s, u"get_groups.json"_s, u"get_games.json"_s};

QJsonArray bundledList(const QString& file, const QString& key)
{
    QFile body(QStringLiteral(BRANTOLLE_SAMPLE_DATA_DIR "/") + file);
    if (!body.open(QIODevice::ReadOnly))
        std::abort();
    return QJsonDocument::fromJson(body.readAll()).object().value(key).toArray();
}

// An identifier of copy `round`, so that every copy has records of its own.
QString moved(const QJsonValue& identifier, int round)
{
    return QString::number(round * 1000 + identifier.toString().toInt());
}

// `times` copies of the records, the named identifier fields of each copy moved to its round. Games keep
// their stadiums, whose time zones are known by identifier.
QJsonArray copies(const QJsonArray& records, int times, const QStringList& identifiers)
{
    QJsonArray all;
    for (int round = 0; round < times; ++round) {
        for (const QJsonValue& value : records) {
            QJsonObject record = value.toObject();
            for (const QString& key : identifiers)
                record[key] = moved(record[key], round);
            if (record.contains(u"teams"_s)) { // a group's table
                QJsonArray rows;
                for (const QJsonValue& row : record[u"teams"_s].toArray()) {
                    QJsonObject entry = row.toObject();
                    entry[u"team_id"_s] = moved(entry[u"team_id"_s], round);
                    rows.append(entry);
                }
                record[u"teams"_s] = rows;
            }
            all.append(record);
        }
    }
    return all;
}

// Every game of the bundled 92nd fixture under way, so that the tray has live matches to show.
QJsonArray withLiveGames(QJsonArray games)
{
    for (QJsonValueRef value : games) {
        QJsonObject game = value.toObject();
        if (game[u"id"_s].toString().toInt() % 1000 == 92) {
            game[u"time_elapsed"_s] = u"67"_s;
            game[u"finished"_s] = u"FALSE"_s;
            game[u"home_score"_s] = u"1"_s;
            game[u"away_score"_s] = u"0"_s;
            value = game;
        }
    }
    return games;
}

// A cache folder holding `times` copies of the bundled tournament, and what a model needs around it.
class CachedTournament {
public:
    explicit CachedTournament(int times)
        : m_cachesFolder(m_folder.filePath(u"cache"_s))
        , m_defaults(m_folder.filePath(u"defaults.json"_s))
        , m_loginItem(m_folder.filePath(u"brantolle.desktop"_s), QCoreApplication::applicationFilePath())
        , m_center(QDBusConnection(u"none"_s))
    {
        const QString folder = m_cachesFolder + u"/com.brantolle.vornhelm/api"_s;
        QDir().mkpath(folder);
        write(folder, u"get_teams.json"_s, u"teams"_s,
            copies(bundledList(u"teams.json"_s, u"teams"_s), times, {u"id"_s}));
        write(folder, u"get_stadiums.json"_s, u"stadiums"_s,
            copies(bundledList(u"stadiums.json"_s, u"stadiums"_s), times, {u"id"_s}));
        write(folder, u"get_groups.json"_s, u"groups"_s,
            copies(bundledList(u"groups.json"_s, u"groups"_s), times, {}));
        const QJsonArray games = withLiveGames(copies(bundledList(u"games.json"_s, u"games"_s), times,
            {u"id"_s, u"home_team_id"_s, u"away_team_id"_s}));
        m_games = games.size();
        write(folder, u"get_games.json"_s, u"games"_s, games);
        for (const QString& name : cacheFiles)
            m_files.append(folder + u'/' + name);
        // A hundred copies of the tournament pass the cap set for the real bodies.
        qint64 largest = APIService::maximumBodyBytes;
        for (const QString& file : m_files)
            largest = std::max(largest, QFile(file).size());
        m_api = std::make_unique<APIService>(
            u"http://127.0.0.1:1"_s, m_cachesFolder, NetworkLimits::standard(), largest);
    }

    std::unique_ptr<AppModel> makeModel()
    {
        return std::make_unique<AppModel>(*m_api, m_defaults, m_loginItem, m_center);
    }

    const QStringList& files() const { return m_files; }
    qsizetype games() const { return m_games; }
    qint64 bytes() const
    {
        qint64 total = 0;
        for (const QString& file : m_files)
            total += QFile(file).size();
        return total;
    }

private:
    static void write(const QString& folder, const QString& name, const QString& key, const QJsonArray& list)
    {
        QFile file(folder + u'/' + name);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(QJsonDocument(QJsonObject {{key, list}}).toJson(QJsonDocument::Compact));
    }

    QTemporaryDir m_folder;
    QString m_cachesFolder;
    UserDefaults m_defaults;
    LoginItem m_loginItem;
    NotificationCenter m_center;
    std::unique_ptr<APIService> m_api;
    QStringList m_files;
    qsizetype m_games = 0;
};

const QList<int> sizes {1, 10, 100};

// Made before any benchmark runs, so that a profile of one holds only its own work.
std::map<int, std::unique_ptr<CachedTournament>>& tournaments()
{
    static std::map<int, std::unique_ptr<CachedTournament>> made;
    return made;
}

CachedTournament& tournament(int times)
{
    return *tournaments().at(times);
}

void makeTournaments()
{
    for (int times : sizes) {
        auto data = std::make_unique<CachedTournament>(times);
        // A load that dropped anything would measure less work than it claims.
        const std::unique_ptr<AppModel> check = data->makeModel();
        if (check->allMatches().size() != data->games() || !check->trayTitle())
            std::abort();
        tournaments()[times] = std::move(data);
    }
}

void BM_LoadCycle(benchmark::State& state)
{
    CachedTournament& data = tournament(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(data.makeModel()->trayTitle());
    state.SetBytesProcessed(state.iterations() * data.bytes());
    state.SetItemsProcessed(state.iterations() * data.games());
}
BENCHMARK(BM_LoadCycle)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// What the load is measured against: each file read and parsed as a plain JSON document.
void parseFiles(const CachedTournament& data)
{
    for (const QString& name : data.files()) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        benchmark::DoNotOptimize(QJsonDocument::fromJson(file.readAll()));
    }
}

void BM_RawParse(benchmark::State& state)
{
    const CachedTournament& data = tournament(int(state.range(0)));
    for (auto _ : state)
        parseFiles(data);
    state.SetBytesProcessed(state.iterations() * data.bytes());
    state.SetItemsProcessed(state.iterations() * data.games());
}
BENCHMARK(BM_RawParse)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The parse and the load one after the other in every iteration, so that both meet the same machine:
// on a shared machine the ratio of their summed times is the figure to read.
void BM_LoadOverParse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    CachedTournament& data = tournament(int(state.range(0)));
    Clock::duration parse {};
    Clock::duration load {};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        parseFiles(data);
        const Clock::time_point parsed = Clock::now();
        benchmark::DoNotOptimize(data.makeModel()->trayTitle());
        load += Clock::now() - parsed;
        parse += parsed - start;
    }
    state.counters["load/parse"] = std::chrono::duration<double>(load) / std::chrono::duration<double>(parse);
}
BENCHMARK(BM_LoadOverParse)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The model's timers and signals need an application object.
    QCoreApplication application(argc, argv);
    makeTournaments();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tournaments().clear();
    return 0;
}
