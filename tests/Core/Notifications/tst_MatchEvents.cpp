/*
 * Drives an AppModel through successive match loads and checks which desktop notifications and
 * in-app banners come out. A load is either a Match list handed straight to
 * processNotificationEvents or a fetchAll against a sample service with a frozen clock; the
 * outcome depends on how it differs from the load before. Notifications go through one shared
 * NotificationCenter to a fake server whose list grows across tests, so a test notes
 * receivedSoFar().size() before its loads and looks only at what follows. Calling receivedSoFar
 * again after the last load waits out the asynchronous delivery. The two banner timing tests
 * bypass loads and call presentBanner directly.
 */
#include "ModelFixture.h"

#include "Core/Notifications/NotificationManager.h"
#include "FakeNotificationServer.h"
#include "SampleService.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Status = MatchStatus;
using Score = std::optional<qint64>;

// The part of a match that varies between two loads. State {} is a scheduled match without scores,
// which is not the same as 0–0: an empty Score prints as a dash.
struct State {
    Status status = Status::scheduled;
    Score home;
    Score away;
};

// The id defaults to the same value in each call, so two calls with different states read as one
// match before and after. Home team "1" is the one the tests store as favorite.
Match match(const State& state, const QString& id = u"12"_s, const QString& home = u"1"_s,
    const QString& away = u"2"_s)
{
    Match made;
    made.id = id;
    made.homeTeamID = home;
    made.awayTeamID = away;
    made.homeTeam = u"Mexico"_s;
    // The markup is deliberate: the expected bodies contain the tags verbatim, so escaping or
    // stripping them on the way to the server would fail the rows below.
    made.awayTeam = u"South <b>Africa</b>"_s;
    made.status = state.status;
    made.homeScore = state.home;
    made.awayScore = state.away;
    return made;
}

using Setup = std::function<void(AppModel&)>;

// Keeps the order of arrival, so comparing the result also checks which event was posted first.
QStringList summaries(const QList<ReceivedNotification>& received)
{
    QStringList titles;
    for (const ReceivedNotification& each : received)
        titles.append(each.summary);
    return titles;
}

} // namespace

class MatchEventsTest : public QObject {
    Q_OBJECT

    FakeNotificationServer m_server;
    // Shared by the tests and built once in initTestCase; the models made from it hold no center
    // of their own.
    std::unique_ptr<NotificationCenter> m_center;
    // Must differ from every event title, since receivedSoFar filters by summary.
    QString m_sentinel = u"sentinel"_s;

    // Everything posted before this call has reached the server once the sentinel has: the center
    // posts in order.
    QList<ReceivedNotification> receivedSoFar()
    {
        // Taken before posting because the sentinel of an earlier call may still be the last
        // entry. Without the size check the wait would end at once on that old one, before newer
        // events had arrived.
        const qsizetype before = m_server.notifications().size();
        m_center->add(m_sentinel, m_sentinel, QString());
        if (!QTest::qWaitFor(
                [&] {
                    return m_server.notifications().size() > before
                        && m_server.notifications().last().summary == m_sentinel;
                },
                10000))
            return {};
        QList<ReceivedNotification> received;
        // Sentinels of earlier calls are dropped too, so the size returned counts events alone and
        // stays valid as an offset for mid() after further calls.
        for (const ReceivedNotification& each : m_server.notifications()) {
            if (each.summary != m_sentinel)
                received.append(each);
        }
        return received;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_center = std::make_unique<NotificationCenter>(QDBusConnection::sessionBus());
    }

    void identifiersCarryMatchTitleAndARandomTail()
    {
        const QString first = NotificationManager::identifier(u"12"_s, u"Goal!"_s);
        // The pattern is anchored at both ends: match id, title, then exactly four uppercase hex
        // digits.
        QVERIFY(QRegularExpression(u"^12-Goal!-[0-9A-F]{4}$"_s).match(first).hasMatch());
        QSet<QString> seen;
        // Eight draws must not all agree, but a few may. Four hex digits allow 65536 tails, so
        // demanding eight different ones would fail now and then by pure chance.
        for (int draw = 0; draw < 8; ++draw)
            seen.insert(NotificationManager::identifier(u"12"_s, u"Goal!"_s));
        QVERIFY(seen.size() > 1);
    }

