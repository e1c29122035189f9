#include "DesignSystem/Easing.h"
#include "DesignSystem/Pulse.h"
#include "DesignSystem/PulseClock.h"
#include "DesignSystem/PulseTimeline.h"

#include "PaintRegions.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(Pulse::OnShow)

namespace {

constexpr int halfPeriod = 850;
// The first of the seven steps at or above half way up.
constexpr qreal halfUp = 4.0 / 7;

// A clock that stands still until a test moves it.
struct ManualTime {
    qint64 now = 0;
    PulseClock::Now source()
    {
        return [this] { return now; };
    }
};

// A pulse on a small view of its own window, repainting the view's top-left 8 by 8 pixels (and the pixel
// around them).
struct PulsingView {
    PulsingView(QWidget* window, QPoint at, Pulse::OnShow onShow, PulseClock& clock)
        : view(new QWidget(window))
    {
        view->setGeometry(QRect(at, QSize(20, 20)));
        pulse = new Pulse(
            view, halfPeriod, onShow, [] { return QRect(0, 0, 8, 8); }, clock);
    }
    QWidget* view;
    Pulse* pulse;
};

// The eased level at a time since the start: each way over the half period, reversed on the way back.
qreal eased(qint64 elapsedMs, int halfPeriodMs)
{
    const qreal phase = qreal(elapsedMs % (2 * halfPeriodMs)) / halfPeriodMs;
    return Easing::easeInOut().valueForProgress(phase <= 1 ? phase : 2 - phase);
}

} // namespace

class PulseTest : public QObject {
    Q_OBJECT

private slots:
    void levelsAtTimes_data()
    {
        QTest::addColumn<int>("halfPeriodMs");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<qreal>("level");

        for (const int half : {850, 900}) {
            const auto row = [half](const char* name) -> QTestData& {
                return QTest::addRow("%d ms: %s", half, name) << half;
            };
            // Of seven steps: a quarter of the way the ease stands at 0.13, four tenths at 0.33, three
            // quarters at 0.87.
            row("start, at rest") << qint64(0) << 0.0;
            row("a quarter of the way up") << qint64(half / 4) << 1.0 / 7;
            row("four tenths of the way up") << qint64(2 * half / 5) << 2.0 / 7;
            row("three quarters of the way up") << qint64(3 * half / 4) << 6.0 / 7;
            row("half, the far end") << qint64(half) << 1.0;
            row("reversing, a quarter of the way down") << qint64(5 * half / 4) << 6.0 / 7;
            row("a whole period, at rest again") << qint64(2 * half) << 0.0;
            row("the next period, a quarter of the way up") << qint64(9 * half / 4) << 1.0 / 7;
            row("before the start, at rest") << qint64(-40) << 0.0;
        }
    }

    void levelsAtTimes()
    {
        QFETCH(int, halfPeriodMs);
        QFETCH(qint64, elapsedMs);
        QFETCH(qreal, level);
        QCOMPARE(PulseTimeline(halfPeriodMs).level(elapsedMs), level);
    }

    // Every millisecond of two periods: the drawn level is the ease rounded to the nearest step, moves by
    // one step at a time, and changes exactly at the instants the timeline says it will.
    void followsTheCurveInSteps_data()
    {
        QTest::addColumn<int>("halfPeriodMs");
        QTest::newRow("tag and pill") << 850;
        QTest::newRow("placeholder") << 900;
        QTest::newRow("short") << 120;
    }

    void followsTheCurveInSteps()
    {
        QFETCH(int, halfPeriodMs);
        const PulseTimeline timeline(halfPeriodMs);
        constexpr qreal quantum = 1.0 / PulseTimeline::steps;
        // Up to a millisecond late, the ease has moved on by its steepest slope over that millisecond.
        const qreal lateness = 2.0 / halfPeriodMs;
        qint64 expectedChange = timeline.nextChange(0);
        int changes = 0;
        for (qint64 t = 0; t <= 4 * halfPeriodMs; ++t) {
            const qreal level = timeline.level(t);
            QVERIFY2(qAbs(level - eased(t, halfPeriodMs)) <= quantum / 2 + lateness,
                qPrintable(QString::number(t)));
            if (t == 0)
                continue;
            const qreal step = qAbs(level - timeline.level(t - 1));
            QVERIFY2(step <= quantum + 1e-12, qPrintable(QString::number(t)));
            if (step > 0) {
                ++changes;
                QCOMPARE(t, expectedChange);
                expectedChange = timeline.nextChange(t);
            }
        }
        // Up and down, twice: every step is drawn, none is drawn twice.
        QCOMPARE(changes, 4 * PulseTimeline::steps);
    }

