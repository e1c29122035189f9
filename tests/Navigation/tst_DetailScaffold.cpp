/*
 * Checks the frame around a detail page and the router that chooses the page. The layout tests
 * give a scaffold a fixed size, show it and compare positions worked out from the gutter of 16 and
 * the circle's size. The others go through the model: a click on the back button must change its
 * stack, a new tint must reach the button, and each route must give the right page class and
 * title.
 */
#include "DesignSystem/CircleIconButton.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Navigation/DetailRouter.h"
#include "Navigation/DetailScaffold.h"

#include "PanelFixture.h"

#include <QApplication>
#include <QBoxLayout>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class DetailScaffoldTest : public QObject {
    Q_OBJECT

private slots:
    void subtitleOnlyWhenGiven()
    {
        // Made before the scaffold, here and in the tests below, so that the model outlives the
        // widgets that refer to it.
        PanelFixture fixture;
        DetailScaffold scaffold(fixture.makeModel());
        scaffold.resize(388, 600);
        scaffold.setTitle(u"Mexico"_s);
        scaffold.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaffold));
        QVERIFY(!scaffold.subtitleLabel().isVisible());
        // The title alone sits level with the back button's circle (the top 32 points of its tap
        // square), 10 points after it; the row is as high as the circle, the scroll area 12 below.
        const QRect title(scaffold.titleLabel().mapTo(&scaffold, QPoint()), scaffold.titleLabel().size());
        // Both rectangles are converted to the scaffold's coordinates, so they can be compared
        // whatever widgets lie between.
        const QRect square(scaffold.backButton().mapTo(&scaffold, QPoint()), scaffold.backButton().size());
        const QRect circle(
            square.topLeft(), QSize(CircleIconButton::circleSize, CircleIconButton::circleSize));
        // Centres are rounded to whole pixels, so heights that differ by an odd number can be one
        // off.
        QVERIFY(qAbs(title.center().y() - circle.center().y()) <= 1);
        QCOMPARE(title.left(), square.left() + CircleIconButton::circleSize + 10);
        QCOMPARE(square.topLeft(), QPoint(16, 16));
        QCOMPARE(square.size(), QSize(CircleIconButton::hitSize, CircleIconButton::hitSize));
        // With a circle of 32 this is 16 + 32 + 12 = 60.
        QCOMPARE(scaffold.scrollView().y(), 16 + CircleIconButton::circleSize + 12);

        // With a subtitle the texts are the taller: 1 point apart, the circle centred beside them.
        scaffold.setSubtitle(u"Group A"_s);
        QVERIFY(scaffold.subtitleLabel().isVisible());
        // The layout may follow the new text later, hence the wait. Of the two ones, the first
        // leads past the title's last pixel and the second is the gap.
        QTRY_COMPARE(scaffold.subtitleLabel().y(), scaffold.titleLabel().geometry().bottom() + 1 + 1);
        // From the top of the title to the end of the subtitle: 16 to 55 gives 40. That is more
        // than the circle's 32, so the scroll area would start at 16 + 40 + 12 = 68.
        const int texts = scaffold.subtitleLabel().geometry().bottom() + 1 - scaffold.titleLabel().y();
        QCOMPARE(scaffold.scrollView().y(), 16 + qMax(texts, CircleIconButton::circleSize) + 12);
        const int circleMiddle = scaffold.backButton().y() + CircleIconButton::circleSize / 2;
        QVERIFY(qAbs(circleMiddle - (scaffold.titleLabel().y() + texts / 2)) <= 1);
        // Taking the subtitle away has to hide the label again, not just leave it empty.
        scaffold.setSubtitle(std::nullopt);
        QVERIFY(!scaffold.subtitleLabel().isVisible());
    }

    void longTitlesStayOnOneLine()
    {
        PanelFixture fixture;
        DetailScaffold scaffold(fixture.makeModel());
        scaffold.resize(388, 600);
        const QString longText
            = u"A title far longer than the header of any page could ever hold on one line"_s;
        scaffold.setTitle(longText);
        scaffold.setSubtitle(longText);
        scaffold.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaffold));
        // Title and subtitle obey the same limit: in a scaffold 388 wide their right edge stays
        // below 358.
        for (const PlainTextLabel* label : {&scaffold.titleLabel(), &scaffold.subtitleLabel()}) {
            const PlainTextLabel::Layout layout = label->currentLayout();
            QCOMPARE(layout.lines.size(), 1);
            QVERIFY(layout.truncated);
            // Before the gutter, the spacer's 4 points and the row's spacing of 10.
            QVERIFY(label->geometry().right() < scaffold.width() - 16 - 4 - 10);
        }
    }

    void blocksStackInTheScrollArea()
    {
        PanelFixture fixture;
        DetailScaffold scaffold(fixture.makeModel());
        // Lower than the two blocks together, so that the content has to scroll.
        scaffold.resize(388, 300);
        auto* first = new QWidget;
        first->setFixedHeight(200);
        auto* second = new QWidget;
        second->setFixedHeight(200);
        scaffold.addBlock(first);
        scaffold.addBlock(second);
        scaffold.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scaffold));
        QCOMPARE(second->y() - first->geometry().bottom() - 1, 10);
        // Padded 12 at the bottom; longer than the view, so it scrolls.
        QTRY_COMPARE(scaffold.content().height(), 200 + 10 + 200 + 12);
        // The width less a gutter of 16 on each side, 356.
        QCOMPARE(first->width(), 388 - 32);
        QVERIFY(!scaffold.scrollView().edges().atEnd);
    }

    void backPopsTheTopmostPage()
    {
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        // Leaves team 1 on top of match 7. The page built below is the one for match 7, so the
        // click shows that the stack decides what is popped and not the page clicked.
        model.open(PanelRoute::match(u"7"_s));
        model.open(PanelRoute::team(u"1"_s));
        // Any page's back button pops the top of the stack.
        DetailRouter lower(model, PanelRoute::match(u"7"_s));
        lower.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lower));
        auto* scaffold = lower.findChild<DetailScaffold*>();
        QVERIFY(scaffold);
        // The centre of the visible circle; without a point the click would go to the middle of
        // the larger tap square.
        QTest::mouseClick(&scaffold->backButton(), Qt::LeftButton, {}, QPoint(16, 16));
        QCOMPARE(model.detailStack(), QList<PanelRoute> {PanelRoute::match(u"7"_s)});
        // The popped route stays known to the model after it has left the stack.
        QCOMPARE(model.poppingRoute(), std::optional(PanelRoute::team(u"1"_s)));
    }

    // A page that stays open while the user moves the tint sliders retints its back button.
    void backButtonFollowsTheRetint()
    {
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        DetailScaffold scaffold(model);
        // The helper gives an empty text when the button follows the tint, otherwise a description
        // for the failure message.
        const QString mismatch = retintMismatch(model, {&scaffold.backButton()});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void routerBuildsThePageOfEachRoute_data()
    {
        QTest::addColumn<PanelRoute>("route");
        QTest::addColumn<QByteArray>("pageClass");
        QTest::addColumn<QString>("title");
        QTest::newRow("match") << PanelRoute::match(u"1"_s) << "MatchDetailView"_ba << u"Group A"_s;
        // No game 99 is cached, so the page has no group to show and falls back to a general
        // title.
        QTest::newRow("unknown match") << PanelRoute::match(u"99"_s) << "MatchDetailView"_ba << u"Match"_s;
        QTest::newRow("team") << PanelRoute::team(u"1"_s) << "TeamDetailView"_ba << u"Mexico"_s;
        QTest::newRow("stadium") << PanelRoute::stadium(u"12"_s) << "StadiumDetailView"_ba << u"BMO Field"_s;
        QTest::newRow("settings") << PanelRoute::settings() << "SettingsView"_ba << u"Settings"_s;
    }

    void routerBuildsThePageOfEachRoute()
    {
        QFETCH(PanelRoute, route);
        QFETCH(QByteArray, pageClass);
        QFETCH(QString, title);
        PanelFixture fixture;
        // The cache is filled before the model is made, so that the pages find their records as
        // soon as they are built.
        fixture.cacheTeams(PanelFixture::teams());
        fixture.cacheStadiums(PanelFixture::stadiums());
        fixture.cacheGames({PanelFixture::game(u"1"_s, u"1"_s, u"2"_s, u"06/11/2026 13:00"_s)});
        AppModel& model = fixture.makeModel();
        DetailRouter router(model, route);
        // The name comes from the object itself, so the test needs no header of any page. It works
        // for classes with their own Q_OBJECT; others would report their base class.
        QCOMPARE(QByteArray(router.page().metaObject()->className()), pageClass);
        auto* scaffold = router.findChild<DetailScaffold*>();
        QVERIFY(scaffold);
        QCOMPARE(scaffold->titleLabel().text(), title);
    }
};

PANEL_TEST_MAIN(DetailScaffoldTest)
#include "tst_DetailScaffold.moc"
