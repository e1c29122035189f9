#include "DesignSystem/HueStrip.h"
#include "DesignSystem/MonocleSlider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <QTest>
#include <limits>

class SlidersTest : public QObject {
    Q_OBJECT

private slots:
    void ticks_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("centre");
        QTest::addColumn<bool>("lit");

        // 207 wide with 26 ticks: travel 200, tick i at 3.5 + 8i.
        QTest::newRow("first tick") << 207.0 << 26 << 0.5 << 0 << 3.5 << true;
        QTest::newRow("tick 12 lit at 0.5") << 207.0 << 26 << 0.5 << 12 << 99.5 << true;
        QTest::newRow("tick 13 dark at 0.5") << 207.0 << 26 << 0.5 << 13 << 107.5 << false;
        QTest::newRow("last tick") << 207.0 << 26 << 0.5 << 25 << 203.5 << false;
        QTest::newRow("value exactly on a tick lights it") << 207.0 << 26 << 0.48 << 12 << 99.5 << true;
        QTest::newRow("last tick at full value") << 207.0 << 26 << 1.0 << 25 << 203.5 << true;
        QTest::newRow("value 0 lights only the first") << 207.0 << 26 << 0.0 << 1 << 11.5 << false;
        QTest::newRow("a single tick sits at the start") << 207.0 << 1 << 0.0 << 0 << 3.5 << true;
        QTest::newRow("narrow slider travels 1") << 6.0 << 3 << 0.5 << 2 << 4.5 << false;
    }

    void ticks()
    {
        QFETCH(qreal, width);
        QFETCH(int, count);
        QFETCH(double, value);
        QFETCH(int, index);
        QFETCH(qreal, centre);
        QFETCH(bool, lit);

        const QRectF tick = MonocleSlider::tickRect(index, count, width);
        QVERIFY2(qAbs(tick.center().x() - centre) < 1e-9, qPrintable(QString::number(tick.center().x())));
        QCOMPARE(tick.size(), QSizeF(1.5, 9));
        QCOMPARE(tick.top(), 7.5);
        QCOMPARE(MonocleSlider::isTickLit(index, count, value), lit);
    }

    void track_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("track");
        QTest::newRow("207") << 207.0 << 200.0;
        QTest::newRow("8") << 8.0 << 1.0;
        QTest::newRow("narrower than 8") << 5.0 << 1.0;
        QTest::newRow("no width") << 0.0 << 1.0;
    }

    void track()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, track);
        QCOMPARE(MonocleSlider::track(width), track);
    }

    void knob_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qreal>("left");
        QTest::newRow("start") << 0.0 << 0.0;
        QTest::newRow("middle") << 0.5 << 100.0;
        QTest::newRow("end") << 1.0 << 200.0;
        QTest::newRow("above 1 stays at the end") << 1.7 << 200.0;
        QTest::newRow("below 0 stays at the start") << -0.3 << 0.0;
    }

    void knob()
    {
        QFETCH(double, value);
        QFETCH(qreal, left);
        MonocleSlider slider(Qt::blue, 26);
        slider.resize(207, 24);
        slider.setValue(value);
        const QRectF knob = MonocleSlider::knobRect(slider.value(), slider.width());
        QCOMPARE(knob.left(), left);
        QCOMPARE(knob.size(), QSizeF(7, 20));
        QCOMPARE(knob.top(), 2.0);
    }

    void sliderDrag_data()
    {
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("dragX");
        QTest::addColumn<double>("afterPress");
        QTest::addColumn<double>("afterDrag");
        QTest::newRow("click in the middle") << 103 << 103 << 0.4975 << 0.4975;
        QTest::newRow("drag to the end") << 3 << 150 << 0.0 << 0.7325;
        QTest::newRow("drag past the right end clamps") << 100 << 400 << 0.4825 << 1.0;
        QTest::newRow("drag past the left end clamps") << 100 << -60 << 0.4825 << 0.0;
    }

    void sliderDrag()
    {
        QFETCH(int, pressX);
        QFETCH(int, dragX);
        QFETCH(double, afterPress);
        QFETCH(double, afterDrag);

        MonocleSlider slider(Qt::blue, 26);
        slider.resize(207, 24);
        slider.setValue(0.25);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        QSignalSpy edits(&slider, &ValueControl::valueEdited);

        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(pressX, 12));
        QVERIFY(qAbs(slider.value() - afterPress) < 1e-9);
        QTest::mouseMove(&slider, QPoint(dragX, 12));
        QVERIFY(qAbs(slider.value() - afterDrag) < 1e-9);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(dragX, 12));
        QVERIFY(edits.size() >= 2);
        QVERIFY(qAbs(edits.last().at(0).toDouble() - afterDrag) < 1e-9);
    }

    void hueStrip_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<double>("hue");
        QTest::addColumn<qreal>("knobLeft");
        QTest::newRow("click at 150 of 300") << 150 << 0.5 << 141.0;
        QTest::newRow("left end") << 0 << 0.0 << 0.0;
        QTest::newRow("beyond the right end") << 450 << 1.0 << 282.0;
        QTest::newRow("beyond the left end") << -40 << 0.0 << 0.0;
    }

    void hueStrip()
    {
        QFETCH(int, x);
        QFETCH(double, hue);
        QFETCH(qreal, knobLeft);

        HueStrip strip;
        strip.resize(300, 22);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(120, 11));
        QTest::mouseMove(&strip, QPoint(x, 11));
        QTest::mouseRelease(&strip, Qt::LeftButton, {}, QPoint(x, 11));
        QCOMPARE(strip.value(), hue);
        QCOMPARE(strip.knobRect().left(), knobLeft);
        QCOMPARE(strip.knobRect().size(), QSizeF(18, 18));
        QCOMPARE(strip.height(), 22);
    }

    void hueStripColours()
    {
        HueStrip strip;
        QCOMPARE(strip.colors().size(), 11);
        for (int i = 0; i < 11; ++i) {
            const QColor stop = strip.colors()[i];
            QVERIFY(qAbs(stop.hsvSaturationF() - 0.7) < 1e-3);
            QVERIFY(qAbs(stop.valueF() - 0.9) < 1e-3);
        }
        // Both ends are red.
        QCOMPARE(strip.colors().first().toRgb(), strip.colors().last().toRgb());
        QVERIFY(qAbs(strip.colors()[5].hsvHueF() - 0.5) < 1e-3);
    }

    // A strip laid out at no width ignores the pointer instead of dividing by zero.
    void hueStripWithoutWidth()
    {
        QWidget holder;
        auto* strip = new HueStrip(&holder);
        strip->setValue(0.3);
        strip->resize(0, 22);
        QSignalSpy edits(strip, &ValueControl::valueEdited);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 11), QPointF(0, 11), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &press);
        QCOMPARE(strip->value(), 0.3);
        QCOMPARE(edits.size(), 0);
    }

    void valuesStayInRange_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        QTest::newRow("inside") << 0.42 << 0.42;
        QTest::newRow("above") << 3.0 << 1.0;
        QTest::newRow("below") << -1.0 << 0.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }

    void valuesStayInRange()
    {
        QFETCH(double, value);
        QFETCH(double, stored);
        HueStrip strip;
        strip.setValue(value);
        QCOMPARE(strip.value(), stored);
    }
};

QTEST_MAIN(SlidersTest)
#include "tst_Sliders.moc"
