/*
 * Drives the complete panel root and checks how it follows the model and the update controller.
 * Opening, going back or changing section on the model reaches the strip, which lays the section
 * page and the detail pages side by side and slides sideways until the page on top fills the
 * panel. Banner and update sheet are overlays outside the strip, so their stacking and their look
 * are checked separately. Slides and fades take time: tests compare targets and page lists at
 * once, but final positions only after waiting for the strip to settle.
 */
#include "Core/Theme/GlassDefaults.h"
#include "Core/Theme/InkTheme.h"
#include "Core/Updates/UpdateController.h"
#include "DesignSystem/Compositing.h"
#include "DesignSystem/ViewEnvironment.h"
#include "Features/BannerPresenter.h"
#include "Features/Detail/MatchDetailView.h"
#include "Features/Fixtures/FixturesView.h"
#include "Features/PanelStrip.h"
#include "Features/RootPanelView.h"
#include "Features/SectionPage.h"
#include "Features/Settings/SettingsView.h"
#include "Features/Shared/BannerView.h"
#include "Features/Shared/MatchCard.h"
#include "Features/UpdateSheetPresenter.h"
#include "Features/Updates/UpdateModalView.h"
#include "Navigation/DetailRouter.h"

#include "PanelFixture.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The pixel values in the tests follow from this size. A page is 388 wide, so the strip rests at x
// = -388 with one detail page open and at -776 with two.
constexpr QSize panelSize {388, 640};

// The panel's root over a model with two matches and an update controller whose updater never starts
// (no feed), so the test drives its phases by hand.
struct Panel {
    // The order of the members matters: they are destroyed in reverse, so the root view goes
    // before the controller and the fixture's model that it refers to.
    PanelFixture fixture;
    AppModel* model = nullptr;
    UpdateController updates {SelfUpdateConfiguration {}};
    std::unique_ptr<RootPanelView> root;

    // Builds the model but no view, so a test can open pages or pick a date before show(). Until
    // show() has run, root is null and strip() and settled() must not be called.
    Panel()
    {
        fixture.cacheTeams(PanelFixture::teams());
        fixture.cacheStadiums(PanelFixture::stadiums());
        // Both matches fall on June 11, 2026, three hours apart, so filtering by that date gives
        // two cards.
        fixture.cacheGames({PanelFixture::game(u"1"_s, u"1"_s, u"2"_s, u"06/11/2026 13:00"_s),
            PanelFixture::game(u"2"_s, u"3"_s, u"4"_s, u"06/11/2026 16:00"_s)});
        model = &fixture.makeModel();
    }

    RootPanelView& show()
    {
        root = std::make_unique<RootPanelView>(*model, updates);
        root->resize(panelSize);
        root->show();
        // QVERIFY cannot stand here, because it leaves the function with a plain return and this
        // one has to return a reference.
        if (!QTest::qWaitForWindowExposed(root.get()))
            qWarning("The panel was never exposed.");
        return *root;
    }

    PanelStrip& strip() const { return root->strip(); }

    bool settled() const { return !strip().isSliding(); }
};

// Lists the routes in strip order, including a closing page that is still laid out, so it can
// differ from the model's detailStack().
QList<PanelRoute> routesOf(const PanelStrip& strip)
{
    QList<PanelRoute> routes;
    for (const DetailRouter* page : strip.pages())
        routes.append(page->route());
    return routes;
}

} // namespace

class RootPanelViewTest : public QObject {
    Q_OBJECT

private slots:
    void renderedRoutes_data()
    {
        QTest::addColumn<QList<PanelRoute>>("stack");
        QTest::addColumn<std::optional<PanelRoute>>("popping");
        QTest::addColumn<QList<PanelRoute>>("rendered");
        const PanelRoute match = PanelRoute::match(u"1"_s);
        const PanelRoute team = PanelRoute::team(u"1"_s);
        // The rendered list is the stack plus the popping route at its end, unless the stack
        // already holds that route. In the last row match is both in the stack and popping, and
        // two pages come out, not three.
        QTest::newRow("nothing open")
            << QList<PanelRoute>() << std::optional<PanelRoute>() << QList<PanelRoute>();
        QTest::newRow("stack only") << QList {match, team} << std::optional<PanelRoute>()
                                    << QList {match, team};
        QTest::newRow("popping page at the end")
            << QList {match} << std::optional(team) << QList {match, team};
        QTest::newRow("popping page still in the stack, laid out once")
            << QList {match, team} << std::optional(match) << QList {match, team};
    }

