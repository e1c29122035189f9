#include "DesignSystem/EdgeFade.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"

#include "SolidView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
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

// How far a pixel's colour lies between two colours: 0 at `from`, 1 at `to`.
qreal mix(const QColor& pixel, const QColor& from, const QColor& to)
{
    return qreal(pixel.red() - from.red()) / (to.red() - from.red());
}

// Shows a vertical view of 200 by 300 with the content, as a list screen would.
bool showVertical(FadingScrollView& view, QWidget* content)
{
    view.resize(200, 300);
    view.setContent(content);
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

// A page's content as the page frame builds it: its blocks in a stack of their own above a stretch, and
// 12 points of padding at the bottom.
struct PageContent {
    QWidget* widget = new QWidget;
    QVBoxLayout* blocks = new QVBoxLayout;

    PageContent()
    {
        auto* column = new QVBoxLayout(widget);
        column->setContentsMargins(0, 0, 0, 12);
        column->setSpacing(0);
        column->addLayout(blocks);
        column->addStretch(1);
        blocks->setContentsMargins(0, 0, 0, 0);
        blocks->setSpacing(10);
    }
};

enum class Change { add, showBlock, hideBlock, remove, rewrap };

} // namespace

Q_DECLARE_METATYPE(Change)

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
        auto* mask = view.viewport()->findChild<EdgeFade*>();
        QVERIFY(mask);
        QCOMPARE(mask->startLength(), startFade);
        QCOMPARE(mask->endLength(), endFade);
        QVERIFY(mask->isFading());
        QVERIFY(mask->isVisible());
    }

    // Where an end fades, what lies behind the view shows through in proportion, as through a mask: on
    // the window's own picture and on a grab of it.
    void fadeShowsWhatLiesBehind_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("y");
        QTest::addColumn<qreal>("content");
        QTest::newRow("top row, at the top") << 0 << 0 << 1.0;
        QTest::newRow("last row, at the top") << 0 << 299 << 0.03;
        QTest::newRow("halfway into the end fade") << 0 << 291 << 0.5;
        QTest::newRow("above the end fade") << 0 << 281 << 1.0;
        QTest::newRow("top row, scrolled") << 300 << 0 << 0.03;
        QTest::newRow("halfway into the start fade") << 300 << 8 << 0.5;
        QTest::newRow("middle, scrolled") << 300 << 150 << 1.0;
        QTest::newRow("last row, at the end") << 700 << 299 << 1.0;
    }

    void fadeShowsWhatLiesBehind()
    {
        QFETCH(int, offset);
        QFETCH(int, y);
        QFETCH(qreal, content);

        const QColor behind(0, 0, 255);
        const QColor rows(255, 0, 0);
        SolidView window(behind);
        window.resize(200, 300);
        auto* view = new FadingScrollView(Qt::Vertical, 18, &window);
        view->setGeometry(window.rect());
        auto* list = new SolidView(rows);
        list->setFixedHeight(1000);
        view->setContent(list);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view->setOffset(offset);
        QTRY_COMPARE(view->startFade(), offset > 0 ? 18.0 : 0.0);
        QTRY_COMPARE(view->endFade(), offset < 700 ? 18.0 : 0.0);
        QTest::qWait(50);

        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        const QImage grabbed = window.grab().toImage();
        for (const QImage& picture : {shown, grabbed}) {
            const qreal share = mix(picture.pixelColor(100, y), behind, rows);
            QVERIFY2(qAbs(share - content) < 0.04, qPrintable(QString::number(share)));
            QCOMPARE(picture.pixelColor(100, y).red() + picture.pixelColor(100, y).blue(), 255);
        }
    }

    void shortContentShowsNoFade()
    {
        FadingScrollView view(Qt::Vertical, 18);
        QVERIFY(showVertical(view, column(3, 100)));
        QTest::qWait(250);
        QVERIFY(view.edges().atStart && view.edges().atEnd);
        QCOMPARE(view.endFade(), 0.0);
        // Without a fade nothing is laid over the content.
        QVERIFY(!view.viewport()->findChild<EdgeFade*>()->isVisible());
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

    // The content keeps the length its blocks need through every change, whether the view is showing
    // or not yet (a page built before the panel appears, or on a panel already shown).
    void followsItsContent_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("whileShown");
        QTest::addColumn<int>("height");
        for (const bool shown : {false, true}) {
            const char* when = shown ? "while shown" : "before it shows";
            QTest::addRow("block added %s", when) << Change::add << shown << 12 + 80 + 10 + 80;
            QTest::addRow("block shown %s", when) << Change::showBlock << shown << 12 + 80 + 10 + 80;
            QTest::addRow("block hidden %s", when) << Change::hideBlock << shown << 12;
            QTest::addRow("block removed %s", when) << Change::remove << shown << 12;
            QTest::addRow("text rewrapped %s", when) << Change::rewrap << shown << -1;
        }
    }

    void followsItsContent()
    {
        QFETCH(Change, change);
        QFETCH(bool, whileShown);
        QFETCH(int, height);
        FadingScrollView view(Qt::Vertical, 18);
        view.resize(200, 300);
        PageContent page;
        // Every block made here goes into the page, so that it goes with the page.
        QWidget* block = nullptr;
        PlainTextLabel* text = nullptr;
        if (change == Change::rewrap) {
            text = new PlainTextLabel(Fonts::system(12), Inks::fixed(Qt::black));
            text->setLineLimit(0);
            text->setText(QStringLiteral("one line"));
            page.blocks->addWidget(text);
        } else {
            block = new QWidget;
            block->setFixedHeight(80);
            if (change == Change::showBlock)
                block->hide();
            if (change != Change::add)
                page.blocks->addWidget(block);
        }
        // Set while the page holds nothing or little yet, as a page frame does.
        view.setContent(page.widget);
        QTest::qWait(0);
        const auto apply = [&] {
            switch (change) {
            case Change::add: {
                auto* second = new QWidget;
                second->setFixedHeight(80);
                page.blocks->addWidget(second);
                page.blocks->addWidget(block);
                break;
            }
            case Change::showBlock: {
                auto* other = new QWidget;
                other->setFixedHeight(80);
                page.blocks->addWidget(other);
                block->show();
                break;
            }
            case Change::hideBlock:
                block->hide();
                break;
            case Change::remove:
                delete block;
                break;
            case Change::rewrap:
                text->setText(QStringLiteral("a text long enough to need three lines or more at the width of "
                                             "this narrow view, which is two hundred points"));
                break;
            }
        };
        if (whileShown) {
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            apply();
        } else {
            apply();
            QTest::qWait(0);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
        }
        if (change == Change::rewrap) {
            QVERIFY(text->layoutFor(200).lines.size() >= 3);
            height = 12 + text->heightForWidth(200);
        }
        QTRY_COMPARE(page.widget->height(), height);
        QCOMPARE(page.widget->width(), 200);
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
