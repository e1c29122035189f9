#include "DesignSystem/AppearStagger.h"
#include "DesignSystem/CircleIconButton.h"
#include "DesignSystem/Compositing.h"
#include "DesignSystem/PressableButton.h"
#include "DesignSystem/PressableButtonStyle.h"

#include "PaintCounter.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPalette>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// How many pixels of the window, over its white backdrop, are nearly the given pure colour (a
// symbol's core).
int pixelsOf(QWidget& window, const QColor& ink)
{
    const QImage image = window.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - ink.red()) < 40 && qAbs(pixel.green() - ink.green()) < 40
                && qAbs(pixel.blue() - ink.blue()) < 40)
                ++count;
        }
    }
    return count;
}

} // namespace

class ButtonsTest : public QObject {
    Q_OBJECT

private slots:
    void pressShrinksAndDims()
    {
        PressableButton button(0.96);
        button.resize(100, 40);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        auto* effect = Compositing::of(&button);

        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 20));
        QTRY_VERIFY(qAbs(effect->look(Compositing::Source::press).scale - 0.96) < 1e-4);
        QTRY_VERIFY(qAbs(effect->look(Compositing::Source::press).opacity - 0.9) < 1e-4);

        // Springing back is critically damped: the label never grows past its size on the way.
        qreal largest = 0;
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(50, 20));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 800) {
            largest = qMax(largest, effect->look(Compositing::Source::press).scale);
            QTest::qWait(5);
        }
        QVERIFY(largest <= 1.0 + 1e-9);
        QCOMPARE(effect->look(Compositing::Source::press).scale, 1.0);
        QCOMPARE(effect->look(Compositing::Source::press).opacity, 1.0);
    }

    void feedbackFollowsTheSpring_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("cards") << 0.96;
        QTest::newRow("deeper") << 0.9;
    }

    void feedbackFollowsTheSpring()
    {
        QFETCH(qreal, scale);
        PressableButton button(scale);
        auto* style = button.findChild<PressableButtonStyle*>();
        QVERIFY(style);
        QCOMPARE(style->scale(), 1.0);
        emit button.pressed();
        QTRY_COMPARE(style->progress(), 1.0);
        QVERIFY(qAbs(style->scale() - scale) < 1e-9);
        QVERIFY(qAbs(style->opacity() - 0.9) < 1e-9);
    }

    // The round button's tap area is a 40-point square from the circle's top-left corner.
    void circleButtonHitArea_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("runs");
        QTest::newRow("centre of the circle") << QPoint(16, 16) << true;
        QTest::newRow("5 right of the circle") << QPoint(37, 16) << true;
        QTest::newRow("5 below the circle") << QPoint(16, 37) << true;
        QTest::newRow("bottom-right corner of the square") << QPoint(39, 39) << true;
        QTest::newRow("5 left of the circle") << QPoint(-5, 16) << false;
        QTest::newRow("5 above the circle") << QPoint(16, -5) << false;
        QTest::newRow("just past the square") << QPoint(41, 16) << false;
    }

    void circleButtonHitArea()
    {
        QFETCH(QPoint, offset);
        QFETCH(bool, runs);

        QWidget window;
        window.resize(120, 120);
        int runsCount = 0;
        auto* button = new CircleIconButton(
            u"chevron.left"_s, Qt::darkGray, [&runsCount] { ++runsCount; }, &window);
        button->move(40, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QPoint target = button->pos() + offset;
        // The click goes where the window would deliver it.
        QWidget* hit = window.childAt(target);
        QWidget* receiver = hit ? hit : &window;
        QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(&window, target));
        QCOMPARE(runsCount, runs ? 1 : 0);
        QCOMPARE(button->circleRect(), QRectF(0, 0, 32, 32));
    }

    // A retint reaches the button's symbol: the new tint is drawn, the old one is gone.
    void circleButtonTakesANewTint_data()
    {
        QTest::addColumn<QColor>("from");
        QTest::addColumn<QColor>("to");
        QTest::newRow("red to blue") << QColor(Qt::red) << QColor(Qt::blue);
        QTest::newRow("blue to green") << QColor(Qt::blue) << QColor(Qt::green);
    }

    void circleButtonTakesANewTint()
    {
        QFETCH(QColor, from);
        QFETCH(QColor, to);
        QWidget window;
        window.setAutoFillBackground(true);
        QPalette backdrop;
        backdrop.setColor(QPalette::Window, Qt::white);
        window.setPalette(backdrop);
        window.resize(60, 60);
        auto* button = new CircleIconButton(u"gearshape.fill"_s, from, {}, &window);
        const PaintCounter paints(*button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(paints.count > 0);
        QVERIFY(pixelsOf(window, from) > 0);
        QTest::qWait(50);
        const int before = paints.count;

        button->setTint(to);
        QCOMPARE(button->tint(), to);
        QTRY_VERIFY(paints.count > before);
        QVERIFY(pixelsOf(window, to) > 0);
        QCOMPARE(pixelsOf(window, from), 0);
    }

    void staggerDelays_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("delay");
        QTest::newRow("first row") << 0 << 0;
        QTest::newRow("second row") << 1 << 40;
        QTest::newRow("row 8") << 8 << 320;
        QTest::newRow("row 9 starts with row 8") << 9 << 320;
        QTest::newRow("row 11 starts with row 8") << 11 << 320;
        QTest::newRow("a negative index counts as the first") << -3 << 0;
    }

    void staggerDelays()
    {
        QFETCH(int, index);
        QFETCH(int, delay);
        QCOMPARE(AppearStagger::delayMilliseconds(index), delay);
    }

    void rowAppearsOnceWhenFirstShown()
    {
        QWidget list;
        list.resize(200, 200);
        auto* early = new QWidget(&list);
        auto* late = new QWidget(&list);
        auto* earlyStagger = AppearStagger::apply(early, 0);
        auto* lateStagger = AppearStagger::apply(late, 11);

        // Hidden and low until shown.
        const auto look
            = [](QWidget* row) { return Compositing::of(row)->look(Compositing::Source::appear); };
        QCOMPARE(look(early).opacity, 0.0);
        QCOMPARE(look(early).offset, QPointF(0, 10));
        QVERIFY(!earlyStagger->isShown());

        list.show();
        QVERIFY(earlyStagger->isShown() && lateStagger->isShown());
        QTest::qWait(200);
        // The late row still waits for its 0.32 s while the first is well on its way.
        QVERIFY(earlyStagger->progress() > 0.5);
        QCOMPARE(lateStagger->progress(), 0.0);
        QTRY_COMPARE(lateStagger->progress(), 1.0);
        QCOMPARE(look(late).offset, QPointF(0, 0));
        QCOMPARE(look(late).opacity, 1.0);

        // Hiding and showing again does not replay it.
        list.hide();
        list.show();
        QTest::qWait(50);
        QCOMPARE(lateStagger->progress(), 1.0);
    }
};

QTEST_MAIN(ButtonsTest)
#include "tst_Buttons.moc"
