#include "DesignSystem/EdgeFadeEffect.h"
#include "DesignSystem/FadingScrollView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A column of fixed-height rows, as a list screen builds.
QWidget* column(int rows, int rowHeight, QList<QWidget*>* made = nullptr)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < rows; ++i) {
        auto* row = new QWidget;
        row->setFixedHeight(rowHeight);
        layout->addWidget(row);
        if (made)
            made->append(row);
    }
    return content;
}

// Shows a vertical view of 200 by 300 with the content, as a list screen would.
bool showVertical(FadingScrollView& view, QWidget* content)
{
    view.resize(200, 300);
    view.setContent(content);
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

} // namespace

class FadingScrollViewTest : public QObject {
    Q_OBJECT

private slots:
    void edges_data()
    {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("container");
        QTest::addColumn<qreal>("content");
        QTest::addColumn<qreal>("startInset");
        QTest::addColumn<qreal>("endInset");
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<bool>("atEnd");

        QTest::newRow("at the top") << 0.0 << 300.0 << 1000.0 << 0.0 << 0.0 << true << false;
        QTest::newRow("1.5 from the top counts as the top")
            << 1.5 << 300.0 << 1000.0 << 0.0 << 0.0 << true << false;
        QTest::newRow("exactly 2 from the top") << 2.0 << 300.0 << 1000.0 << 0.0 << 0.0 << true << false;
        QTest::newRow("2.5 from the top shows the fade")
            << 2.5 << 300.0 << 1000.0 << 0.0 << 0.0 << false << false;
        QTest::newRow("in the middle") << 350.0 << 300.0 << 1000.0 << 0.0 << 0.0 << false << false;
        QTest::newRow("2 from the end counts as the end")
            << 698.0 << 300.0 << 1000.0 << 0.0 << 0.0 << false << true;
        QTest::newRow("2.5 from the end") << 697.5 << 300.0 << 1000.0 << 0.0 << 0.0 << false << false;
        QTest::newRow("at the end") << 700.0 << 300.0 << 1000.0 << 0.0 << 0.0 << false << true;
        QTest::newRow("content as long as the view") << 0.0 << 300.0 << 300.0 << 0.0 << 0.0 << true << true;
        QTest::newRow("content shorter than the view") << 0.0 << 300.0 << 120.0 << 0.0 << 0.0 << true << true;
        QTest::newRow("start inset 10, offset -8") << -8.0 << 300.0 << 1000.0 << 10.0 << 0.0 << true << false;
        QTest::newRow("start inset 10, offset -7.5")
            << -7.5 << 300.0 << 1000.0 << 10.0 << 0.0 << false << false;
        QTest::newRow("end inset 10 moves the end out")
            << 700.0 << 300.0 << 1000.0 << 0.0 << 10.0 << false << false;
        QTest::newRow("end inset 10 reached") << 708.0 << 300.0 << 1000.0 << 0.0 << 10.0 << false << true;
    }

    void edges()
    {
        QFETCH(qreal, offset);
        QFETCH(qreal, container);
        QFETCH(qreal, content);
        QFETCH(qreal, startInset);
        QFETCH(qreal, endInset);
        QFETCH(bool, atStart);
        QFETCH(bool, atEnd);
        const ScrollEdges edges = ScrollEdges::track(offset, container, content, startInset, endInset);
        QCOMPARE(edges.atStart, atStart);
        QCOMPARE(edges.atEnd, atEnd);
    }