    void raisesEventsBetweenLoads_data()
    {
        // Each row gives the match in two consecutive loads, a change made to the model before the
        // first of them, and the expected titles and bodies as parallel lists in posting order.
        QTest::addColumn<State>("before");
        QTest::addColumn<State>("after");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("bodies");

        const Setup none = [](AppModel&) {};
        const QString underway = u"Mexico vs South <b>Africa</b> is underway."_s;
        QTest::newRow("kick-off") << State {} << State {Status::inPlay, 0, 0} << none
                                  << QStringList {u"Kick-off"_s} << QStringList {underway};
        // Half time also counts as under way: a match that skips inPlay between two loads still
        // gets its kick-off, with the same body.
        QTest::newRow("kick-off into half time") << State {} << State {Status::halfTime, 0, 0} << none
                                                 << QStringList {u"Kick-off"_s} << QStringList {underway};
        // Both events come from one comparison, kick-off first. The missing away score counts as
        // 0, so 1 is a rise.
        QTest::newRow("kick-off and goal in one load")
            << State {} << State {Status::inPlay, 0, 1} << none << QStringList {u"Kick-off"_s, u"Goal!"_s}
            << QStringList {underway, u"Mexico 0 – 1 South <b>Africa</b>"_s};
        // Full time stands alone: neither the start nor the goal that the same load reveals is
        // announced, and the body carries the final score.
        QTest::newRow("straight to full time")
            << State {} << State {Status::finished, 1, 0} << none << QStringList {u"Full-time"_s}
            << QStringList {u"Mexico 1 – 0 South <b>Africa</b>"_s};
        // A rise from 1 to 3 is one event showing the new score, not one per goal.
        QTest::newRow("two goals, one event")
            << State {Status::inPlay, 1, 0} << State {Status::inPlay, 3, 0} << none
            << QStringList {u"Goal!"_s} << QStringList {u"Mexico 3 – 0 South <b>Africa</b>"_s};
        QTest::newRow("goal after half time")
            << State {Status::halfTime, 1, 0} << State {Status::inPlay, 1, 1} << none
            << QStringList {u"Goal!"_s} << QStringList {u"Mexico 1 – 1 South <b>Africa</b>"_s};
        // The two uses of a missing score differ: compared, it is 0, so home going from none to 1
        // is a goal; printed, it is a dash, hence "1 – –" for the absent away score.
        QTest::newRow("missing score counts as none")
            << State {Status::inPlay, Score(), Score()} << State {Status::inPlay, 1, Score()} << none
            << QStringList {u"Goal!"_s} << QStringList {u"Mexico 1 – – South <b>Africa</b>"_s};
        // Home falls from 2 to 1. Only a rise is a goal, so a correction stays silent.
        QTest::newRow("goal taken back") << State {Status::inPlay, 2, 1} << State {Status::inPlay, 1, 1}
                                         << none << QStringList() << QStringList();
        QTest::newRow("half time") << State {Status::inPlay, 1, 0} << State {Status::halfTime, 1, 0} << none
                                   << QStringList() << QStringList();
        // The rise from 1 to 2 is folded into the full-time body instead of raising its own event.
        QTest::newRow("last goal at full time")
            << State {Status::inPlay, 1, 0} << State {Status::finished, 2, 0} << none
            << QStringList {u"Full-time"_s} << QStringList {u"Mexico 2 – 0 South <b>Africa</b>"_s};
        QTest::newRow("still finished") << State {Status::finished, 2, 0} << State {Status::finished, 2, 0}
                                        << none << QStringList() << QStringList();
        // Switching off one kind leaves the others of the same load alone: the kick-off is
        // dropped, the goal from 0 to 1 still arrives.
        QTest::newRow("kick-off switch off")
            << State {} << State {Status::inPlay, 1, 0}
            << Setup([](AppModel& m) { m.setNotifyMatchStart(false); }) << QStringList {u"Goal!"_s}
            << QStringList {u"Mexico 1 – 0 South <b>Africa</b>"_s};
        QTest::newRow("goal switch off")
            << State {Status::inPlay, 0, 0} << State {Status::finished, 1, 0}
            << Setup([](AppModel& m) { m.setNotifyGoals(false); }) << QStringList {u"Full-time"_s}
            << QStringList {u"Mexico 1 – 0 South <b>Africa</b>"_s};
        QTest::newRow("full-time switch off")
            << State {Status::inPlay, 0, 0} << State {Status::finished, 0, 0}
            << Setup([](AppModel& m) { m.setNotifyFullTime(false); }) << QStringList() << QStringList();
        QTest::newRow("master switch off")
            << State {} << State {Status::inPlay, 1, 0}
            << Setup([](AppModel& m) { m.setNotificationsEnabled(false); }) << QStringList() << QStringList();
        // Team 1 is already a favorite from the stored settings, so toggling it removes it and
        // leaves no followed team in this match.
        QTest::newRow("team not followed")
            << State {} << State {Status::inPlay, 0, 0}
            << Setup([](AppModel& m) { m.toggleFavorite(u"1"_s); }) << QStringList() << QStringList();
        QTest::newRow("away team followed")
            << State {} << State {Status::inPlay, 0, 0} << Setup([](AppModel& m) {
                   // The first toggle unfollows the home team, the second follows the away team,
                   // so the kick-off can only be due to team 2.
                   m.toggleFavorite(u"1"_s);
                   m.toggleFavorite(u"2"_s);
               })
            << QStringList {u"Kick-off"_s} << QStringList {underway};
    }

