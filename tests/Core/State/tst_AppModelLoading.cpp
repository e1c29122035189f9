/*
 * Checks how AppModel loads its data from cache files and from a SampleService that can be told to
 * fail, delay or trickle single endpoints. A typical test starts the service, passes its address
 * to a ModelFixture, writes any cache files and then builds the model, which reads the cache at
 * once. load() then runs one fetchAll() to its end, and the test compares the model's data, error
 * message and update time with the service's request log. Tests that leave out the service cover
 * the unreachable case. The order matters: the address must exist before the fixture, and the
 * cache before the model.
 */
#include "ModelFixture.h"

#include "SampleService.h"

#include <QSignalSpy>
#include <QTimer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Compared word for word with the model's message, so changing the text there means changing it
// here.
const QString unreachable = u"Couldn't reach the World Cup service."_s;
// A fixed moment in the past, which tells an update time taken from the cache apart from one set
// by a load.
const QDateTime cacheDate(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC);

// Makes the comparison of request logs independent of the order in which requests arrive. Repeated
// paths are kept, so the number of requests is still checked. The list is taken by value, leaving
// the caller's untouched.
QStringList sorted(QStringList paths)
{
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Keeps the event loop running until the whole load has finished, so its results can be checked on
// the next line.
void load(AppModel& model)
{
    QCoro::waitFor(model.fetchAll());
}

// Cache files of the bundled data for the endpoints named, dated `cacheDate`.
void writeBundledCache(const ModelFixture& fixture, const QStringList& endpoints)
{
    // The directory has to hold one file per endpoint. For teams, teams.json is read from it and
    // written to the cache as get_teams.json.
    const QString data = qEnvironmentVariable("BRANTOLLE_SAMPLE_DATA");
    for (const QString& endpoint : endpoints) {
        QFile source(data + u"/"_s + endpoint + u".json"_s);
        // A failing QVERIFY leaves this helper only: the test is marked as failed, but its caller
        // carries on.
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString name = u"get_"_s + endpoint + u".json"_s;
        fixture.writeCache(name, source.readAll());
        QFile written(fixture.cacheFile(name));
        // setFileTime() needs an open file, and ReadWrite opens it without emptying it, so the
        // data just written survives.
        QVERIFY(written.open(QIODevice::ReadWrite));
        // The modification time is what the model reports as lastUpdated() after reading the
        // cache.
        QVERIFY(written.setFileTime(cacheDate, QFileDevice::FileModificationTime));
    }
}

} // namespace

class AppModelLoadingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SampleService> m_service;

    // A fresh service for each test, so that faults and the request log start empty.
    bool startService(const QStringList& arguments = {})
    {
        // Callers have to check the returned value before using baseUrl(). Faults are passed as
        // pairs: --fault, then the path and its fault joined by an equals sign.
        m_service = std::make_unique<SampleService>(arguments);
        return m_service->start();
    }