    void fadesFollowTheScrollPosition_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<qreal>("startFade");
        QTest::addColumn<qreal>("endFade");
        QTest::newRow("freshly shown") << 0 << 0.0 << 18.0;
        QTest::newRow("2 down: still the top") << 2 << 0.0 << 18.0;
        QTest::newRow("3 down: top fade") << 3 << 18.0 << 18.0;
        QTest::newRow("at the end") << 700 << 18.0 << 0.0;
    }

    void fadesFollowTheScrollPosition()
    {
        QFETCH(int, offset);
        QFETCH(qreal, startFade);
        QFETCH(qreal, endFade);

        FadingScrollView view(Qt::Vertical, 18);
        QVERIFY(showVertical(view, column(10, 100)));
        QCOMPARE(view.content()->size(), QSize(200, 1000));

        view.setOffset(offset);
        QTRY_COMPARE(view.startFade(), startFade);
        QTRY_COMPARE(view.endFade(), endFade);
        auto* mask = qobject_cast<EdgeFadeEffect*>(view.viewport()->graphicsEffect());
        QVERIFY(mask);
        QCOMPARE(mask->startLength(), startFade);
        QCOMPARE(mask->endLength(), endFade);
        QVERIFY(mask->isEnabled());
    }

    void shortContentShowsNoFade()
    {
        FadingScrollView view(Qt::Vertical, 18);
        QVERIFY(showVertical(view, column(3, 100)));
        QTest::qWait(250);
        QVERIFY(view.edges().atStart && view.edges().atEnd);
        QCOMPARE(view.endFade(), 0.0);
        // Without a fade nothing is drawn offscreen.
        QVERIFY(!view.viewport()->graphicsEffect()->isEnabled());
    }

    void growingContentBringsTheEndFade()
    {
        FadingScrollView view(Qt::Vertical, 18);
        view.resize(200, 300);
        auto* content = column(2, 100);
        view.setContent(content);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.edges().atEnd);
        auto* extra = new QWidget;
        extra->setFixedHeight(400);
        content->layout()->addWidget(extra);
        QTRY_VERIFY(!view.edges().atEnd);
        QTRY_COMPARE(view.endFade(), 18.0);
    }

    // The fade slides in rather than appearing at once (its curve is tested with the other curves).
    void fadeSlidesIn()
    {
        FadingScrollView view(Qt::Vertical, 18);
        QVERIFY(showVertical(view, column(10, 100)));
        QTRY_COMPARE(view.endFade(), 18.0);
        view.setOffset(400);
        QCOMPARE(view.startFade(), 0.0);
        QTRY_COMPARE(view.startFade(), 18.0);
        view.setOffset(0);
        QCOMPARE(view.startFade(), 18.0);
        QTRY_COMPARE(view.startFade(), 0.0);
    }

    void horizontalStrip()
    {
        FadingScrollView view(Qt::Horizontal, 18);
        view.resize(300, 40);
        auto* content = new QWidget;
        auto* layout = new QHBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        QList<QWidget*> pills;
        for (int i = 0; i < 20; ++i) {
            auto* pill = new QWidget;
            pill->setFixedSize(50, 30);
            layout->addWidget(pill);
            pills.append(pill);
        }
        view.setContent(content);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.content()->height(), 40);
        QVERIFY(view.content()->width() > 1000);
        QVERIFY(view.edges().atStart && !view.edges().atEnd);

        // A wheel turned as on a plain mouse scrolls the strip sideways.
        QWheelEvent wheel(QPointF(100, 20), view.mapToGlobal(QPointF(100, 20)), QPoint(), QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
        QVERIFY(view.offset() > 0);

        // The scroll proxy brings a pill to the middle, and stops at the content's ends.
        view.scrollToCenter(pills[10]);
        const QPoint centre = pills[10]->mapTo(view.viewport(), pills[10]->rect().center());
        QVERIFY(qAbs(centre.x() - view.viewport()->width() / 2) <= 1);
        view.scrollToCenter(pills[0]);
        QCOMPARE(view.offset(), 0);
        view.scrollToCenter(pills[19], 250);
        QTRY_COMPARE(view.offset(), view.horizontalScrollBar()->maximum());
        QVERIFY(view.edges().atEnd);
    }
};

QTEST_MAIN(FadingScrollViewTest)
#include "tst_FadingScrollView.moc"