    void renderedRoutes()
    {
        QFETCH(QList<PanelRoute>, stack);
        QFETCH(std::optional<PanelRoute>, popping);
        QFETCH(QList<PanelRoute>, rendered);
        QCOMPARE(PanelStrip::renderedRoutes(stack, popping), rendered);
    }

    void pageShowsWhilePartlyInside_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<qreal>("navDepth");
        QTest::addColumn<bool>("shown");
        // The rows fit one rule: a page shows while its place is less than 1 away from navDepth.
        // Place 2 at depth 1.3 is 0.7 away and shows; at depth 1.0 it is a full width away and
        // does not. The slide may overshoot, so 1.02 must still show page 1.
        QTest::newRow("section page at rest") << 0 << 0.0 << true;
        QTest::newRow("first page before the slide") << 1 << 0.0 << false;
        QTest::newRow("section page sliding away") << 0 << 0.6 << true;
        QTest::newRow("first page sliding in") << 1 << 0.6 << true;
        QTest::newRow("section page covered") << 0 << 1.0 << false;
        QTest::newRow("closing page sliding out") << 2 << 1.3 << true;
        QTest::newRow("closing page gone by") << 2 << 1.0 << false;
        QTest::newRow("overshoot past the last page") << 1 << 1.02 << true;
    }

    void pageShowsWhilePartlyInside()
    {
        QFETCH(int, place);
        QFETCH(qreal, navDepth);
        QFETCH(bool, shown);
        QCOMPARE(PanelStrip::showsPage(place, navDepth), shown);
    }

    void twoPagesOpenSlideTheStripTwoWidths()
    {
        Panel panel;
        panel.show();
        panel.model->open(PanelRoute::match(u"1"_s));
        panel.model->open(PanelRoute::team(u"1"_s));
        QTRY_VERIFY(panel.settled());
        // Three pages of 388 make the width 1164: the section page and two detail pages. pages()
        // leaves out the section page, so its index 1 lies in the third slot, at 776, which the
        // strip's -776 brings to the panel's left edge.
        QCOMPARE(panel.strip().geometry(), QRect(-776, 0, 1164, 640));
        QCOMPARE(panel.strip().pages().at(1)->geometry(), QRect(776, 0, 388, 640));
        // Covered pages are hidden, so what they animate stops.
        QVERIFY(!panel.strip().sectionPage().isVisible());
        QVERIFY(!panel.strip().pages().at(0)->isVisible());
        QVERIFY(panel.strip().pages().at(1)->isVisible());
    }

    void openingFromTheFixturesSlidesOnTheSpring()
    {
        Panel panel;
        // Selecting the date and applying the filter before the view is built makes the fixtures
        // screen start with that day's two matches.
        panel.model->setSelectedDate(u"2026-06-11"_s);
        panel.model->applySelectedDateFilter();
        panel.show();
        auto* fixtures = qobject_cast<FixturesView*>(&panel.strip().sectionPage().screen());
        QVERIFY(fixtures);
        QCOMPARE(fixtures->cards().size(), 2);
        MatchCard* card = fixtures->cards().first();
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 10));
        // The expected route takes its id from the card that was clicked, so the test does not
        // depend on how the cards are sorted.
        QCOMPARE(panel.model->detailStack(), QList {PanelRoute::match(card->match().id)});
        QVERIFY(panel.strip().isSliding());
        // The target jumps to its final value with the click, while navDepth() moves towards it
        // over time.
        QCOMPARE(panel.strip().targetNavDepth(), 1);
        // The page shows as soon as the strip starts to move.
        QTRY_VERIFY(panel.strip().navDepth() > 0);
        QVERIFY(panel.strip().pages().first()->isVisible());
        QTRY_VERIFY(panel.settled());
        QCOMPARE(panel.strip().x(), -388);
        QVERIFY(qobject_cast<MatchDetailView*>(&panel.strip().pages().first()->page()));
    }

    // The closed page stays laid out and visible while the strip slides back, and goes afterwards.
    void backSlidesOverTheClosingPage()
    {
        Panel panel;
        panel.show();
        panel.model->open(PanelRoute::match(u"1"_s));
        panel.model->open(PanelRoute::match(u"2"_s));
        QTRY_VERIFY(panel.settled());
        // Kept as a pointer to check further down that the page sliding out is the same widget,
        // not a new one built for the same route.
        DetailRouter* closing = panel.strip().pages().at(1);

        panel.model->back();
        // One page is left on the stack, so the target is already 1, although two pages stay laid
        // out until the slide is over.
        QCOMPARE(panel.strip().targetNavDepth(), 1);
        QCOMPARE(panel.strip().pages().at(1), closing);
        QVERIFY(panel.strip().isSliding());
        QVERIFY(closing->isVisible());
        QTRY_VERIFY(panel.settled());
        QCOMPARE(panel.strip().x(), -388);
        QVERIFY(panel.strip().pages().first()->isVisible());
        // Waits again, since the closed page may be removed a little after the strip has come to
        // rest.
        QTRY_COMPARE(panel.strip().pages().size(), 1);
        QCOMPARE(panel.strip().width(), 2 * 388);
    }

    void openingWhilePoppingReplacesThePoppedPage()
    {
        Panel panel;
        panel.show();
        panel.model->open(PanelRoute::match(u"1"_s));
        panel.model->open(PanelRoute::match(u"2"_s));
        // No waiting between these calls: match 2 is still the popping page when settings opens.
        // Settings takes its slot, so the strip holds two detail pages, not three, and ends at
        // -776.
        panel.model->back();
        panel.model->open(PanelRoute::settings());
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE(routesOf(panel.strip()), (QList {PanelRoute::match(u"1"_s), PanelRoute::settings()}));
        QTRY_VERIFY(panel.settled());
        QCOMPARE(panel.strip().x(), -776);
    }

    void popRouteAlsoInTheStackIsLaidOutOnce()
    {
        Panel panel;
        panel.show();
        const PanelRoute first = PanelRoute::match(u"1"_s);
        panel.model->open(first);
        panel.model->open(PanelRoute::team(u"3"_s));
        // The same match is opened twice, at the bottom and at the top of the stack. Going back
        // pops the top one, so the popping route equals one that remains, and a second page for it
        // would make the strip four widths wide instead of three.
        panel.model->open(first);
        panel.model->back();
        QCOMPARE(panel.model->poppingRoute(), std::optional(first));
        QCOMPARE(routesOf(panel.strip()), (QList {first, PanelRoute::team(u"3"_s)}));
        QCOMPARE(panel.strip().width(), 3 * 388);
    }

    void firstShowWithAnOpenPageDoesNotSlide()
    {
        Panel panel;
        panel.model->open(PanelRoute::match(u"1"_s));
        panel.show();
        // Checked without waiting: a page opened before the first show must already be in place,
        // at -388, when the panel appears.
        QVERIFY(!panel.strip().isSliding());
        QCOMPARE(panel.strip().x(), -388);
        QVERIFY(panel.strip().pages().first()->isVisible());
        QVERIFY(!panel.strip().sectionPage().isVisible());
    }

    // The panel is built when first shown: the settings page may be open by then, and is built with the root.
    void settingsOpenBeforeTheRootIsBuiltFindsTheUpdates()
    {
        Panel panel;
        panel.model->open(PanelRoute::settings());
        panel.show();
        QCOMPARE(routesOf(panel.strip()), QList {PanelRoute::settings()});
        const auto* page = panel.strip().pages().first()->findChild<SettingsView*>();
        QVERIFY(page);
        // The page finds its controller by looking upwards from itself, and it must get the very
        // object that was handed to the root.
        QCOMPARE(SettingsView::updatesAbove(page), &panel.updates);
        QVERIFY(page->isVisible());
    }

    void stripCarriesTheEnvironmentTheOverlaysDoNot()
    {
        Panel panel;
        RootPanelView& root = panel.show();
        QCOMPARE(ViewEnvironment::ink(&panel.strip().sectionPage()), InkTheme::palette());
        QCOMPARE(ViewEnvironment::glassSurface(&panel.strip().sectionPage()), panel.model->surfaceOpacity());

        panel.model->setSurfaceOpacity(0.3);
        QCOMPARE(ViewEnvironment::glassSurface(&panel.strip().sectionPage()), 0.3);
        // The inks are retinted right after the tint is published; the strip takes them up afterwards.
        panel.model->setGlassTint(0.5);
        panel.model->setGlassTintHue(0.9);
        QTRY_COMPARE(ViewEnvironment::ink(&panel.strip().sectionPage()), InkTheme::palette());
        // Makes sure the tint really moved the palette away from neutral; otherwise the comparison
        // of the banner with the neutral inks below would prove nothing.
        QVERIFY(InkTheme::palette() != InkPalette::neutral());
        QCOMPARE(panel.strip().palette().color(QPalette::Highlight), InkTheme::accent());

        // The banner is presented after the tint and the opacity of 0.3 were set, yet it must show
        // the neutral inks and the default opacity.
        panel.model->presentBanner(
            {u"b"_s, u"Kick-off"_s, u"Mexico – South Africa"_s, BannerState::Kind::kickoff});
        BannerView* banner = root.banners().banner();
        QVERIFY(banner);
        QCOMPARE(ViewEnvironment::ink(banner), InkPalette::neutral());
        QCOMPARE(ViewEnvironment::glassSurface(banner), GlassDefaults::surfaceOpacity);
    }

    // The banner lies over the current page, also a detail page, and under the update sheet.
    void overlaysKeepTheirOrder()
    {
        Panel panel;
        RootPanelView& root = panel.show();
        panel.model->open(PanelRoute::match(u"1"_s));
        // The sheet comes first and the banner after it, so the banner has to be placed beneath an
        // existing sheet; simply adding it on top would fail.
        panel.updates.userCheckStarted({});
        QWidget* sheet = root.updateSheet().sheet();
        QVERIFY(qobject_cast<UpdateModalView*>(sheet));
        QCOMPARE(sheet->geometry(), root.rect());

        panel.model->presentBanner({u"b"_s, u"Goal"_s, u"Mexico 1–0"_s, BannerState::Kind::goal});
        BannerView* banner = root.banners().banner();
        QVERIFY(banner);
        // For sibling widgets the order of children() is the stacking order, later ones lying
        // above. The list is a copy, so it is taken once both overlays exist.
        const QObjectList order = root.children();
        const auto place
            = [&order](const QObject* child) { return order.indexOf(const_cast<QObject*>(child)); };
        QVERIFY(place(&panel.strip()) < place(banner));
        QVERIFY(place(banner) < place(sheet));
        // The banner has to reach its resting place before the hit test below. The point is the
        // middle of the width, 388 / 2 = 194, near the top edge, and the sheet must be what is
        // found there.
        QTRY_VERIFY(!root.banners().isAnimating());
        QCOMPARE(root.childAt(QPoint(194, 20)), sheet);
    }

    void sheetOnlyForChecksTheUserStarted()
    {
        Panel panel;
        RootPanelView& root = panel.show();
        QVERIFY(!root.updateSheet().sheet());

        // A check the updater started by itself shows no sheet here.
        UpdateItem item;
        item.displayVersion = u"2.0"_s;
        panel.updates.updateFound(item, UpdateUserState {false}, {});
        // Proves that the controller did take up the found update, so the missing sheet is due to
        // who started the check and not to an unchanged phase.
        QVERIFY(!panel.updates.phase().is(UpdatePhase::Kind::idle));
        QVERIFY(!root.updateSheet().sheet());

        // Returns the controller to idle, so that the check started next is a fresh one by the
        // user.
        panel.updates.dismiss();
        panel.updates.userCheckStarted({});
        QVERIFY(root.updateSheet().sheet());
        QVERIFY(!root.updateSheet().isLeaving());

        // Dismissed: the phase is idle again and the sheet fades away.
        panel.updates.dismiss();
        QVERIFY(root.updateSheet().isLeaving());
        // A QPointer becomes null when its widget is deleted, so the wait below ends only when the
        // faded sheet is really gone, not just hidden.
        QPointer<QWidget> leaving(root.updateSheet().sheet());
        QTRY_VERIFY(!leaving);
        QVERIFY(!root.updateSheet().sheet());
    }

    void sectionChangeSwapsTheScreen()
    {
        Panel panel;
        panel.show();
        QVERIFY(qobject_cast<FixturesView*>(&panel.strip().sectionPage().screen()));
        panel.model->setSection(AppModel::Section::teams);
        // The screen is swapped at once, without waiting for the fade; this reference is already
        // the new one.
        QWidget& screen = panel.strip().sectionPage().screen();
        QVERIFY(!qobject_cast<FixturesView*>(&screen));
        // The new screen fades in on the section spring and then draws itself again.
        const Compositing* fade = Compositing::find(&screen);
        QVERIFY(fade);
        QVERIFY(fade->isPresented());
        // Read in the same turn as the change, before the fade has had time to advance.
        QCOMPARE(fade->opacity(), 0.0);
        QTRY_VERIFY(!fade->isPresented());
        QCOMPARE(fade->opacity(), 1.0);
        // Going back must build a fixtures screen again just as promptly. The references to the
        // teams screen and its fade are not used past this point.
        panel.model->setSection(AppModel::Section::fixtures);
        QVERIFY(qobject_cast<FixturesView*>(&panel.strip().sectionPage().screen()));
    }
};

PANEL_TEST_MAIN(RootPanelViewTest)
#include "tst_RootPanelView.moc"
