#include "DesignSystem/Compositing.h"
#include "DesignSystem/PressableButton.h"

#include "SolidView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QTest>

namespace {

// The window as it is on the screen: what its last repaints left, not a fresh render.
QImage onScreen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage();
}

// A shadow of one strong layer, easy to see on white.
void castShadow(QWidget* view)
{
    Compositing::of(view)->setShadow(
        [](const QRectF& bounds) {
            QPainterPath shape;
            shape.addRect(bounds);
            return Compositing::Caster {shape, 1};
        },
        {{QColor::fromRgbF(0, 0, 0, 0.6f), 3, QPointF(0, 12)}});
}

bool isWhite(const QColor& pixel)
{
    return pixel.red() > 250 && pixel.green() > 250 && pixel.blue() > 250;
}

} // namespace

class CompositingTest : public QObject {
    Q_OBJECT

private slots:
    // The shadow lies beyond its view, on the parent, and goes where the view goes.
    void shadowFollowsItsView_data()
    {
        QTest::addColumn<QPoint>("moveTo");
        QTest::addColumn<bool>("hide");
        QTest::newRow("where it was made") << QPoint(80, 40) << false;
        QTest::newRow("moved") << QPoint(20, 100) << false;
        QTest::newRow("hidden") << QPoint(80, 40) << true;
    }

    void shadowFollowsItsView()
    {
        QFETCH(QPoint, moveTo);
        QFETCH(bool, hide);

        SolidView window(Qt::white);
        window.resize(200, 200);
        auto* caster = new SolidView(Qt::white, &window);
        caster->setGeometry(80, 40, 40, 40);
        castShadow(caster);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Below the view, where only its shadow can darken the parent.
        QTRY_VERIFY(!isWhite(onScreen(window).pixelColor(100, 86)));

        caster->move(moveTo);
        caster->setVisible(!hide);
        const QPoint below = moveTo + QPoint(20, 46);
        QTRY_COMPARE(isWhite(onScreen(window).pixelColor(below)), hide);
        if (moveTo != QPoint(80, 40))
            QTRY_VERIFY(isWhite(onScreen(window).pixelColor(100, 86)));
        // Far from the view the parent stays as it is.
        QVERIFY(isWhite(onScreen(window).pixelColor(190, 190)));
    }

    // Pressed, the view and its children are drawn at 96 % about its centre and 90 % opacity, by its
    // parent, and not also at full size; let go, they draw themselves again.
    void pressedViewIsDrawnScaledWithItsChildren()
    {
        SolidView window(Qt::white);
        window.resize(200, 140);
        auto* button = new PressableButton(0.96, &window);
        button->setGeometry(50, 50, 100, 40);
        auto* layout = new QHBoxLayout(button);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SolidView(Qt::red));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(onScreen(window).pixelColor(51, 51), QColor(Qt::red));

        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 20));
        const Compositing* look = Compositing::find(button);
        QVERIFY(look);
        QTRY_VERIFY(qAbs(look->look(Compositing::Source::press).scale - 0.96) < 1e-4);
        QTest::qWait(50);
        const QImage pressed = onScreen(window);
        // The corner lies outside the shrunk drawing; the middle shows the child at 90 %.
        QVERIFY(isWhite(pressed.pixelColor(51, 51)));
        const QColor middle = pressed.pixelColor(100, 70);
        QCOMPARE(middle.red(), 255);
        QVERIFY2(qAbs(middle.green() - 26) <= 3, qPrintable(QString::number(middle.green())));
        // The shrunk edge lies 2 points in on each side.
        QVERIFY(isWhite(pressed.pixelColor(51, 70)));
        QVERIFY(!isWhite(pressed.pixelColor(54, 70)));

        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 20));
        QTRY_VERIFY(!look->isPresented());
        QTRY_COMPARE(onScreen(window).pixelColor(51, 51), QColor(Qt::red));
    }

    // A view moved down by its look is drawn below its own rectangle, on its parent.
    void offsetViewIsDrawnOutsideItself()
    {
        SolidView window(Qt::white);
        window.resize(200, 120);
        auto* row = new SolidView(Qt::blue, &window);
        row->setGeometry(50, 30, 100, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        Compositing::of(row)->setLook(Compositing::Source::appear, {1, 1, QPointF(0, 10), std::nullopt});
        QTRY_VERIFY(isWhite(onScreen(window).pixelColor(100, 35)));
        const QImage moved = onScreen(window);
        QCOMPARE(moved.pixelColor(100, 55), QColor(Qt::blue));
        QCOMPARE(moved.pixelColor(100, 45), QColor(Qt::blue));

        Compositing::of(row)->setLook(Compositing::Source::appear, {});
        QTRY_COMPARE(onScreen(window).pixelColor(100, 35), QColor(Qt::blue));
        QVERIFY(isWhite(onScreen(window).pixelColor(100, 55)));
    }

    // A view fading over an earlier sibling stays over it while it fades.
    void fadingViewKeepsItsPlaceInTheStack()
    {
        SolidView window(Qt::white);
        window.resize(200, 120);
        auto* below = new SolidView(Qt::red, &window);
        below->setGeometry(20, 20, 160, 80);
        auto* above = new SolidView(Qt::blue, &window);
        above->setGeometry(60, 40, 80, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        Compositing::of(above)->setLook(Compositing::Source::appear, {1, 0.5, {}, std::nullopt});
        QTRY_VERIFY(onScreen(window).pixelColor(100, 60).red() > 100);
        const QColor mixed = onScreen(window).pixelColor(100, 60);
        QVERIFY2(qAbs(mixed.red() - 128) <= 2 && qAbs(mixed.blue() - 127) <= 2, qPrintable(mixed.name()));
        QCOMPARE(onScreen(window).pixelColor(30, 30), QColor(Qt::red));
    }
};

QTEST_MAIN(CompositingTest)
#include "tst_Compositing.moc"
