#include "DesignSystem/Easing.h"
#include "DesignSystem/Spring.h"
#include "DesignSystem/SpringAnimation.h"

#include <QTest>

class SpringTest : public QObject {
    Q_OBJECT

private slots:
    void motion_data()
    {
        QTest::addColumn<double>("response");
        QTest::addColumn<double>("damping");
        QTest::addColumn<bool>("overshoots");

        QTest::newRow("press feedback, critical") << 0.3 << 1.0 << false;
        QTest::newRow("switcher highlight") << 0.34 << 0.9 << true;
        QTest::newRow("appear stagger") << 0.42 << 0.86 << true;
        QTest::newRow("follow spring") << 0.5 << 0.85 << true;
        QTest::newRow("overdamped") << 0.4 << 1.6 << false;
        QTest::newRow("nearly undamped is still finite") << 0.3 << 0.0 << true;
    }

    // Starts at rest at 0, ends at rest at 1, overshoots exactly when underdamped, and has settled
    // (to a thousandth) once its settling time is over.
    void motion()
    {
        QFETCH(double, response);
        QFETCH(double, damping);
        QFETCH(bool, overshoots);

        const Spring spring(response, damping);
        QCOMPARE(spring.value(0), 0.0);
        const double settle = spring.settlingDuration();
        QVERIFY(settle > 0 && settle <= 10);

        double highest = 0;
        double previous = 0;
        bool monotonic = true;
        for (double t = 0.001; t <= settle + 0.5; t += 0.001) {
            const double value = spring.value(t);
            highest = std::max(highest, value);
            monotonic = monotonic && value >= previous - 1e-12;
            previous = value;
            if (t >= settle)
                QVERIFY2(std::abs(value - 1) <= 1e-3 + 1e-9, qPrintable(QString::number(t)));
        }
        QCOMPARE(highest > 1 + 1e-6, overshoots);
        QCOMPARE(monotonic, !overshoots);
    }

    void criticalSettlesFasterThanSoft()
    {
        QVERIFY(Spring(0.3, 1.0).settlingDuration() < Spring(0.3, 0.5).settlingDuration());
        // A critically damped spring of response 0.3 s comes to rest in under half a second.
        QVERIFY(Spring(0.3, 1.0).settlingDuration() < 0.5);
    }

    void zeroResponseJumps()
    {
        const Spring spring(0, 1);
        QCOMPARE(spring.value(0), 1.0);
        QCOMPARE(spring.settlingDuration(), 0.0);
    }

    void animationFollowsTheSpring_data()
    {
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("start") << 0;
        QTest::newRow("early") << 40;
        QTest::newRow("around the peak") << 200;
        QTest::newRow("late") << 400;
    }

    void animationFollowsTheSpring()
    {
        QFETCH(int, milliseconds);
        const Spring spring(0.34, 0.9);
        SpringAnimation animation(spring);
        animation.setStartValue(10.0);
        animation.setEndValue(20.0);
        QCOMPARE(animation.duration(), int(std::ceil(spring.settlingDuration() * 1000)));
        animation.setCurrentTime(milliseconds);
        QVERIFY(qAbs(animation.currentValue().toDouble() - (10 + 10 * spring.value(milliseconds / 1000.0)))
            < 1e-9);
    }

    void animationEndsExactlyAtItsEnd()
    {
        SpringAnimation animation(Spring(0.42, 0.86));
        animation.setStartValue(0.0);
        animation.setEndValue(1.0);
        animation.setCurrentTime(animation.duration());
        QCOMPARE(animation.currentValue().toDouble(), 1.0);
    }

    void curves_data()
    {
        QTest::addColumn<bool>("inOut");
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("expected");
        // Points of the cubic Béziers (0, 0, 0.58, 1) and (0.42, 0, 0.58, 1).
        QTest::newRow("ease-out start") << false << 0.0 << 0.0;
        QTest::newRow("ease-out middle") << false << 0.5 << 0.6846;
        QTest::newRow("ease-out end") << false << 1.0 << 1.0;
        QTest::newRow("ease-in-out quarter") << true << 0.25 << 0.1291;
        QTest::newRow("ease-in-out middle") << true << 0.5 << 0.5;
    }

    void curves()
    {
        QFETCH(bool, inOut);
        QFETCH(double, progress);
        QFETCH(double, expected);
        const QEasingCurve curve = inOut ? Easing::easeInOut() : Easing::easeOut();
        QVERIFY2(qAbs(curve.valueForProgress(progress) - expected) < 2e-3,
            qPrintable(QString::number(curve.valueForProgress(progress))));
    }
};

QTEST_GUILESS_MAIN(SpringTest)
#include "tst_Spring.moc"
