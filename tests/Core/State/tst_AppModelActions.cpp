/*
 * Drives an AppModel through what a user can do (opening and leaving pages, following teams,
 * pinning a match, choosing tray mode and refresh interval) and checks the resulting state, the
 * number of signals and the values stored on disk. A test builds a ModelFixture, writes cache
 * files or settings if it needs them, and only then calls makeModel(), because the model takes its
 * starting state from them. Signal spies are attached after that, so they count the action under
 * test and not the start-up. Stored values are read back through a new UserDefaults on the
 * fixture's settings file. Several page tests depend on timing: a page that was left stays in
 * poppingRoute() until a delayed task clears it.
 */
#include "ModelFixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

using Mode = AppModel::TrayDisplayMode;
using Interval = AppModel::RefreshInterval;

// Tray titles expected for matches 1 and 2 of writeMatchDay(): home flag, score, away flag. Match
// 2 is written without explicit scores, and its title is still expected to read 0–0.
const QString mexicoLeads = u"🇲🇽 1–0 🇿🇦"_s;
const QString koreaLevel = u"🇰🇷 0–0 🇨🇿"_s;

// Two live matches at one kickoff (1 and 2), a finished one at the same time (4), a later one (3).
void writeMatchDay(const ModelFixture& fixture)
{
    // The last argument of a team is the country code that the tray title shows as a flag, so MX
    // and ZA give the two flags of mexicoLeads.
    fixture.writeCache(u"get_teams.json"_s,
        Wire::body(u"teams"_s,
            {Wire::team(u"1"_s, u"Mexico"_s, u"MEX"_s, u"MX"_s),
                Wire::team(u"2"_s, u"South Africa"_s, u"RSA"_s, u"ZA"_s),
                Wire::team(u"3"_s, u"Korea Republic"_s, u"KOR"_s, u"KR"_s),
                Wire::team(u"4"_s, u"Czechia"_s, u"CZE"_s, u"CZ"_s)}));
    // The arguments are match, home team, away team, state of play, home score, away score and
    // kickoff time. Match 3 alone passes a time; the others share the default one, which the tests
    // for concurrent matches and for list order depend on.
    fixture.writeCache(u"get_games.json"_s,
        Wire::body(u"games"_s,
            {Wire::game(u"1"_s, u"1"_s, u"2"_s, u"45"_s, u"1"_s, u"0"_s),
                Wire::game(u"2"_s, u"3"_s, u"4"_s, u"30"_s),
                Wire::game(u"3"_s, u"1"_s, u"3"_s, u"notstarted"_s, u"0"_s, u"0"_s, u"16:00"_s),
                Wire::game(u"4"_s, u"2"_s, u"4"_s, u"finished"_s, u"2"_s, u"2"_s)}));
}

// Keeps the order of the list, so comparing its result checks the sorting as well as the contents.
QStringList ids(const QList<Match>& matches)
{
    QStringList listed;
    for (const Match& match : matches)
        listed.append(match.id);
    return listed;
}

// The identifier must exist in the model: the assertion is compiled out when QT_NO_DEBUG is
// defined, and the end iterator would then be dereferenced. The reference points into the model's
// list, so use it before anything replaces the matches.
const Match& matchWithID(const AppModel& model, const QString& id)
{
    const auto found = std::find_if(model.allMatches().cbegin(), model.allMatches().cend(),
        [&id](const Match& match) { return match.id == id; });
    Q_ASSERT(found != model.allMatches().cend());
    return *found;
}

} // namespace

class AppModelActionsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so local time means UTC for every model created here and
    // kickoff times do not depend on the machine.
    void initTestCase() { qputenv("TZ", "UTC"); }

    void backOnAnEmptyStackDoesNothing()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        QSignalSpy stack(model.get(), &AppModel::detailStackChanged);
        QSignalSpy popping(model.get(), &AppModel::poppingRouteChanged);
        model->back();
        // Long enough for the delayed clearing task to have woken, had back() started one, so a
        // late signal would be counted too.
        QTest::qWait(700);
        QCOMPARE(stack.count(), 0);
        QCOMPARE(popping.count(), 0);
    }

    void openStacksEveryRouteAndBackSlidesOut()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        // The same route is opened twice on purpose: the stack does not merge equal pages, and a
        // single back() must remove one of the two.
        model->open(PanelRoute::match(u"12"_s));
        model->open(PanelRoute::match(u"12"_s));
        QCOMPARE(model->detailStack(),
            QList<PanelRoute>({PanelRoute::match(u"12"_s), PanelRoute::match(u"12"_s)}));

        // The stack shrinks at once, while the removed page moves to poppingRoute() so that it can
        // still be drawn as it slides out. The marker is cleared later from the event loop, hence
        // the waiting comparison at the end.
        model->back();
        QCOMPARE(model->detailStack(), QList<PanelRoute>({PanelRoute::match(u"12"_s)}));
        QCOMPARE(model->poppingRoute(), std::optional(PanelRoute::match(u"12"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(model->poppingRoute(), std::nullopt, 3000);
    }

    void openEndsASlideOutForGood()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        model->open(PanelRoute::team(u"1"_s));
        model->back();
        // Opening a page during the slide-out clears the marker immediately. The task started by
        // back() is still pending at this point.
        model->open(PanelRoute::settings());
        QCOMPARE(model->poppingRoute(), std::nullopt);
        // Outlasts that pending task, which must neither bring the marker back nor touch the new
        // stack when it wakes.
        QTest::qWait(800);
        QCOMPARE(model->poppingRoute(), std::nullopt);
        QCOMPARE(model->detailStack(), QList<PanelRoute>({PanelRoute::settings()}));
    }

    void laterBackOfAnotherPageKeepsItsMarker()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        // Both pages have the identifier 3 and differ in kind alone, so a task that compared just
        // identifiers would clear the wrong marker.
        model->open(PanelRoute::stadium(u"3"_s));
        model->open(PanelRoute::team(u"3"_s));
        QElapsedTimer clock;
        clock.start();
        model->back();
        QTest::qWait(300);
        // Taken just before the second back(), so the age computed from it is never smaller than
        // the real age of the second task.
        const qint64 secondBack = clock.elapsed();
        model->back();
        QCOMPARE(model->poppingRoute(), std::optional(PanelRoute::stadium(u"3"_s)));

        // 700 ms after the first back its task has woken; the second one's cannot have yet.
        QTest::qWait(int(std::max<qint64>(0, 700 - clock.elapsed())));
        // With the second back() at about 300 ms, the check at 700 ms finds its task about 400 ms
        // old, well under 550. On a slow machine that gap can grow until either task might have
        // cleared the marker, and the result would prove nothing, so the test is skipped.
        if (clock.elapsed() - secondBack >= 550)
            QSKIP("The event loop was too slow to tell the two tasks apart");
        QCOMPARE(model->poppingRoute(), std::optional(PanelRoute::stadium(u"3"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(model->poppingRoute(), std::nullopt, 3000);
    }

    // The counterpart of the previous test: a task clears the marker if it equals the route that
    // the task was started for. Two equal routes cannot be told apart, so the first task ends the
    // second slide-out early.
    void laterBackOfAnEqualPageIsClearedByTheFirstTask()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        model->open(PanelRoute::match(u"7"_s));
        model->open(PanelRoute::match(u"7"_s));
        QElapsedTimer clock;
        model->back();
        QTest::qWait(300);
        // Started at the second back(), not the first. The first task is already about 300 ms old
        // here, so a clearing within 550 ms must come from it.
        clock.start();
        model->back();
        QCOMPARE(model->detailStack(), QList<PanelRoute>());
        QTRY_COMPARE_WITH_TIMEOUT(model->poppingRoute(), std::nullopt, 3000);
        QVERIFY(clock.elapsed() < 550); // before the second task could wake
    }

    void routesCompareAndHashByCaseAndIdentifier_data()
    {
        QTest::addColumn<PanelRoute>("a");
        QTest::addColumn<PanelRoute>("b");
        QTest::addColumn<bool>("equal");

        QTest::newRow("same match") << PanelRoute::match(u"1"_s) << PanelRoute::match(u"1"_s) << true;
        // Identifiers are compared as text, so 1 and 01 are different matches although they are
        // equal as numbers.
        QTest::newRow("other match") << PanelRoute::match(u"1"_s) << PanelRoute::match(u"01"_s) << false;
        QTest::newRow("team and match") << PanelRoute::team(u"1"_s) << PanelRoute::match(u"1"_s) << false;
        QTest::newRow("stadium and team") << PanelRoute::stadium(u"1"_s) << PanelRoute::team(u"1"_s) << false;
        // A default-constructed route is the settings page. The next row shows that an empty
        // identifier does not turn a team page into it.
        QTest::newRow("settings") << PanelRoute::settings() << PanelRoute() << true;
        QTest::newRow("settings and an empty team")
            << PanelRoute::settings() << PanelRoute::team(QString()) << false;
    }

    void routesCompareAndHashByCaseAndIdentifier()
    {
        QFETCH(PanelRoute, a);
        QFETCH(PanelRoute, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
        // Equal routes must have equal hashes under the same seed. Unequal ones may collide, so
        // nothing is demanded of their hashes.
        if (equal)
            QCOMPARE(qHash(a, 7), qHash(b, 7));
        // The set uses hashing and equality together, as real lookups do: equal routes collapse
        // into one entry and different ones stay two.
        QCOMPARE(QSet<PanelRoute>({a, b}).size(), equal ? 1 : 2);
    }

    void togglingFavouritesStoresTheSortedSet()
    {
        ModelFixture fixture;
        writeMatchDay(fixture);
        const auto model = fixture.makeModel();
        QCOMPARE(model->trayTitle(), std::optional(mexicoLeads));
        QSignalSpy titled(model.get(), &AppModel::trayTitleChanged);
        QSignalSpy rebuilt(model.get(), &AppModel::derivedDataRebuilt);

        // Teams 9 and 10 are not in the cached teams, so this also covers following a team the
        // model has no data for.
        model->toggleFavorite(u"9"_s);
        model->toggleFavorite(u"3"_s);
        model->toggleFavorite(u"10"_s);
        // Sorted as strings: 10 comes before 3 because the character 1 precedes 3. The sorting
        // gives the unordered set a stable form on disk.
        QCOMPARE(UserDefaults(fixture.settingsFile).stringList(u"FavoriteTeamIDs"_s),
            std::optional(QStringList({u"10"_s, u"3"_s, u"9"_s})));
        // One rebuild and one title signal per toggle, even where the title stays the same:
        // following team 9 leaves Mexico in the tray, yet it is announced.
        QCOMPARE(rebuilt.count(), 3);
        QCOMPARE(titled.count(), 3);
        // Following Korea puts its match first in the tray and the fixture list.
        QCOMPARE(model->trayTitle(), std::optional(koreaLevel));
        QCOMPARE(model->liveMatchesCache().first().id, u"2"_s);
        QStringList names;
        for (const TeamSummary& summary : model->favoriteTeamsCache())
            names.append(summary.name);
        // Listed by name and not by identifier, which would have put Team 10 first. Unknown teams
        // get a name made from their identifier.
        QCOMPARE(names, QStringList({u"Korea Republic"_s, u"Team 10"_s, u"Team 9"_s}));

        // Removing 3 and 9 leaves only team 10, which plays in none of the matches, so the order
        // falls back to the unfavoured one and Mexico returns to the tray.
        model->toggleFavorite(u"3"_s);
        model->toggleFavorite(u"9"_s);
        QCOMPARE(model->favoriteTeamIDs(), QSet<QString>({u"10"_s}));
        QCOMPARE(UserDefaults(fixture.settingsFile).stringList(u"FavoriteTeamIDs"_s),
            std::optional(QStringList({u"10"_s})));
        QCOMPARE(model->trayTitle(), std::optional(mexicoLeads));
    }

    // Whoever hears of a rebuild finds the caches and the tray title already rebuilt.
    void rebuildIsAnnouncedAfterItsResults()
    {
        ModelFixture fixture;
        writeMatchDay(fixture);
        const auto model = fixture.makeModel();
        std::optional<QString> title;
        QStringList followed;
        QString firstLive;
        // The values are copied inside the handler, at the moment of the signal. Reading them
        // after toggleFavorite() returns would also pass if the signal came too early.
        connect(model.get(), &AppModel::derivedDataRebuilt, this, [&] {
            title = model->trayTitle();
            followed.clear();
            for (const TeamSummary& summary : model->favoriteTeamsCache())
                followed.append(summary.name);
            firstLive = model->liveMatchesCache().first().id;
        });
        model->toggleFavorite(u"3"_s);
        QCOMPARE(title, std::optional(koreaLevel));
        QCOMPARE(followed, QStringList {u"Korea Republic"_s});
        QCOMPARE(firstLive, u"2"_s);
    }

    void favouritesReorderTheFixtureList()
    {
        ModelFixture fixture;
        writeMatchDay(fixture);
        const auto model = fixture.makeModel();
        // Setting the date alone is not relied on to fill the list; applySelectedDateFilter() is
        // called after it.
        model->setSelectedDate(u"2026-06-14"_s);
        model->applySelectedDateFilter();
        // Without favourites the live matches 1 and 2 lead, then 4 comes before 3 because it
        // kicked off earlier.
        QCOMPARE(ids(model->matches()), QStringList({u"1"_s, u"2"_s, u"4"_s, u"3"_s}));

        QSignalSpy listed(model.get(), &AppModel::matchesChanged);
        model->applySelectedDateFilter();
        QCOMPARE(listed.count(), 0); // unchanged inputs publish nothing

        // Live matches stay first; followed teams come next within live and within the rest.
        model->toggleFavorite(u"4"_s);
        QCOMPARE(listed.count(), 1);
        // Team 4 plays in matches 2 and 4. Match 2 therefore passes 1 among the live ones, while 4
        // was already ahead of 3.
        QCOMPARE(ids(model->matches()), QStringList({u"2"_s, u"1"_s, u"4"_s, u"3"_s}));
        model->toggleFavorite(u"4"_s);
        model->toggleFavorite(u"3"_s);
        // With team 3 followed instead, match 3 moves ahead of the finished match 4, although it
        // starts later.
        QCOMPARE(ids(model->matches()), QStringList({u"2"_s, u"1"_s, u"3"_s, u"4"_s}));
    }

    void pinningFollowsAndStoresTheMatch()
    {
        ModelFixture fixture;
        writeMatchDay(fixture);
        const auto model = fixture.makeModel();
        QSignalSpy titled(model.get(), &AppModel::trayTitleChanged);
        QSignalSpy rebuilt(model.get(), &AppModel::derivedDataRebuilt);

        model->togglePinnedMatch(u"2"_s);
        // Pinning changes both the pinned match and the tray mode, and each change rebuilds.
        // Unpinning in rotate mode, where the mode stays, gives just one.
        QCOMPARE(rebuilt.count(), 2);
        QCOMPARE(titled.count(), 2);
        QCOMPARE(model->pinnedLiveMatchID(), std::optional(u"2"_s));
        QCOMPARE(model->trayDisplayMode(), Mode::pinned);
        QCOMPARE(model->trayTitle(), std::optional(koreaLevel));
        UserDefaults stored(fixture.settingsFile);
        QCOMPARE(stored.string(u"PinnedLiveMatchID"_s), std::optional(u"2"_s));
        QCOMPARE(stored.string(u"TrayDisplayMode"_s), std::optional(u"pinned"_s));

        // Another pin replaces the first; a pin that is not live leaves the tray on the first live match.
        model->togglePinnedMatch(u"3"_s);
        QCOMPARE(model->pinnedLiveMatchID(), std::optional(u"3"_s));
        QCOMPARE(UserDefaults(fixture.settingsFile).string(u"PinnedLiveMatchID"_s), std::optional(u"3"_s));
        QCOMPARE(model->trayTitle(), std::optional(mexicoLeads));

        // Drops the signals of the two earlier pins, so the counts below belong to the unpinning
        // alone.
        rebuilt.clear();
        titled.clear();
        // Toggling the match that is already pinned unpins it. The mode then goes back to
        // automatic, stored as auto, and the stored pin is removed.
        model->togglePinnedMatch(u"3"_s);
        QCOMPARE(rebuilt.count(), 2);
        QCOMPARE(titled.count(), 2);
        QCOMPARE(model->pinnedLiveMatchID(), std::nullopt);
        QCOMPARE(model->trayDisplayMode(), Mode::automatic);
        // Opened anew from the file, so the checks do not depend on what the earlier object had
        // already read.
        stored = UserDefaults(fixture.settingsFile);
        QCOMPARE(stored.string(u"PinnedLiveMatchID"_s), std::nullopt);
        QCOMPARE(stored.string(u"TrayDisplayMode"_s), std::optional(u"auto"_s));
    }

    void unpinningInRotateKeepsTheMode()
    {
        ModelFixture fixture;
        writeMatchDay(fixture);
        const auto model = fixture.makeModel();
        // Pinning also switches the mode to pinned, so rotate has to be chosen afterwards.
        model->togglePinnedMatch(u"2"_s);
        model->updateTrayDisplayMode(Mode::rotate);
        QCOMPARE(model->pinnedLiveMatchID(), std::optional(u"2"_s)); // kept for a return to pinned

        QSignalSpy titled(model.get(), &AppModel::trayTitleChanged);
        QSignalSpy rebuilt(model.get(), &AppModel::derivedDataRebuilt);
        model->togglePinnedMatch(u"2"_s);
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(titled.count(), 1);
        QCOMPARE(model->trayDisplayMode(), Mode::rotate);
        const UserDefaults stored(fixture.settingsFile);
        QCOMPARE(stored.string(u"TrayDisplayMode"_s), std::optional(u"rotate"_s));
        QCOMPARE(stored.string(u"PinnedLiveMatchID"_s), std::nullopt);
    }

    void choosingTheSameTrayModeStillWritesAndRebuilds()
    {
        ModelFixture fixture;
        writeMatchDay(fixture);
        const auto model = fixture.makeModel();
        QSignalSpy titled(model.get(), &AppModel::trayTitleChanged);
        QSignalSpy rebuilt(model.get(), &AppModel::derivedDataRebuilt);
        QSignalSpy mode(model.get(), &AppModel::trayDisplayModeChanged);
        // Automatic is already the mode here, as nothing was stored. Unlike
        // updateRefreshInterval(), this call does not return early for an equal value: it writes,
        // signals and rebuilds.
        model->updateTrayDisplayMode(Mode::automatic);
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(titled.count(), 1);
        QCOMPARE(mode.count(), 1);
        QCOMPARE(UserDefaults(fixture.settingsFile).string(u"TrayDisplayMode"_s), std::optional(u"auto"_s));
        QCOMPARE(model->trayTitle(), std::optional(mexicoLeads));
    }

    void rotateModeStepsThroughLiveMatchesOnEachLoad()
    {
        ModelFixture fixture;
        writeMatchDay(fixture);
        // Must be stored before makeModel(), which reads the mode when the model is built.
        fixture.defaults->set(u"TrayDisplayMode"_s, u"rotate"_s);
        const auto model = fixture.makeModel();
        QCOMPARE(model->trayTitle(), std::optional(mexicoLeads));
        QCoro::waitFor(model->fetchAll()); // nothing arrives, yet the tray moves on
        QCOMPARE(model->liveRotationIndex(), 1);
        QCOMPARE(model->trayTitle(), std::optional(koreaLevel));
        // With two live matches the second step wraps round: Mexico, Korea, Mexico.
        QCoro::waitFor(model->fetchAll());
        QCOMPARE(model->trayTitle(), std::optional(mexicoLeads));
    }

    void concurrentMatchesShareAnUnfinishedKickoff()
    {
        ModelFixture fixture;
        writeMatchDay(fixture);
        const auto model = fixture.makeModel();
        QVERIFY(model->isConcurrentMatch(matchWithID(*model, u"1"_s)));
        QVERIFY(model->isConcurrentMatch(matchWithID(*model, u"2"_s)));
        QVERIFY(
            !model->isConcurrentMatch(matchWithID(*model, u"4"_s))); // finished, though it shares the time
        QVERIFY(!model->isConcurrentMatch(matchWithID(*model, u"3"_s))); // alone at its time
    }

    void unchangedIntervalKeepsTheTimer()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        model->startPolling();
        const QTimer* timer = model->pollingTimer();
        QSignalSpy changed(model.get(), &AppModel::refreshIntervalChanged);
        // Thirty seconds is the interval in force when nothing is stored, so this call asks for no
        // change. It must leave the running timer in place, send no signal and create no settings
        // file.
        model->updateRefreshInterval(Interval::thirty);
        QCOMPARE(model->pollingTimer(), timer);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!QFile::exists(fixture.settingsFile));
    }

    void newIntervalRestartsThePhase()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        model->startPolling();
        // Makes the old phase visible. Had the countdown continued from the first start, at most
        // 15000 - 1200 = 13800 ms would remain, which fails the check for more than 14000 below.
        QTest::qWait(1200);
        model->updateRefreshInterval(Interval::fifteen);
        QCOMPARE(model->refreshInterval(), Interval::fifteen);
        QCOMPARE(UserDefaults(fixture.settingsFile).integer(u"RefreshIntervalSeconds"_s),
            std::optional(qint64(15)));
        QVERIFY(model->pollingTimer()->isActive());
        QCOMPARE(model->pollingTimer()->interval(), 15000);
        // The next tick is one new interval from the change, not from the first start.
        QVERIFY(model->pollingTimer()->remainingTime() > 14000);
    }
};

// Runs the tests with a QCoreApplication, which gives timers and coroutines an event loop without
// needing a display. The moc file has to be included because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(AppModelActionsTest)
#include "tst_AppModelActions.moc"
