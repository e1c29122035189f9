#include "App/DebugHooks.h"
#include "App/FrostPanel.h"
#include "App/PanelController.h"
#include "ModelFixture.h"
#include "SampleService.h"

#include <QImageReader>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<PanelRoute>)
Q_DECLARE_METATYPE(std::optional<AppModel::Section>)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

const QStringList debugVariables {u"VORNHELM_AUTOSHOW"_s, u"VORNHELM_SECTION"_s, u"VORNHELM_FLOATING"_s,
    u"VORNHELM_DETAIL"_s, u"VORNHELM_SNAPSHOT"_s, u"VORNHELM_FLOATING_AFTER"_s, u"VORNHELM_BANNER"_s,
    u"VORNHELM_PINNED"_s};

QProcessEnvironment environmentWith(const QHash<QString, QString>& variables)
{
    QProcessEnvironment environment;
    for (auto variable = variables.begin(); variable != variables.end(); ++variable)
        environment.insert(variable.key(), variable.value());
    return environment;
}

// The delayed steps, kept in order instead of run by a timer, so a test decides when each runs.
struct RecordedSteps {
    struct Step {
        std::chrono::milliseconds delay;
        std::function<void()> run;
    };
    QList<Step> pending;
    QList<std::chrono::milliseconds> delays;

    DebugHooks::Scheduler scheduler()
    {
        return [this](std::chrono::milliseconds delay, QObject*, std::function<void()> step) {
            pending.append({delay, std::move(step)});
            delays.append(delay);
        };
    }

    // Runs the oldest pending step; false when none is left.
    bool runNext()
    {
        if (pending.isEmpty())
            return false;
        pending.takeFirst().run();
        return true;
    }
};

using Routes = QList<PanelRoute>;

// Collects the program's log lines while it lives.
class MessageLog {
public:
    MessageLog()
        : m_previous(qInstallMessageHandler(record))
    {
        s_current = this;
    }
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }

    QStringList lines;

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        s_current->lines << message;
    }

    static inline MessageLog* s_current = nullptr;
    QtMessageHandler m_previous;
};

} // namespace

class DebugHooksTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ModelFixture> m_fixture;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<PanelController> m_panel;
    std::unique_ptr<DebugHooks> m_hooks;
    RecordedSteps m_steps;
    int m_quits = 0;
    QTemporaryDir m_folder;

    void makeHooks(const QString& baseURL = u"http://127.0.0.1:1"_s)
    {
        m_fixture = std::make_unique<ModelFixture>(baseURL);
        m_model = m_fixture->makeModel();
        m_panel = std::make_unique<PanelController>(*m_model, new QWidget);
        m_hooks = std::make_unique<DebugHooks>(
            *m_model, *m_panel, [this] { ++m_quits; }, m_steps.scheduler());
    }

    static void setEnvironment(const QHash<QString, QString>& variables)
    {
        for (auto variable = variables.begin(); variable != variables.end(); ++variable)
            qputenv(qPrintable(variable.key()), variable.value().toUtf8());
    }

    // Runs every retry of the after-load step, leaving the step that finally went on.
    void runRetries()
    {
        for (int attempt = 0; attempt < DebugHooks::afterLoadRetries; ++attempt)
            QVERIFY(m_steps.runNext());
    }