    void raisesEventsBetweenLoads()
    {
        QFETCH(State, before);
        QFETCH(State, after);
        QFETCH(Setup, setup);

        ModelFixture fixture;
        // Written before makeModel, so the model starts with notifications on and team 1 followed;
        // the row's setup then changes that.
        fixture.defaults->set(u"NotificationsEnabled"_s, true);
        fixture.defaults->set(u"FavoriteTeamIDs"_s, QStringList {u"1"_s});
        const auto model = fixture.makeModel(*m_center);
        setup(*model);
        const qsizetype earlier = receivedSoFar().size();

        // The first load has nothing to be compared with and serves as the baseline; the second is
        // the one that may raise events.
        model->processNotificationEvents({match(before)});
        model->processNotificationEvents({match(after)});

        const QList<ReceivedNotification> received = receivedSoFar().mid(earlier);
        QTEST(summaries(received), "titles");
        QStringList bodies;
        for (const ReceivedNotification& each : received) {
            bodies.append(each.body);
            QCOMPARE(each.replacesId, 0u); // every event has an identifier of its own
            QCOMPARE(each.appName, u"Brantolle"_s);
        }
        QTEST(bodies, "bodies");
        QFETCH(QStringList, titles);
        // A banner is expected exactly when the row raises something. With two events in one load
        // the later one holds the place, so "Goal!" covers "Kick-off".
        QCOMPARE(model->activeBanner().has_value(), !titles.isEmpty());
        if (!titles.isEmpty()) {
            QCOMPARE(model->activeBanner()->title, titles.last());
            QCOMPARE(model->activeBanner()->message, bodies.last());
        }
    }

    // A NUL or a control character in a team name must not cut the notification short.
    void teamNameWithControlCharactersArrivesWhole()
    {
        ModelFixture fixture;
        fixture.defaults->set(u"NotificationsEnabled"_s, true);
        fixture.defaults->set(u"FavoriteTeamIDs"_s, QStringList {u"1"_s});
        const auto model = fixture.makeModel(*m_center);
        const qsizetype earlier = receivedSoFar().size();

        Match before = match({});
        // Covers both treatments expected below: NUL, \x01 and \x7f vanish, giving "CtrlRed",
        // while the newline becomes a space, giving "Line Break FC".
        before.homeTeam = u"Ctrl"_s + QChar(0) + u"Red\x01"_s;
        before.awayTeam = u"Line\nBreak\x7f FC"_s;
        // Copied so that id and names stay equal; only status and score differ between the two
        // loads.
        Match after = before;
        after.status = Status::inPlay;
        after.homeScore = 1;
        after.awayScore = 0;
        model->processNotificationEvents({before});
        model->processNotificationEvents({after});

        const QList<ReceivedNotification> received = receivedSoFar().mid(earlier);
        QCOMPARE(summaries(received), (QStringList {u"Kick-off"_s, u"Goal!"_s}));
        QCOMPARE(received.at(0).body, u"CtrlRed vs Line Break FC is underway."_s);
        QCOMPARE(received.at(1).body, u"CtrlRed 1 – 0 Line Break FC"_s);
    }

