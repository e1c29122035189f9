// What the shown panel costs while it waits: the frosted window with the root view on the offscreen
// platform, filled from the bundled data and showing the day of game 92, with that game live (the pulsing
// marks in the header and on its card) and finished. Each run lets the event loop go for five seconds and
// reports the process's CPU time and context switches per second.
#include "App/FrostPanel.h"
#include "Core/Networking/APIService.h"
#include "Core/State/AppModel.h"
#include "Core/Support/WCFormatters.h"
#include "Core/Updates/UpdateController.h"
#include "Features/RootPanelView.h"
#include "Platform/LoginItem.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int measuredSeconds = 5;

QByteArray bundled(const QString& name)
{
    QFile file(QStringLiteral(BRANTOLLE_SAMPLE_DATA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

// The bundled games, game 92 in play in the 67th minute at 1–0 when `live`, as it ended otherwise.
QByteArray games(bool live)
{
    QJsonObject body = QJsonDocument::fromJson(bundled(u"games.json"_s)).object();
    QJsonArray all = body.value(u"games"_s).toArray();
    for (auto game : all) {
        QJsonObject record = game.toObject();
        if (live && record.value(u"id"_s).toString() == u"92"_s) {
            record.insert(u"time_elapsed"_s, u"67"_s);
            record.insert(u"finished"_s, u"FALSE"_s);
            record.insert(u"home_score"_s, u"1"_s);
            record.insert(u"away_score"_s, u"0"_s);
            game = record;
        }
    }
    body.insert(u"games"_s, all);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// The model and the panel of a fresh start whose cache holds the bundled data; nothing answers at the
// service's address, so the cache is all it has.
class ShownPanel {
public:
    explicit ShownPanel(bool live)
    {
        const QString api = m_folder.filePath(u"cache/com.brantolle.vornhelm/api"_s);
        QDir().mkpath(api);
        const auto write = [&api](const QString& name, const QByteArray& body) {
            QFile file(api + u'/' + name);
            if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size())
                std::abort();
        };
        write(u"get_games.json"_s, games(live));
        for (const QString& name : {u"teams"_s, u"stadiums"_s, u"groups"_s})
            write(u"get_"_s + name + u".json"_s, bundled(name + u".json"_s));

        m_defaults = std::make_unique<UserDefaults>(m_folder.filePath(u"config/defaults.json"_s));
        m_loginItem = std::make_unique<LoginItem>(
            m_folder.filePath(u"autostart/brantolle.desktop"_s), QCoreApplication::applicationFilePath());
        m_center = std::make_unique<NotificationCenter>(QDBusConnection(u"brantolle-bench"_s));
        m_api = std::make_unique<APIService>(u"http://127.0.0.1:9"_s, m_folder.filePath(u"cache"_s));
        m_model = std::make_unique<AppModel>(*m_api, *m_defaults, *m_loginItem, *m_center);
        for (const Match& match : m_model->allMatches()) {
            if (match.id == u"92"_s && match.kickoffDate)
                m_model->setSelectedDate(WCFormatters::dateKey().string(*match.kickoffDate));
        }
        m_updates = std::make_unique<UpdateController>(SelfUpdateConfiguration {});
        m_panel = std::make_unique<FrostPanel>(new RootPanelView(*m_model, *m_updates), 28);
        m_panel->applyGlass(m_model->glassBlur(), m_model->glassTintHue(), m_model->glassTint(),
            m_model->glassGrain(), m_model->floatingCards());
        m_panel->setPanelGeometry(QRect(800, 40, FrostPanel::defaultWidth, FrostPanel::defaultHeight));
        m_panel->show();
        // The first paint, the appear animations and the failed flag requests.
        run(2000);
    }

    bool isLive() const { return !m_model->liveMatchesCache().isEmpty(); }

    static void run(int milliseconds)
    {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<LoginItem> m_loginItem;
    std::unique_ptr<NotificationCenter> m_center;
    std::unique_ptr<APIService> m_api;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<UpdateController> m_updates;
    std::unique_ptr<FrostPanel> m_panel;
};

double milliseconds(const timeval& time)
{
    return time.tv_sec * 1e3 + time.tv_usec / 1e3;
}

void shownPanelWaiting(benchmark::State& state)
{
    const bool live = state.range(0) != 0;
    const ShownPanel panel(live);
    if (panel.isLive() != live) {
        state.SkipWithError("the model did not take the live game as given");
        return;
    }
    for (auto _ : state) {
        rusage before {};
        getrusage(RUSAGE_SELF, &before);
        ShownPanel::run(measuredSeconds * 1000);
        rusage after {};
        getrusage(RUSAGE_SELF, &after);
        const double cpu = milliseconds(after.ru_utime) + milliseconds(after.ru_stime)
            - milliseconds(before.ru_utime) - milliseconds(before.ru_stime);
        const double switches = double(after.ru_nvcsw + after.ru_nivcsw - before.ru_nvcsw - before.ru_nivcsw);
        state.counters["cpu_ms_per_s"] = cpu / measuredSeconds;
        state.counters["switches_per_s"] = switches / measuredSeconds;
    }
}

} // namespace

BENCHMARK(shownPanelWaiting)->ArgName("live")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