private slots:
    void init()
    {
        m_steps = {};
        m_quits = 0;
    }

    void cleanup()
    {
        for (const QString& name : debugVariables)
            qunsetenv(qPrintable(name));
        // A load still under way needs its service client.
        if (m_model)
            QTRY_VERIFY_WITH_TIMEOUT(!m_model->isLoading(), 15000);
        m_hooks.reset();
        m_panel.reset();
        m_model.reset();
        m_fixture.reset();
    }

    void presentationIsRequestedByPresence_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("requested");

        QTest::newRow("autoshow, empty") << u"VORNHELM_AUTOSHOW"_s << QString() << true;
        QTest::newRow("snapshot") << u"VORNHELM_SNAPSHOT"_s << u"/tmp/x.png"_s << true;
        QTest::newRow("section, even unknown") << u"VORNHELM_SECTION"_s << u"nowhere"_s << true;
        QTest::newRow("detail") << u"VORNHELM_DETAIL"_s << u"team:1"_s << true;
        QTest::newRow("banner alone") << u"VORNHELM_BANNER"_s << u"0"_s << true;
        QTest::newRow("floating does not open") << u"VORNHELM_FLOATING"_s << u"1"_s << false;
        QTest::newRow("floating after does not open") << u"VORNHELM_FLOATING_AFTER"_s << u"1"_s << false;
        QTest::newRow("pinned does not open") << u"VORNHELM_PINNED"_s << u"1"_s << false;
        QTest::newRow("other prefix") << u"VORNHELMX_AUTOSHOW"_s << u"1"_s << false;
        QTest::newRow("lower case") << u"vornhelm_autoshow"_s << u"1"_s << false;
    }

    void presentationIsRequestedByPresence()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, requested);

        QCOMPARE(DebugHooks::isPresentationRequested(environmentWith({{name, value}})), requested);
        QVERIFY(!DebugHooks::isPresentationRequested(QProcessEnvironment()));
    }

    void sectionMustBeNamedExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<AppModel::Section>>("section");

        QTest::newRow("teams") << u"teams"_s << std::optional(AppModel::Section::teams);
        QTest::newRow("fixtures") << u"fixtures"_s << std::optional(AppModel::Section::fixtures);
        QTest::newRow("standings") << u"standings"_s << std::optional(AppModel::Section::standings);
        QTest::newRow("stadiums") << u"stadiums"_s << std::optional(AppModel::Section::stadiums);
        QTest::newRow("favorites") << u"favorites"_s << std::optional(AppModel::Section::favorites);
        QTest::newRow("capitalised") << u"Teams"_s << std::optional<AppModel::Section>();
        QTest::newRow("british spelling") << u"favourites"_s << std::optional<AppModel::Section>();
        QTest::newRow("padded") << u" teams"_s << std::optional<AppModel::Section>();
        QTest::newRow("empty") << QString() << std::optional<AppModel::Section>();
    }

    void sectionMustBeNamedExactly()
    {
        QFETCH(QString, value);
        QFETCH(std::optional<AppModel::Section>, section);

        QCOMPARE(DebugHooks::requestedSection(environmentWith({{u"VORNHELM_SECTION"_s, value}})), section);
    }

    void floatingIsOnOnlyForOne_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<bool>>("floating");

        QTest::newRow("1") << u"1"_s << std::optional(true);
        QTest::newRow("true") << u"true"_s << std::optional(false);
        QTest::newRow("0") << u"0"_s << std::optional(false);
        QTest::newRow("empty") << QString() << std::optional(false);
        QTest::newRow("1 with a space") << u"1 "_s << std::optional(false);
    }

    void floatingIsOnOnlyForOne()
    {
        QFETCH(QString, value);
        QFETCH(std::optional<bool>, floating);

        const QString name = u"VORNHELM_FLOATING"_s;
        QCOMPARE(DebugHooks::floatingRequest(environmentWith({{name, value}}), name), floating);
        QCOMPARE(DebugHooks::floatingRequest(QProcessEnvironment(), name), std::optional<bool>());
    }

    void routeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<PanelRoute>>("route");

        QTest::newRow("team:12") << u"team:12"_s << std::optional(PanelRoute::team(u"12"_s));
        QTest::newRow("match::7, the empty piece dropped")
            << u"match::7"_s << std::optional(PanelRoute::match(u"7"_s));
        QTest::newRow("stadium:3") << u"stadium:3"_s << std::optional(PanelRoute::stadium(u"3"_s));
        QTest::newRow("leading and trailing colons")
            << u":team:12:"_s << std::optional(PanelRoute::team(u"12"_s));
        QTest::newRow("identifier kept as written")
            << u"team: 12"_s << std::optional(PanelRoute::team(u" 12"_s));
        QTest::newRow("stadium:3:x, one piece too many") << u"stadium:3:x"_s << std::optional<PanelRoute>();
        QTest::newRow("team alone") << u"team"_s << std::optional<PanelRoute>();
        QTest::newRow("team: with an empty identifier") << u"team:"_s << std::optional<PanelRoute>();
        QTest::newRow("settings:anything") << u"settings:anything"_s << std::optional(PanelRoute::settings());
        QTest::newRow("settings with more pieces")
            << u"settings:a:b:c"_s << std::optional(PanelRoute::settings());
        QTest::newRow("settings alone") << u"settings"_s << std::optional(PanelRoute::settings());
        QTest::newRow("case matters") << u"Team:12"_s << std::optional<PanelRoute>();
        QTest::newRow("Settings capitalised") << u"Settings"_s << std::optional<PanelRoute>();
        QTest::newRow("unknown kind") << u"player:9"_s << std::optional<PanelRoute>();
        QTest::newRow("empty") << QString() << std::optional<PanelRoute>();
        QTest::newRow("colons only") << u":::"_s << std::optional<PanelRoute>();
    }

    void routeTexts()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<PanelRoute>, route);

        QCOMPARE(DebugHooks::route(text), route);
    }

    void launchHooksSetSectionAndFloating_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("floating");
        QTest::addColumn<AppModel::Section>("expectedSection");
        QTest::addColumn<bool>("expectedFloating");

        QTest::newRow("teams") << u"teams"_s << QString() << AppModel::Section::teams << false;
        QTest::newRow("Teams is ignored") << u"Teams"_s << QString() << AppModel::Section::fixtures << false;
        QTest::newRow("floating 1") << QString() << u"1"_s << AppModel::Section::fixtures << true;
        QTest::newRow("floating true turns it off")
            << QString() << u"true"_s << AppModel::Section::fixtures << false;
    }

    void launchHooksSetSectionAndFloating()
    {
        QFETCH(QString, section);
        QFETCH(QString, floating);
        QFETCH(AppModel::Section, expectedSection);
        QFETCH(bool, expectedFloating);

        makeHooks();
        if (!section.isNull())
            setEnvironment({{u"VORNHELM_SECTION"_s, section}});
        if (!floating.isNull()) {
            setEnvironment({{u"VORNHELM_FLOATING"_s, floating}});
            // Starts from the opposite, so that the hook's write shows.
            m_model->setFloatingCards(!expectedFloating);
        }
        m_hooks->apply();

        QCOMPARE(m_model->section(), expectedSection);
        QCOMPARE(m_model->floatingCards(), expectedFloating);
        QCOMPARE(m_panel->panel().glassLook().feathered, expectedFloating);
        if (!floating.isNull())
            QCOMPARE(m_fixture->defaults->boolean(u"FloatingCards"_s), std::optional(expectedFloating));
        // Neither a detail nor a snapshot: nothing waits for a load.
        QVERIFY(m_steps.delays.isEmpty());
    }

    void afterLoadWaitsAtMost41TriesForALoad()
    {
        makeHooks();
        setEnvironment({{u"VORNHELM_DETAIL"_s, u"team:12"_s}, {u"VORNHELM_BANNER"_s, QString()}});
        m_hooks->apply();
        for (int attempt = 0; attempt < DebugHooks::afterLoadRetries; ++attempt) {
            QVERIFY(m_model->detailStack().isEmpty());
            QVERIFY(!m_model->activeBanner());
            QVERIFY(m_steps.runNext());
        }
        QCOMPARE(m_steps.delays, QList<std::chrono::milliseconds>(41, 300ms));
        // The last try went on without data: the page and the banner, and nothing more to wait for.
        QCOMPARE(m_model->detailStack(), Routes {PanelRoute::team(u"12"_s)});
        QCOMPARE(m_model->activeBanner(), std::optional(DebugHooks::demoBanner()));
        QVERIFY(m_steps.pending.isEmpty());
        QCOMPARE(m_quits, 0);
    }

    void afterLoadGoesOnAtOnceOnceDataIsThere()
    {
        SampleService service({u"--frozen"_s, u"2026-06-17T20:30:00Z"_s});
        QVERIFY(service.start());
        makeHooks(service.baseUrl());
        m_model->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(m_model->lastUpdated(), 15000);

        setEnvironment({{u"VORNHELM_DETAIL"_s, u"settings:x"_s}});
        m_hooks->apply();
        QVERIFY(m_steps.delays.isEmpty());
        QCOMPARE(m_model->detailStack(), Routes {PanelRoute::settings()});
    }

    void bannerNeedsADetailOrASnapshot()
    {
        makeHooks();
        setEnvironment({{u"VORNHELM_BANNER"_s, u"1"_s}, {u"VORNHELM_FLOATING_AFTER"_s, u"1"_s}});
        m_hooks->apply();
        QVERIFY(m_steps.delays.isEmpty());
        QVERIFY(!m_model->activeBanner());
        QVERIFY(!m_model->floatingCards());
    }

    void malformedDetailOpensNothing()
    {
        makeHooks();
        setEnvironment({{u"VORNHELM_DETAIL"_s, u"team"_s}});
        m_hooks->apply();
        runRetries();
        QVERIFY(m_model->detailStack().isEmpty());
    }

    void floatingAfterIsAppliedOnlyAfterTheLoad()
    {
        makeHooks();
        setEnvironment({{u"VORNHELM_SNAPSHOT"_s, m_folder.filePath(u"after.png"_s)},
            {u"VORNHELM_FLOATING_AFTER"_s, u"1"_s}});
        m_hooks->apply();
        QVERIFY(!m_model->floatingCards());
        runRetries();
        QVERIFY(m_model->floatingCards());
        QVERIFY(m_panel->panel().glassLook().feathered);
    }

    void snapshotWritesThePanelAndQuits()
    {
        makeHooks();
        const QString path = m_folder.filePath(u"panel.png"_s);
        setEnvironment({{u"VORNHELM_SNAPSHOT"_s, path}});
        m_panel->show(std::nullopt);
        m_hooks->apply();
        runRetries();
        QCOMPARE(m_steps.delays.last(), 700ms);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(m_quits, 0);

        {
            MessageLog log;
            QVERIFY(m_steps.runNext());
            QCOMPARE(log.lines, QStringList {u"Vornhelm snapshot → "_s + path});
        }
        QCOMPARE(m_quits, 1);
        QImageReader reader(path);
        QCOMPARE(reader.format(), "png"_ba);
        const QImage image = reader.read();
        QCOMPARE(image.size(), m_panel->panel().panelGeometry().size());
        // The glass is drawn: frost in the middle, the rounded clip leaving the corner clear.
        QVERIFY(qAlpha(image.pixel(image.rect().center())) > 128);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    void unwritableSnapshotIsReportedAndStillQuits()
    {
        makeHooks();
        const QString path = m_folder.filePath(u"missing/folder/panel.png"_s);
        setEnvironment({{u"VORNHELM_SNAPSHOT"_s, path}});
        m_hooks->apply();
        runRetries();
        {
            MessageLog log;
            QVERIFY(m_steps.runNext());
            // Only the failure: no line claims a snapshot that does not exist.
            QCOMPARE(log.lines, QStringList {u"Vornhelm snapshot could not be written to "_s + path});
        }
        QCOMPARE(m_quits, 1);
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(DebugHooksTest)
#include "tst_DebugHooks.moc"