    // How a pulse shown again stands: the placeholder and the pill start from rest, the tag goes on.
    void showingAgain_data()
    {
        QTest::addColumn<Pulse::OnShow>("onShow");
        QTest::addColumn<qreal>("levelShownAgain");
        QTest::newRow("restarts from rest") << Pulse::OnShow::restart << 0.0;
        QTest::newRow("resumes where it was") << Pulse::OnShow::resume << halfUp;
    }

    void showingAgain()
    {
        QFETCH(Pulse::OnShow, onShow);
        QFETCH(qreal, levelShownAgain);
        ManualTime time;
        PulseClock clock(time.source());
        QWidget window;
        window.resize(100, 100);
        PulsingView pulsing(&window, QPoint(10, 10), onShow, clock);
        const PulseTimeline timeline(halfPeriod);

        QVERIFY(!pulsing.pulse->isRunning());
        QVERIFY(!clock.nextWake());
        window.show();
        QVERIFY(pulsing.pulse->isRunning());
        QCOMPARE(pulsing.pulse->level(), 0.0);
        // The first wake is where the level first moves, not a frame from now.
        QCOMPARE(clock.nextWake(), timeline.nextChange(0));

        // At the instant the level passes half way up; the next step is more than a frame away, so the
        // wake moves to this one alone.
        while (timeline.level(time.now) < halfUp)
            time.now = timeline.nextChange(time.now);
        QVERIFY(timeline.nextChange(time.now) - time.now > PulseClock::frameMs);
        QTRY_COMPARE(pulsing.pulse->level(), halfUp);
        QCOMPARE(clock.nextWake(), timeline.nextChange(time.now));

        // Hidden, nothing wakes, however long; the level is the one showing again starts from.
        const qint64 halfwayUp = time.now;
        window.hide();
        QVERIFY(!pulsing.pulse->isRunning());
        QVERIFY(!clock.nextWake());
        time.now = 60'000;
        QTest::qWait(20);
        QCOMPARE(pulsing.pulse->level(), levelShownAgain);

        window.show();
        QVERIFY(pulsing.pulse->isRunning());
        QCOMPARE(pulsing.pulse->level(), levelShownAgain);
        const qint64 elapsed = onShow == Pulse::OnShow::restart ? 0 : halfwayUp;
        QCOMPARE(clock.nextWake(), time.now + timeline.nextChange(elapsed) - elapsed);
    }

    // Two views whose steps fall within one frame of each other move in the same wake and are painted in
    // the same paint of their window.
    void changesWithinAFrameShareAWake()
    {
        ManualTime time;
        PulseClock clock(time.source());
        QWidget window;
        window.resize(100, 100);
        PulsingView first(&window, QPoint(10, 10), Pulse::OnShow::restart, clock);
        PulsingView second(&window, QPoint(60, 60), Pulse::OnShow::restart, clock);
        second.view->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaintRegions painted(window);
        time.now = 10;
        second.view->show();
        const qint64 firstChange = PulseTimeline(halfPeriod).nextChange(0);
        QCOMPARE(clock.nextWake(), firstChange);
        // The paint for the view that came.
        QTRY_VERIFY(!painted.regions.isEmpty());
        painted.regions.clear();

        time.now = firstChange;
        QTRY_VERIFY(first.pulse->level() > 0);
        QVERIFY(second.pulse->level() > 0);
        // The second was due 10 ms later; both wait for the first's next step now.
        QCOMPARE(clock.nextWake(), PulseTimeline(halfPeriod).nextChange(firstChange));
        QTRY_VERIFY(!painted.regions.isEmpty());
        QCOMPARE(painted.regions.size(), 1);
        const QRegion region = painted.regions.constFirst();
        QVERIFY(region.contains(QRect(10, 10, 8, 8)));
        QVERIFY(region.contains(QRect(60, 60, 8, 8)));
    }

    // Views that go take their pulses with them; with none left, the clock has nothing to wake for.
    void nothingWakesWithoutAShownPulse()
    {
        ManualTime time;
        PulseClock clock(time.source());
        auto window = std::make_unique<QWidget>();
        PulsingView shown(window.get(), QPoint(0, 0), Pulse::OnShow::restart, clock);
        PulsingView hidden(window.get(), QPoint(30, 30), Pulse::OnShow::resume, clock);
        hidden.view->hide();
        window->show();
        QVERIFY(shown.pulse->isRunning());
        QVERIFY(!hidden.pulse->isRunning());
        QVERIFY(clock.nextWake());
        delete shown.view;
        QVERIFY(!clock.nextWake());
        hidden.view->show();
        QVERIFY(clock.nextWake());
        window.reset();
        QVERIFY(!clock.nextWake());
    }
};

QTEST_MAIN(PulseTest)
#include "tst_Pulse.moc"
