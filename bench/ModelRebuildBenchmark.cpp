// What every load recomputes: the games normalised into matches in kickoff order, and the derived data
// (live list, followed teams, shared kickoffs, tray match, fixture list), for the bundled 104 games and
// a tenfold tournament.
#include "Core/Models/APIResponses.h"
#include "Core/State/DerivedData.h"
#include "Core/State/MatchNormalizer.h"
#include "Core/State/MatchOrdering.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename Response> Response bundled(const char* name)
{
    QFile file(QStringLiteral(BRANTOLLE_SAMPLE_DATA_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    Decoded<Response> response = decodeBody<Response>(file.readAll());
    if (!response)
        std::abort();
    return std::move(response).value();
}

struct Tournament {
    TeamsByID teams;
    StadiumsByID stadiums;
    QList<APIGame> games;
};

// The bundled games repeated `times` times under new identifiers.
const Tournament& tournament(int times)
{
    static QHash<int, Tournament> made;
    if (!made.contains(times)) {
        Tournament built;
        for (const APITeam& team : bundled<APITeamsResponse>("teams.json").teams)
            built.teams.insert(team.id, team);
        for (const APIStadium& stadium : bundled<APIStadiumsResponse>("stadiums.json").stadiums)
            built.stadiums.insert(stadium.id, stadium);
        const QList<APIGame> games = bundled<APIGamesResponse>("games.json").games;
        for (int round = 0; round < times; ++round) {
            for (APIGame game : games) {
                game.id = QString::number(round * games.size() + game.id.toInt());
                built.games.append(game);
            }
        }
        made.insert(times, built);
    }
    return made[times];
}

QList<Match> normalized(const Tournament& data)
{
    const MatchNormalizer normalizer(data.teams, data.stadiums);
    QList<Match> matches;
    matches.reserve(data.games.size());
    for (const APIGame& game : data.games)
        matches.append(normalizer.normalizeMatch(game));
    return MatchOrdering::stableSorted(std::move(matches), MatchOrdering::sortMatchesByKickoff);
}

void BM_NormalizeGames(benchmark::State& state)
{
    const Tournament& data = tournament(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(normalized(data));
    state.SetItemsProcessed(state.iterations() * data.games.size());
}
BENCHMARK(BM_NormalizeGames)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_RebuildDerivedData(benchmark::State& state)
{
    const Tournament& data = tournament(int(state.range(0)));
    QList<Match> matches = normalized(data);
    for (qsizetype index = 0; index < matches.size(); index += 10)
        matches[index].status = MatchStatus::inPlay; // some live matches for the tray
    const QSet<QString> followed {u"1"_s, u"7"_s, u"30"_s};
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        const QList<Match> live = DerivedData::liveMatches(matches, followed);
        benchmark::DoNotOptimize(DerivedData::favoriteTeams(data.teams, followed));
        benchmark::DoNotOptimize(DerivedData::contestedKickoffs(matches));
        benchmark::DoNotOptimize(
            DerivedData::trayMatch(live, AppModel::TrayDisplayMode::automatic, std::nullopt, 0));
        benchmark::DoNotOptimize(
            DerivedData::fixtureList(matches, std::nullopt, u"2026-06-14"_s, followed, now));
    }
    state.SetItemsProcessed(state.iterations() * matches.size());
}
BENCHMARK(BM_RebuildDerivedData)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
