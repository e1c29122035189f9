// Reading a whole games body: the bundled 104 games, and a synthetic body of those games repeated.
#include "Core/Models/APIResponses.h"

#include <QFile>
#include <QJsonArray>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

QByteArray bundledGames()
{
    QFile file(QStringLiteral(BRANTOLLE_SAMPLE_DATA_DIR "/games.json"));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

// The bundled list repeated `times` times under the "games" key.
QByteArray repeatedGames(int times)
{
    const QJsonArray games = QJsonDocument::fromJson(bundledGames()).object().value(u"games").toArray();
    QJsonArray repeated;
    for (int round = 0; round < times; ++round) {
        for (const QJsonValue& game : games)
            repeated.append(game);
    }
    return QJsonDocument(QJsonObject {{QStringLiteral("games"), repeated}}).toJson(QJsonDocument::Compact);
}

void readGamesBody(benchmark::State& state, const QByteArray& body)
{
    qsizetype games = 0;
    for (auto _ : state) {
        const Decoded<APIGamesResponse> response = decodeBody<APIGamesResponse>(body);
        if (!response)
            std::abort();
        games = response.value().games.size();
        benchmark::DoNotOptimize(games);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
    state.SetItemsProcessed(state.iterations() * games);
    state.counters["games"] = double(games);
}

void BM_ReadBundledGames(benchmark::State& state)
{
    static const QByteArray body = bundledGames();
    readGamesBody(state, body);
}
BENCHMARK(BM_ReadBundledGames)->Unit(benchmark::kMicrosecond);

void BM_ReadHundredfoldGames(benchmark::State& state)
{
    static const QByteArray body = repeatedGames(100);
    readGamesBody(state, body);
}
BENCHMARK(BM_ReadHundredfoldGames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