private slots:
    // Runs after every test, even a failed one. By then the test's own model and fixture are gone,
    // so the service is the last to go.
    void cleanup() { m_service.reset(); }

    void unreachableFirstLaunchReportsIt()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        QSignalSpy loading(model.get(), &AppModel::isLoadingChanged);
        load(*model);
        QCOMPARE(model->errorMessage(), std::optional(unreachable));
        // Neither the cache nor the network supplied anything, so there is no moment to report.
        QCOMPARE(model->lastUpdated(), std::nullopt);
        QCOMPARE(model->isLoading(), false);
        QCOMPARE(loading.count(), 2); // on, then off
        QCOMPARE(model->trayTitle(), std::nullopt);
    }

    void unreachableWithCache_data()
    {
        QTest::addColumn<QStringList>("cached");
        QTest::addColumn<bool>("reportsError");

        // Cached teams or games give the user something to look at, so a failed load stays silent.
        // Stadiums and groups, alone or together, do not count as that.
        QTest::newRow("teams") << QStringList {u"teams"_s} << false;
        QTest::newRow("games") << QStringList {u"games"_s} << false;
        QTest::newRow("stadiums only") << QStringList {u"stadiums"_s} << true;
        QTest::newRow("groups only") << QStringList {u"groups"_s} << true;
        QTest::newRow("stadiums and groups") << QStringList {u"stadiums"_s, u"groups"_s} << true;
    }

    void unreachableWithCache()
    {
        QFETCH(QStringList, cached);
        QFETCH(bool, reportsError);

        ModelFixture fixture;
        writeBundledCache(fixture, cached);
        const auto model = fixture.makeModel();
        // Checked before the load as well as after it: the cache sets the time, and a load that
        // brings nothing must not move it.
        QCOMPARE(model->lastUpdated(), std::optional(cacheDate));

        load(*model);
        QCOMPARE(model->errorMessage(), reportsError ? std::optional(unreachable) : std::nullopt);
        QCOMPARE(model->lastUpdated(), std::optional(cacheDate));
        QCOMPARE(model->isLoading(), false);
    }

    void cacheWithOnlyTeamsFillsTheTeams()
    {
        ModelFixture fixture;
        writeBundledCache(fixture, {u"teams"_s});
        const auto model = fixture.makeModel();
        QCOMPARE(model->teamsByID().size(), 48);
        // No load has run at this point, so the data can only come from the cache file.
        QCOMPARE(model->teamsByID().value(u"1"_s).nameEn, u"Mexico"_s);
        QCOMPARE(model->allMatches(), QList<Match>());
        QCOMPARE(model->errorMessage(), std::nullopt);
        QCOMPARE(model->lastUpdated(), std::optional(cacheDate));
    }

    void cacheFillsEverythingInOrder()
    {
        ModelFixture fixture;
        // Games are named first and therefore written first, before the teams and stadiums that
        // their names come from.
        writeBundledCache(fixture, {u"games"_s, u"groups"_s, u"teams"_s, u"stadiums"_s});
        const auto model = fixture.makeModel();
        QCOMPARE(model->allMatches().size(), 104);
        // Games are normalised after the teams and stadiums are known, whatever the read order.
        const Match opener = model->allMatches().first();
        QCOMPARE(opener.id, u"1"_s);
        QCOMPARE(opener.homeTeam, u"Mexico"_s);
        QCOMPARE(opener.stadium, u"Estadio Azteca"_s);
        QCOMPARE(opener.kickoffDate, std::optional(QDateTime(QDate(2026, 6, 11), QTime(19, 0), Qt::UTC)));
        QCOMPARE(model->standings().size(), 12);
        QCOMPARE(model->standings().first().standings.first().team, u"Mexico"_s);
        // Checks the whole list with the model's own ordering, since the opener alone would not
        // reveal a wrong order further down.
        QVERIFY(std::is_sorted(
            model->allMatches().cbegin(), model->allMatches().cend(), AppModel::sortMatchesByKickoff));
    }

    void duplicateTeamIdentifiersKeepTheFirst()
    {
        ModelFixture fixture;
        // Three entries share two identifiers, so two teams remain, and identifier 1 must keep the
        // name First instead of being overwritten by Second.
        fixture.writeCache(u"get_teams.json"_s,
            Wire::body(u"teams"_s,
                {Wire::team(u"1"_s, u"First"_s, u"FIR"_s), Wire::team(u"1"_s, u"Second"_s, u"SEC"_s),
                    Wire::team(u"2"_s, u"Other"_s, u"OTH"_s)}));
        const auto model = fixture.makeModel();
        QCOMPARE(model->teamsByID().size(), 2);
        QCOMPARE(model->teamsByID().value(u"1"_s).nameEn, u"First"_s);
    }

    void fullLoadThenOnlyGroupsAndGames()
    {
        QVERIFY(startService());
        ModelFixture fixture(m_service->baseUrl());
        const auto model = fixture.makeModel();
        // Taken before the load, so an update time at or after it must have been set by this load.
        const QDateTime before = QDateTime::currentDateTime();

        load(*model);
        QCOMPARE(sorted(m_service->requestedPaths()),
            QStringList({u"/get/games"_s, u"/get/groups"_s, u"/get/stadiums"_s, u"/get/teams"_s}));
        QCOMPARE(model->teamsByID().size(), 48);
        QCOMPARE(model->stadiumsByID().size(), 16);
        QCOMPARE(model->standings().size(), 12);
        QCOMPARE(model->allMatches().size(), 104);
        QCOMPARE(model->errorMessage(), std::nullopt);
        QVERIFY(model->lastUpdated() && *model->lastUpdated() >= before);
        QCOMPARE(model->isLoading(), false);
        QVERIFY(QFile::exists(fixture.cacheFile(u"get_games.json"_s)));

        // Empties the log so that the next comparison sees the second load alone. Teams and
        // stadiums are already in memory by then and are not asked for again.
        QVERIFY(m_service->clearRequests());
        load(*model);
        QCOMPARE(sorted(m_service->requestedPaths()), QStringList({u"/get/games"_s, u"/get/groups"_s}));
    }

    void firstLoadWithFaults_data()
    {
        QTest::addColumn<QStringList>("faults"); // path=spec
        QTest::addColumn<int>("teams");
        QTest::addColumn<int>("standings");
        QTest::addColumn<int>("matches");
        QTest::addColumn<bool>("reportsError");

        // One failing endpoint does not hold back the others: teams and standings are applied, and
        // no error is shown.
        QTest::newRow("games fail") << QStringList {u"/get/games=status:500"_s} << 48 << 12 << 0 << false;
        QTest::newRow("games malformed") << QStringList {u"/get/games=malformed"_s} << 48 << 12 << 0 << false;
        QTest::newRow("games empty") << QStringList {u"/get/games=empty"_s} << 48 << 12 << 0 << false;
        // A plain array without the usual wrapper object is accepted and gives all 104 matches.
        QTest::newRow("games as a bare array")
            << QStringList {u"/get/games=bare"_s} << 48 << 12 << 104 << false;
        // Games and groups do not depend on the teams having arrived: their counts stay complete
        // with no team known.
        QTest::newRow("teams rejected")
            << QStringList {u"/get/teams=status:403"_s} << 0 << 12 << 104 << false;
        // Nothing shows in the three counts, yet no error is reported, because a single successful
        // answer makes the load count. That differs from unreachableWithCache, where stadiums that
        // are merely cached do not suppress the error.
        QTest::newRow("only stadiums arrive") << QStringList {u"/get/teams=status:500"_s,
            u"/get/groups=status:429"_s, u"/get/games=status:502"_s}
                                              << 0 << 0 << 0 << false;
        // Answers that arrive but hold no entries are treated like failures: if all four are
        // empty, the service is reported as unreachable.
        QTest::newRow("everything empty") << QStringList {u"/get/teams=empty"_s, u"/get/stadiums=empty"_s,
            u"/get/groups=empty"_s, u"/get/games=empty"_s}
                                          << 0 << 0 << 0 << true;
        QTest::newRow("everything fails") << QStringList {u"/get/teams=status:500"_s,
            u"/get/stadiums=malformed"_s, u"/get/groups=status:404"_s, u"/get/games=status:401"_s}
                                          << 0 << 0 << 0 << true;
    }

    void firstLoadWithFaults()
    {
        QFETCH(QStringList, faults);
        QStringList arguments;
        // Turns each fault of the row into two arguments, so a row with three faults starts the
        // service with six.
        for (const QString& fault : faults)
            arguments << u"--fault"_s << fault;
        QVERIFY(startService(arguments));
        ModelFixture fixture(m_service->baseUrl());
        const auto model = fixture.makeModel();

        load(*model);
        QTEST(int(model->teamsByID().size()), "teams");
        QTEST(int(model->standings().size()), "standings");
        QTEST(int(model->allMatches().size()), "matches");
        QFETCH(bool, reportsError);
        QCOMPARE(model->errorMessage(), reportsError ? std::optional(unreachable) : std::nullopt);
        // With no cache, an update time exists exactly when the load brought something, so it is
        // the opposite of the error.
        QCOMPARE(model->lastUpdated().has_value(), !reportsError);
        QCOMPARE(model->isLoading(), false);
    }

    void gamesFailingWhileGroupsSucceed()
    {
        // The first load gets games but no groups, so the second has standings to gain and matches
        // to lose.
        QVERIFY(startService({u"--fault"_s, u"/get/groups=empty"_s}));
        ModelFixture fixture(m_service->baseUrl());
        const auto model = fixture.makeModel();
        load(*model);
        QCOMPARE(model->standings(), QList<GroupStanding>());
        const QList<Match> matches = model->allMatches();
        // Dereferenced without a check: the first load applied games, so a time has been set.
        const QDateTime firstUpdate = *model->lastUpdated();

        // Swaps the faults while the service keeps running: groups answer from now on and games
        // fail.
        QVERIFY(m_service->setFault(u"/get/groups"_s, QString()));
        QVERIFY(m_service->setFault(u"/get/games"_s, u"status:500"_s));
        QSignalSpy standingsChanged(model.get(), &AppModel::standingsChanged);
        QSignalSpy matchesChanged(model.get(), &AppModel::allMatchesChanged);
        QSignalSpy titled(model.get(), &AppModel::trayTitleChanged);
        QSignalSpy rebuilt(model.get(), &AppModel::derivedDataRebuilt);
        QTest::qWait(5); // a later clock reading for lastUpdated
        load(*model);

        QCOMPARE(standingsChanged.count(), 1);
        QCOMPARE(model->standings().size(), 12);
        // A failed request must not empty or republish the matches that are already known.
        QCOMPARE(matchesChanged.count(), 0);
        QCOMPARE(model->allMatches(), matches);
        // The new standings cause one rebuild for the whole load, and the tray title is announced
        // once with it, although the matches stayed the same.
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(titled.count(), 1);
        QCOMPARE(model->errorMessage(), std::nullopt);
        QVERIFY(*model->lastUpdated() > firstUpdate);
    }

    void emptyGamesKeepKnownMatchesAndUnchangedStandingsStayQuiet()
    {
        QVERIFY(startService());
        ModelFixture fixture(m_service->baseUrl());
        const auto model = fixture.makeModel();
        load(*model);
        const QList<Match> matches = model->allMatches();
        QCOMPARE(matches.size(), 104);

        // An empty list of games is not taken as news that all matches are gone; the 104 known
        // ones stay.
        QVERIFY(m_service->setFault(u"/get/games"_s, u"empty"_s));
        QSignalSpy standingsChanged(model.get(), &AppModel::standingsChanged);
        QSignalSpy fixturesChanged(model.get(), &AppModel::matchesChanged);
        load(*model);
        QCOMPARE(model->allMatches(), matches);
        // The groups were loaded again, but their content is equal to the known standings, so no
        // signal is sent.
        QCOMPARE(standingsChanged.count(), 0);
        QCOMPARE(fixturesChanged.count(), 0);
        QCOMPARE(model->errorMessage(), std::nullopt);
    }

    void cachedTeamsAndStadiumsAreNeverRequested()
    {
        QVERIFY(startService());
        ModelFixture fixture(m_service->baseUrl());
        writeBundledCache(fixture, {u"teams"_s, u"stadiums"_s});
        const auto model = fixture.makeModel();
        // Two loads, so that a request for teams or stadiums delayed to the second one would also
        // show up. Games and groups are asked for once per load.
        load(*model);
        load(*model);
        QCOMPARE(sorted(m_service->requestedPaths()),
            QStringList({u"/get/games"_s, u"/get/games"_s, u"/get/groups"_s, u"/get/groups"_s}));
        QCOMPARE(model->allMatches().first().homeTeam, u"Mexico"_s);
    }

    void knownTeamsAreNoNewsForALoad()
    {
        // Teams and stadiums known from the cache are not asked for, and that empty answer applies nothing.
        QVERIFY(startService(
            {u"--fault"_s, u"/get/groups=status:500"_s, u"--fault"_s, u"/get/games=status:500"_s}));
        ModelFixture fixture(m_service->baseUrl());
        writeBundledCache(fixture, {u"teams"_s, u"stadiums"_s});
        const auto model = fixture.makeModel();
        // Attached after makeModel(), so the filling from the cache is not counted.
        QSignalSpy teamsChanged(model.get(), &AppModel::teamsByIDChanged);
        load(*model);
        QCOMPARE(teamsChanged.count(), 0);
        // Both real requests failed and the other two were not needed, so the load applied nothing
        // and the cache date stays. The cached teams also keep the error away.
        QCOMPARE(model->lastUpdated(), std::optional(cacheDate));
        QCOMPARE(model->errorMessage(), std::nullopt);
    }

    void overlappingLoadIsDropped()
    {
        // The delay keeps the first load running long enough for a second one to overlap it.
        QVERIFY(startService({u"--fault"_s, u"/get/games=delay:1500"_s}));
        ModelFixture fixture(m_service->baseUrl());
        const auto model = fixture.makeModel();

        // The coroutine runs up to its first wait before returning, so the loading flag is already
        // set on the next line. Keep the task, because the test waits for it later.
        QCoro::Task<> running = model->fetchAll();
        QCOMPARE(model->isLoading(), true);
        // Attached while the first load is running, so any signal before the wait would come from
        // the dropped call.
        QSignalSpy loading(model.get(), &AppModel::isLoadingChanged);
        QSignalSpy error(model.get(), &AppModel::errorMessageChanged);
        QCoro::Task<> dropped = model->fetchAll();
        // The second call returns at once instead of queueing behind the first, and it must not
        // touch the loading flag or the error.
        QVERIFY(dropped.isReady());
        QCOMPARE(loading.count(), 0);
        QCOMPARE(error.count(), 0);
        // Queued on the event loop, so it runs while the first load is still waiting for the games
        // and is dropped too. The single request for games counted below proves it.
        model->refresh();

        QCoro::waitFor(running);
        QCOMPARE(model->isLoading(), false);
        QTest::qWait(200); // the queued refresh has run by now
        QCOMPARE(model->isLoading(), false);
        QCOMPARE(m_service->requestedPaths().count(u"/get/games"_s), 1);
        // The guard is lifted at the end: the next load runs.
        load(*model);
        QCOMPARE(m_service->requestedPaths().count(u"/get/games"_s), 2);
    }

    // A service trickling its answer no longer holds the load: it ends at the deadline, and the next
    // refresh loads again.
    void tricklingServiceEndsTheLoadAndTheNextOneRuns()
    {
        QVERIFY(startService({u"--fault"_s, u"/get/games=trickle:50"_s}));
        ModelFixture fixture(m_service->baseUrl());
        // The first limit is the idle time and the second the deadline for the whole request. A
        // trickle keeps resetting the idle time, so only the 800 ms deadline can end it. The
        // limits must be set before makeModel().
        fixture.limits = {std::chrono::seconds(30), std::chrono::milliseconds(800)};
        const auto model = fixture.makeModel();

        QCoro::Task<> running = model->fetchAll();
        // Bounded well below the idle limit: only the deadline can end the trickle in time.
        QTRY_VERIFY_WITH_TIMEOUT(running.isReady(), 10'000);
        QCOMPARE(model->isLoading(), false);
        // Only the endpoint that ran out of time is lost. The teams from the same load are
        // applied, and therefore no error is shown.
        QVERIFY(model->allMatches().isEmpty());
        QCOMPARE(model->teamsByID().size(), 48);
        QCOMPARE(model->errorMessage(), std::nullopt);

        QVERIFY(m_service->setFault(u"/get/games"_s, QString()));
        model->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(model->allMatches().size(), 104, 10'000);
        // Waited for separately, so the test does not assume that the matches appear and the load
        // ends at the same moment.
        QTRY_COMPARE(model->isLoading(), false);
        // One request ended by the deadline and one that completed; the model did not retry on its
        // own in between.
        QCOMPARE(m_service->requestedPaths().count(u"/get/games"_s), 2);
    }

    void refreshLoadsOnTheEventLoop()
    {
        QVERIFY(startService());
        ModelFixture fixture(m_service->baseUrl());
        const auto model = fixture.makeModel();
        model->refresh();
        QCOMPARE(model->isLoading(), false); // started by the event loop, not inside refresh()
        // Returns to the event loop, which is what lets the queued load start at all.
        QTRY_VERIFY_WITH_TIMEOUT(model->lastUpdated().has_value(), 15000);
        QCOMPARE(model->isLoading(), false);
        QCOMPARE(model->allMatches().size(), 104);
    }

    void destroyedModelLoadsNothingMore()
    {
        QVERIFY(startService({u"--fault"_s, u"/get/games=delay:800"_s}));
        ModelFixture fixture(m_service->baseUrl());
        {
            const auto model = fixture.makeModel();
            // The model is destroyed at the end of this block before the event loop gets a turn,
            // so the queued call must vanish with it. The empty log after 300 ms proves that no
            // request went out.
            model->refresh(); // queued, never run
        }
        QTest::qWait(300);
        QCOMPARE(m_service->requestedPaths(), QStringList());

        {
            const auto model = fixture.makeModel();
            QCoro::Task<> running = model->fetchAll();
            // Waits until the request has reached the service, so that the model is destroyed in
            // the middle of a load and not before it. The task, declared later, is destroyed
            // before the model.
            QTRY_VERIFY_WITH_TIMEOUT(m_service->requestedPaths().contains(u"/get/games"_s), 10000);
            // Gone while its children wait: they finish unseen.
        }
        // Longer than the 800 ms delay, so the answer comes back while the model no longer exists.
        // Handling it must neither crash nor lead to another request.
        QTest::qWait(1500);
        QCOMPARE(m_service->requestedPaths().count(u"/get/games"_s), 1);
    }

    void pollingStartsOneIntervalLater()
    {
        QVERIFY(startService());
        ModelFixture fixture(m_service->baseUrl());
        // Stored before makeModel() so that the model starts with the shorter interval and the
        // test does not have to wait for the default thirty seconds.
        fixture.defaults->set(u"RefreshIntervalSeconds"_s, qint64(15));
        const auto model = fixture.makeModel();
        model->startPolling();
        QVERIFY(model->pollingTimer() && model->pollingTimer()->isActive());
        QCOMPARE(model->pollingTimer()->interval(), 15000);
        // Five of the fifteen seconds: startPolling() must not load straight away, so the log is
        // still empty. The first tick is due about ten seconds into the wait that follows, which
        // allows up to 25.
        QTest::qWait(5000);
        QCOMPARE(m_service->requestedPaths(), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(model->lastUpdated().has_value(), 25000);
        QCOMPARE(model->allMatches().size(), 104);
    }
};

// A QCoreApplication is enough here: its event loop serves the network, the timers and the
// coroutines, and no display is needed.
QTEST_GUILESS_MAIN(AppModelLoadingTest)
#include "tst_AppModelLoading.moc"