    void firstSightingsRaiseNothing()
    {
        ModelFixture fixture;
        fixture.defaults->set(u"NotificationsEnabled"_s, true);
        fixture.defaults->set(u"FavoriteTeamIDs"_s, QStringList {u"1"_s});
        const auto model = fixture.makeModel(*m_center);
        const qsizetype earlier = receivedSoFar().size();

        // The first load only records; a match that appears later is recorded on its first sighting.
        model->processNotificationEvents({match({Status::inPlay, 1, 0})});
        // Match 12 goes from 1–0 to 2–0, the single goal expected at the end. Match 13 is already
        // finished when first seen, so no full time is announced for it.
        model->processNotificationEvents(
            {match({Status::inPlay, 2, 0}, u"12"_s), match({Status::finished, 0, 0}, u"13"_s)});
        // Turned off for one load, the snapshots still move on: no backlog when it comes back on.
        model->setNotificationsEnabled(false);
        // The score moves to 3–0 while notifications are off. Were it not recorded, the load after
        // switching back on would compare 3 with 2 and raise a second goal.
        model->processNotificationEvents(
            {match({Status::inPlay, 3, 0}), match({Status::finished, 0, 0}, u"13"_s)});
        model->setNotificationsEnabled(true);
        model->processNotificationEvents(
            {match({Status::inPlay, 3, 0}), match({Status::finished, 0, 0}, u"13"_s)});

        QCOMPARE(summaries(receivedSoFar().mid(earlier)), QStringList({u"Goal!"_s}));
    }

    void bannersCanBeTurnedOff()
    {
        ModelFixture fixture;
        fixture.defaults->set(u"NotificationsEnabled"_s, true);
        // Turns off the banner alone: the kick-off must still reach the server.
        fixture.defaults->set(u"InAppBanners"_s, false);
        fixture.defaults->set(u"FavoriteTeamIDs"_s, QStringList {u"1"_s});
        const auto model = fixture.makeModel(*m_center);
        const qsizetype earlier = receivedSoFar().size();
        model->processNotificationEvents({match({})});
        model->processNotificationEvents({match({Status::inPlay, 0, 0})});
        QCOMPARE(summaries(receivedSoFar().mid(earlier)), QStringList({u"Kick-off"_s}));
        QCOMPARE(model->activeBanner(), std::nullopt);
    }

    void aBannerLivesFourAndAHalfSecondsUnlessReplaced()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel(*m_center);
        QSignalSpy changed(model.get(), &AppModel::activeBannerChanged);
        const BannerState first {u"a"_s, u"Goal!"_s, u"Mexico 1 – 0 South Africa"_s, BannerState::Kind::goal};
        const BannerState second {
            u"b"_s, u"Full-time"_s, u"Mexico 1 – 0 South Africa"_s, BannerState::Kind::fullTime};

        model->presentBanner(first);
        QCOMPARE(model->activeBannerTransition(), AppModel::BannerTransition::arrival);
        // With a life of 4.5 s the first banner would end at 4.5 s and the second, shown at 2 s,
        // at 6.5 s. The check after the next wait falls at about 5 s, between the two, where a
        // leftover expiry of the first would show.
        QTest::qWait(2000);
        QElapsedTimer sinceSecond;
        // Started just before the banner is shown, so the time measured cannot come out shorter
        // than the banner's actual life.
        sinceSecond.start();
        model->presentBanner(second); // the first one's task must leave this one alone
        QCOMPARE(model->activeBanner(), std::optional(second));
        QTest::qWait(3000);
        QCOMPARE(model->activeBanner(), std::optional(second));
        QTRY_COMPARE_WITH_TIMEOUT(model->activeBanner(), std::nullopt, 5000);
        QVERIFY(sinceSecond.elapsed() >= 4500);
        QCOMPARE(model->activeBannerTransition(), AppModel::BannerTransition::expiry);
        // One signal each for the arrival, the replacement and the expiry.
        QCOMPARE(changed.count(), 3);
    }

    void dismissingClearsAtOnce()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel(*m_center);
        QSignalSpy changed(model.get(), &AppModel::activeBannerChanged);
        model->presentBanner(
            {u"a"_s, u"Kick-off"_s, u"Mexico vs South Africa is underway."_s, BannerState::Kind::kickoff});
        QTest::qWait(1000);
        model->dismissBanner();
        QCOMPARE(model->activeBanner(), std::nullopt);
        QCOMPARE(model->activeBannerTransition(), AppModel::BannerTransition::dismissal);
        // Ends about 5.5 s after the banner appeared, past its 4.5 s life, so a late expiry would
        // add a third signal to the arrival and the dismissal.
        QTest::qWait(4500); // the dismissed banner's task has nothing left to do
        QCOMPARE(changed.count(), 2);
    }

    void cachedAndFirstLiveMatchesOnlyRecord()
    {
        SampleService service({u"--frozen"_s, u"2026-06-11T19:12:00Z"_s});
        QVERIFY(service.start());
        ModelFixture fixture(service.baseUrl());
        fixture.defaults->set(u"NotificationsEnabled"_s, true);
        fixture.defaults->set(u"FavoriteTeamIDs"_s, QStringList {u"1"_s});
        // The cache saw the opener before kick-off; the service has it live with a goal.
        fixture.writeCache(u"get_games.json"_s,
            Wire::body(u"games"_s, {Wire::game(u"1"_s, u"1"_s, u"2"_s, u"notstarted"_s)}));
        const auto model = fixture.makeModel(*m_center);
        const qsizetype earlier = receivedSoFar().size();

        QCoro::waitFor(model->fetchAll());
        // Shows that the live data did replace the cached match, so the silence checked next is
        // not that of a load that never took effect.
        QCOMPARE(model->allMatches().first().homeScore, std::optional<qint64>(1));
        // Compared with the cached record, this load would give a kick-off and a goal.
        QCOMPARE(summaries(receivedSoFar().mid(earlier)), QStringList());
        QCOMPARE(model->activeBanner(), std::nullopt);

        // The second live load is the first to be compared. The match has ended by then, so full
        // time is all that is raised.
        QVERIFY(service.setFrozenClock(QDateTime(QDate(2026, 6, 11), QTime(21, 30), Qt::UTC)));
        QCoro::waitFor(model->fetchAll());
        QCOMPARE(summaries(receivedSoFar().mid(earlier)), QStringList({u"Full-time"_s}));
    }

    void scriptedMatchForAFollowedTeam()
    {
        SampleService service({u"--frozen"_s, u"2026-06-11T18:30:00Z"_s});
        QVERIFY(service.start());
        ModelFixture fixture(service.baseUrl());
        fixture.defaults->set(u"NotificationsEnabled"_s, true);
        fixture.defaults->set(u"FavoriteTeamIDs"_s, QStringList {u"1"_s});
        const auto model = fixture.makeModel(*m_center);
        const qsizetype earlier = receivedSoFar().size();
        // Moves the service's clock, then loads and waits for the load to finish, so the checks
        // after each step see its result.
        const auto step = [&](QTime utc) {
            QVERIFY(service.setFrozenClock(QDateTime(QDate(2026, 6, 11), utc, Qt::UTC)));
            QCoro::waitFor(model->fetchAll());
        };

        QCoro::waitFor(model->fetchAll()); // scheduled: only recorded
        // The tray title exists only around live play here: none before kick-off, a score from
        // then on, none again after full time.
        QCOMPARE(model->trayTitle(), std::nullopt);
        step(QTime(19, 5)); // kicked off
        QCOMPARE(model->activeBanner()->kind, BannerState::Kind::kickoff);
        QCOMPARE(model->trayTitle(), std::optional(u"🇲🇽 0–0 🇿🇦"_s));
        step(QTime(19, 12)); // Mexico scored in the 9th minute
        QCOMPARE(model->activeBanner()->kind, BannerState::Kind::goal);
        QCOMPARE(model->trayTitle(), std::optional(u"🇲🇽 1–0 🇿🇦"_s));
        step(QTime(19, 50)); // half time
        // Half time raises no event, so the status is what proves that this load arrived.
        QCOMPARE(model->allMatches().first().status, MatchStatus::halfTime);
        step(QTime(21, 30)); // full time, 2–0
        QCOMPARE(model->activeBanner()->kind, BannerState::Kind::fullTime);
        QCOMPARE(model->trayTitle(), std::nullopt);

        const QList<ReceivedNotification> received = receivedSoFar().mid(earlier);
        // Mexico's second goal falls between the loads at 19:50 and 21:30, so it appears only in
        // the full-time body.
        QCOMPARE(summaries(received), QStringList({u"Kick-off"_s, u"Goal!"_s, u"Full-time"_s}));
        QStringList bodies;
        for (const ReceivedNotification& each : received) {
            bodies.append(each.body);
            QCOMPARE(each.replacesId, 0u);
        }
        QCOMPARE(bodies,
            QStringList({u"Mexico vs South Africa is underway."_s, u"Mexico 1 – 0 South Africa"_s,
                u"Mexico 2 – 0 South Africa"_s}));
    }
};

// Runs on a QCoreApplication: the waits and D-Bus delivery need an event loop, but no display.
QTEST_GUILESS_MAIN(MatchEventsTest)
#include "tst_MatchEvents.moc"
