/*
 * Uses the panel by keyboard and checks the round of Tab, the arrow keys in rows, the keys that
 * choose, the focus ring, Escape and the update sheet. Most tests open a ShownPanel on one page,
 * wait until it has settled, walk to a control by its accessible name and compare the focus, the
 * model and the accessible state. The helpers below find and sample the drawn ring and list the
 * controls of the accessible tree. The last test builds the whole AppDelegate instead, and reaches
 * it over D-Bus and with keys pressed on the X server.
 */
#include "App/AppDelegate.h"
#include "App/FrostPanel.h"
#include "App/StatusItem/StatusItem.h"
#include "App/StatusItem/StatusItemDBusTypes.h"
#include "DesignSystem/CircleIconButton.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/SectionSwitcher.h"
#include "DesignSystem/ViewEnvironment.h"
#include "FakeStatusNotifierWatcher.h"
#include "Features/PanelFocus.h"
#include "Features/PanelStrip.h"
#include "Features/RootPanelView.h"
#include "Features/SectionPage.h"
#include "Features/Shared/PanelHeader.h"
#include "Features/Teams/SearchField.h"
#include "Features/UpdateSheetPresenter.h"
#include "ModelFixture.h"
#include "Platform/SelfUpdate/UpdateItem.h"
#include "ShownPanel.h"
#include "X11Desktop.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;
using Page = ShownPanel::Page;

namespace {

// The name does not tell one pin from another, so a round lists it once for each pin it passes.
const QString pin = u"Pin this match to the menu bar"_s;

// Where the focused control's ring lies: the outline it follows, in the view that paints it.
struct RingPlace {
    // The widget to grab for the picture. The outline is in this widget's own coordinates, which
    // matters where a parent paints the ring.
    QWidget* painter;
    QRect outline;
};

// Must agree with where each view draws its ring. A control that draws it elsewhere than around
// its own rectangle needs a case here, or ringDrawn() samples the wrong pixels.
RingPlace ringPlace(QWidget* focused)
{
    QWidget* parent = focused->parentWidget();
    if (qobject_cast<SectionSwitcher*>(parent)) {
        // The switcher paints the ring around its tab, so the tab's place in the parent is grown
        // by the ring's width on all four sides.
        const int outset = int(FocusRing::width);
        return {parent, focused->geometry().adjusted(-outset, -outset, outset, outset)};
    }
    // The focus is on a child of the search field, while the ring goes round the whole field.
    if (qobject_cast<SearchField*>(parent))
        return {parent, parent->rect()};
    // The button may be larger than the circle it shows, so the circle is asked for and not the
    // button's rectangle.
    if (const auto* circle = qobject_cast<CircleIconButton*>(focused))
        return {focused, circle->circleRect().toRect()};
    return {focused, focused->rect()};
}

// Allows for blended edges: each channel may be 24 off, so an expected 200 accepts 176 to 224. A
// mostly transparent pixel fails whatever its colour.
bool near(const QColor& drawn, const QColor& expected)
{
    return drawn.alpha() >= 240 && qAbs(drawn.red() - expected.red()) <= 24
        && qAbs(drawn.green() - expected.green()) <= 24 && qAbs(drawn.blue() - expected.blue()) <= 24;
}

// The ring as drawn: the accent along the middle of the outline's top edge, white just inside it.
bool ringDrawn(QWidget* focused)
{
    const RingPlace place = ringPlace(focused);
    const QImage image = place.painter->grab().toImage();
    // Points in widget coordinates are used as pixel positions in the image, which match at a
    // device pixel ratio of 1. The first sample lies one pixel below the outline's top, and the
    // white one a pixel lower.
    const QPoint edge(place.outline.center().x(), place.outline.top() + 1);
    return near(image.pixelColor(edge), ViewEnvironment::ink(focused).accent)
        && near(image.pixelColor(edge + QPoint(0, 1)), Qt::white);
}

// The names of the controls a reader meets walking the accessible tree from the node down, shown ones only.
void collectFocusable(QAccessibleInterface* node, QStringList& names)
{
    // An invisible node ends the walk there, so its children are skipped even if they do not call
    // themselves invisible. This also catches a null child.
    if (!node || node->state().invisible)
        return;
    if (node->state().focusable)
        names.append(node->text(QAccessible::Name));
    // A node is listed before its children, and children in index order, which is the order
    // compared with Tab's round.
    for (int i = 0; i < node->childCount(); ++i)
        collectFocusable(node->child(i), names);
}

} // namespace

// The panel on a real X server under openbox, used by keyboard alone: key presses go to the widget that
// has the focus, as the window sends them, and the status item's click and the keys of the last test
// come through the desktop itself.
class PanelKeyboardTest : public QObject {
    Q_OBJECT

private slots:

    void tabGoesRoundTheShownPage_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QStringList>("round");
        // The buttons above the section pages. Pages opened over a section start with Back
        // instead, so their rounds leave these out.
        const QStringList header {u"Settings"_s, u"Refresh"_s};
        // Nine stops. The row of tabs and the row of days count as one stop each, at the chosen
        // member.
        QTest::newRow("fixtures") << Page::fixtures
                                  << header
                + QStringList {u"Fixtures"_s, ShownPanel::day(0) + u", today"_s, ShownPanel::liveCard(), pin,
                    u"South Korea against Czech Republic, kickoff 19:00"_s, pin,
                    u"Mexico against South Korea, kickoff 22:00"_s};
        QTest::newRow("standings") << Page::standings
                                   << header
                + QStringList {u"Standings"_s, u"Group A"_s, ShownPanel::mexicoLine(),
                    u"2. South Africa, played 3, won 1, drawn 1, lost 1, goal difference -1, 4 points"_s,
                    u"3. South Korea, played 3, won 1, drawn 0, lost 2, goal difference -1, 3 points"_s,
                    u"4. Czech Republic, played 3, won 0, drawn 1, lost 2, goal difference -4, 1 point"_s};
        // Each team makes two stops, its row and then its star, so the four teams follow the
        // search field with eight.
        QTest::newRow("teams") << Page::teams
                               << header
                + QStringList {u"Teams"_s, u"Search 48 teams"_s, u"Czech Republic, Group A, CZE"_s,
                    u"Follow Czech Republic"_s, u"Mexico, Group A, MEX"_s, u"Follow Mexico"_s,
                    u"South Africa, Group A, RSA"_s, u"Follow South Africa"_s, u"South Korea, Group A, KOR"_s,
                    u"Follow South Korea"_s};
        QTest::newRow("stadiums") << Page::stadiums
                                  << header
                + QStringList {
                    u"Stadiums"_s, u"Estadio Azteca, Mexico City, Mexico"_s, u"BMO Field, Toronto, Canada"_s};
        QTest::newRow("favorites") << Page::favorites << header + QStringList {u"Favorites"_s};
        // The separator in the venue's name is part of the accessible text, and names are compared
        // whole.
        QTest::newRow("match page") << Page::match
                                    << QStringList {u"Back"_s, u"Mexico"_s, u"South Africa"_s,
                                           u"Venue, Estadio Azteca · Mexico City"_s, u"Follow MEX"_s,
                                           u"Follow RSA"_s};
        // The update check is disabled without a feed, and Tab passes it by.
        QTest::newRow("settings page")
            << Page::settings
            << QStringList {u"Back"_s, u"Reset"_s, u"Blur"_s, u"Tint"_s, u"Hue"_s, u"Grain"_s, u"Surface"_s,
                   u"Enable Notifications"_s, u"15s"_s, u"30s"_s, u"60s"_s, u"5m"_s, u"Auto"_s, u"Pinned"_s,
                   u"Rotate"_s, u"Start at Login"_s, u"the Brantolle team"_s, u"Quit Brantolle"_s};
    }

    void tabGoesRoundTheShownPage()
    {
        QFETCH(Page, page);
        QFETCH(QStringList, round);
        ShownPanel panel(page);
        QTRY_VERIFY(panel.settled());
        // The round is compared from its first control, so the walk must not start from a place
        // the panel gave the focus while opening.
        panel.root().focus().reset();
        // The depth of the detail stack is also the index of the page on top: 0 is the section
        // itself, 1 the first page opened over it.
        QWidget* shown = panel.page(int(panel.model().detailStack().size()));

        QStringList met;
        // One press more than there are stops, so that the last one shows the wrap to the first.
        // The fixtures page, with nine stops, gets ten presses.
        for (qsizetype press = 0; press <= round.size(); ++press) {
            panel.press(Qt::Key_Tab);
            met.append(ShownPanel::focusedName());
            // Never a control of a page the shown one covers.
            QVERIFY(shown->isAncestorOf(ShownPanel::focused()));
        }
        QCOMPARE(met, round + QStringList {round.first()});
        // The focus is now on the first control again, so going backwards meets the last one first
        // and ends on the first, which is the round reversed.
        QStringList reversed(round.crbegin(), round.crend());
        QCOMPARE(panel.tabThrough(int(round.size()), false), reversed);

        // A reader walking the panel meets the same controls in the same order (and the other members of
        // each row of choices, which Tab passes as one stop).
        QStringList read;
        collectFocusable(QAccessible::queryAccessibleInterface(&panel.window()), read);
        // Filtering is by name, so both pins of the fixtures round stay in the list, and the
        // number and order of the remaining names are still compared.
        read.removeIf([&round](const QString& name) { return !round.contains(name); });
        QCOMPARE(read, round);
    }

    // The stadiums screen, a venue's page, one of its matches and back twice, by keyboard alone.
    void keyboardAloneChangesTheSectionOpensAMatchAndGoesBack()
    {
        ShownPanel panel;
        QTRY_VERIFY(panel.settled());
        // Section tabs are entered at the chosen one. End then goes to Favorites, the last, and
        // Left one back to Stadiums.
        QVERIFY(panel.tabTo(u"Fixtures"_s));

        // The arrows move along the tabs without choosing; Space chooses.
        panel.press(Qt::Key_End);
        panel.press(Qt::Key_Left);
        QCOMPARE(ShownPanel::focusedName(), u"Stadiums"_s);
        QCOMPARE(panel.model().section(), AppModel::Section::fixtures);
        panel.press(Qt::Key_Space);
        QCOMPARE(panel.model().section(), AppModel::Section::stadiums);
        QCOMPARE(panel.root().strip().sectionPage().header().titleLabel().text(), u"Stadiums"_s);
        QTRY_VERIFY(panel.settled());
        QCOMPARE(ShownPanel::focusedName(), u"Stadiums"_s);

        panel.press(Qt::Key_Tab);
        QCOMPARE(ShownPanel::focusedName(), u"Estadio Azteca, Mexico City, Mexico"_s);
        // The widget itself is kept and not just its name: the way back must put the focus on this
        // very row, so the section page has to outlive the pages opened over it.
        QWidget* venue = ShownPanel::focused();
        panel.press(Qt::Key_Return);
        // The stack is waited for because a pressed row opens its page a moment later. The page's
        // slide is waited for separately, by settled().
        QTRY_COMPARE(panel.model().detailStack(), QList {PanelRoute::stadium(u"1"_s)});
        QTRY_VERIFY(panel.settled());
        // The opened page has the focus, on its first control.
        QCOMPARE(ShownPanel::focusedName(), u"Back"_s);
        QVERIFY(panel.page(1)->isAncestorOf(ShownPanel::focused()));
        QVERIFY(FocusRing::isShown(*ShownPanel::focused()));

        QVERIFY(panel.tabTo(ShownPanel::liveCard()));
        // Kept for the same reason as the venue: the venue's page is covered by the match and must
        // come back with its widgets intact.
        QWidget* card = ShownPanel::focused();
        panel.press(Qt::Key_Return);
        QTRY_COMPARE(panel.model().detailStack().size(), 2);
        QCOMPARE(panel.model().detailStack().last(), PanelRoute::match(u"1"_s));
        QTRY_VERIFY(panel.settled());
        QCOMPARE(ShownPanel::focusedName(), u"Back"_s);
        QVERIFY(panel.page(2)->isAncestorOf(ShownPanel::focused()));

        // Back, and the focus is on the card that opened the match again; back once more, on the venue.
        panel.press(Qt::Key_Space);
        QTRY_COMPARE(panel.model().detailStack(), QList {PanelRoute::stadium(u"1"_s)});
        QTRY_VERIFY(panel.settled());
        QCOMPARE(ShownPanel::focused(), card);
        QVERIFY(FocusRing::isShown(*card));
        // The focus came back to the card, so the way to Back has to be walked again before it can
        // be pressed.
        QVERIFY(panel.tabTo(u"Back"_s));
        panel.press(Qt::Key_Return);
        QTRY_VERIFY(panel.model().detailStack().isEmpty());
        QTRY_VERIFY(panel.settled());
        QCOMPARE(ShownPanel::focused(), venue);
    }

    void arrowsMoveAlongARow_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("rightwards");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("afterRow");
        QTest::newRow("section tabs")
            << Page::fixtures << u"Fixtures"_s << QStringList {u"Standings"_s, u"Teams"_s} << u"Favorites"_s
            << u"Fixtures"_s << ShownPanel::day(0) + u", today"_s;
        // The row runs from three days before today to ten after it, and the chosen day is inside
        // it. So Home and the chosen pill differ here, unlike in the other two rows.
        QTest::newRow("day pills") << Page::fixtures << ShownPanel::day(0) + u", today"_s
                                   << QStringList {ShownPanel::day(1), ShownPanel::day(2)}
                                   << ShownPanel::day(10) << ShownPanel::day(-3) << ShownPanel::liveCard();
        QTest::newRow("group chips") << Page::standings << u"Group A"_s
                                     << QStringList {u"Group B"_s, u"Group C"_s} << u"Group L"_s
                                     << u"Group A"_s << ShownPanel::mexicoLine();
    }

    void arrowsMoveAlongARow()
    {
        QFETCH(Page, page);
        QFETCH(QString, chosen);
        QFETCH(QStringList, rightwards);
        QFETCH(QString, last);
        QFETCH(QString, first);
        QFETCH(QString, afterRow);
        ShownPanel panel(page);
        QTRY_VERIFY(panel.settled());
        // Tab enters the row at its chosen control.
        QVERIFY(panel.tabTo(chosen));

        // Each press moves the focus by one and shows the ring. The chosen member does not change,
        // which the return to it at the end depends on.
        for (const QString& next : rightwards) {
            panel.press(Qt::Key_Right);
            QCOMPARE(ShownPanel::focusedName(), next);
            QVERIFY(FocusRing::isShown(*ShownPanel::focused()));
        }
        panel.press(Qt::Key_End);
        QCOMPARE(ShownPanel::focusedName(), last);
        // The ends hold: Right on the last member and Left on the first one stay where they are
        // instead of wrapping round.
        panel.press(Qt::Key_Right);
        QCOMPARE(ShownPanel::focusedName(), last);
        panel.press(Qt::Key_Home);
        QCOMPARE(ShownPanel::focusedName(), first);
        panel.press(Qt::Key_Left);
        QCOMPARE(ShownPanel::focusedName(), first);

        // One Tab leaves the row; coming back enters it again at the chosen control.
        panel.press(Qt::Key_Right);
        panel.press(Qt::Key_Tab);
        QCOMPARE(ShownPanel::focusedName(), afterRow);
        // Qt reports Shift and Tab as Key_Backtab with the Shift modifier, so both are given.
        panel.press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(ShownPanel::focusedName(), chosen);
    }

    void spaceAndReturnChoose_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("rightward");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("chosen");
        // In a row with one Tab stop, the walk starts at the chosen member and Right goes to the
        // next. That next one is what the key then chooses.
        QTest::newRow("day by Space") << Page::fixtures << ShownPanel::day(0) + u", today"_s << true
                                      << Qt::Key_Space << ShownPanel::day(1);
        QTest::newRow("group by Return")
            << Page::standings << u"Group A"_s << true << Qt::Key_Return << u"Group B"_s;
        // The interval and score mode chips are Tab stops of their own, so the walk goes straight
        // to the one to choose and no arrow is needed.
        QTest::newRow("interval by Space")
            << Page::settings << u"15s"_s << false << Qt::Key_Space << u"15s"_s;
        QTest::newRow("score mode by Return")
            << Page::settings << u"Rotate"_s << false << Qt::Key_Return << u"Rotate"_s;
    }

    void spaceAndReturnChoose()
    {
        QFETCH(Page, page);
        QFETCH(QString, start);
        QFETCH(bool, rightward);
        QFETCH(Qt::Key, key);
        QFETCH(QString, chosen);
        ShownPanel panel(page);
        QTRY_VERIFY(panel.settled());
        QVERIFY(panel.tabTo(start));
        if (rightward)
            panel.press(Qt::Key_Right);
        QCOMPARE(ShownPanel::focusedName(), chosen);
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(ShownPanel::focused());
        // A row of the table must name a control that is not chosen yet, or the key would have
        // nothing to show.
        QVERIFY(!control->state().checked);
        panel.press(key);
        // The model chose it, and the control shows what the model holds.
        QTRY_VERIFY(control->state().checked);
        QCOMPARE(ShownPanel::focusedName(), chosen);
    }

    void slidersStepByKey_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<double>("value");
        // The blur starts at 0.78, between two of the 26 ticks (0.04 apart); the hue at 0.58.
        QTest::newRow("right") << u"Blur"_s << Qt::Key_Right << 0.80;
        QTest::newRow("up") << u"Blur"_s << Qt::Key_Up << 0.80;
        QTest::newRow("left") << u"Blur"_s << Qt::Key_Left << 0.76;
        QTest::newRow("down") << u"Blur"_s << Qt::Key_Down << 0.76;
        // The page keys go to multiples of a quarter: from 0.78 the next above is 1.0 and the next
        // below 0.75.
        QTest::newRow("page up") << u"Blur"_s << Qt::Key_PageUp << 1.0;
        QTest::newRow("page down") << u"Blur"_s << Qt::Key_PageDown << 0.75;
        QTest::newRow("home") << u"Blur"_s << Qt::Key_Home << 0.0;
        QTest::newRow("end") << u"Blur"_s << Qt::Key_End << 1.0;
        // The hue uses the same grid of 0.04. From 0.58, between 0.56 and 0.60, one step right
        // gives 0.60.
        QTest::newRow("hue right") << u"Hue"_s << Qt::Key_Right << 0.60;
    }

    void slidersStepByKey()
    {
        QFETCH(QString, slider);
        QFETCH(Qt::Key, key);
        QFETCH(double, value);
        ShownPanel panel(Page::settings);
        QTRY_VERIFY(panel.settled());
        QVERIFY(panel.tabTo(slider));
        panel.press(key);
        // The name of the slider decides which of the model's values is read back, so a new slider
        // in the table needs its own case here.
        const double stored = slider == u"Hue" ? panel.model().glassTintHue() : panel.model().glassBlur();
        QVERIFY2(qAbs(stored - value) < 1e-9, qPrintable(QString::number(stored)));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(ShownPanel::focused());
        // The accessible value must agree with the model, since a reader announces this one.
        QVERIFY(qAbs(face->valueInterface()->currentValue().toDouble() - value) < 1e-9);
        // Pressed again, the key moves it one grid point further, never off the ends.
        panel.press(key);
        const double again = slider == u"Hue" ? panel.model().glassTintHue() : panel.model().glassBlur();
        QVERIFY(again >= 0 && again <= 1);
        // The largest step is the page key's quarter, for example from 0.75 to 0.5, so 0.26 lets
        // one step through and stops two.
        QVERIFY(qAbs(again - value) < 0.26);
    }

    void switchesToggleBySpaceAndReturn()
    {
        ShownPanel panel(Page::settings);
        QTRY_VERIFY(panel.settled());
        QVERIFY(panel.tabTo(u"Enable Notifications"_s));
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(ShownPanel::focused());
        QCOMPARE(control->role(), QAccessible::CheckBox);
        QVERIFY(!control->state().checked);

        // Space has taken effect when the press returns, so it is checked at once. The change by
        // Return is waited for.
        panel.press(Qt::Key_Space);
        QVERIFY(panel.model().notificationsEnabled());
        QVERIFY(control->state().checked);
        panel.press(Qt::Key_Return);
        QTRY_VERIFY(!panel.model().notificationsEnabled());
        QVERIFY(!control->state().checked);
        QCOMPARE(ShownPanel::focusedName(), u"Enable Notifications"_s);
    }

    void focusRingShowsOnlyForTheKeyboard_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("control");
        QTest::newRow("header button") << Page::fixtures << u"Settings"_s;
        // Members of a row with a single Tab stop are listed here by the chosen one, such as this
        // tab, today's pill or Group A. Tab would not reach the others.
        QTest::newRow("section tab") << Page::fixtures << u"Fixtures"_s;
        QTest::newRow("selected day") << Page::fixtures << ShownPanel::day(0) + u", today"_s;
        QTest::newRow("match card") << Page::fixtures << ShownPanel::liveCard();
        QTest::newRow("pin") << Page::fixtures << pin;
        QTest::newRow("group chip") << Page::standings << u"Group A"_s;
        QTest::newRow("table line") << Page::standings << ShownPanel::mexicoLine();
        QTest::newRow("search field") << Page::teams << u"Search 48 teams"_s;
        QTest::newRow("star") << Page::teams << u"Follow Mexico"_s;
        QTest::newRow("follow button") << Page::match << u"Follow MEX"_s;
        QTest::newRow("slider") << Page::settings << u"Blur"_s;
        QTest::newRow("hue strip") << Page::settings << u"Hue"_s;
        QTest::newRow("switch") << Page::settings << u"Enable Notifications"_s;
        QTest::newRow("interval chip") << Page::settings << u"30s"_s;
        QTest::newRow("quit button") << Page::settings << u"Quit Brantolle"_s;
    }

    void focusRingShowsOnlyForTheKeyboard()
    {
        QFETCH(Page, page);
        QFETCH(QString, control);
        ShownPanel panel(page);
        QTRY_VERIFY(panel.settled());
        // Starts the walk from a known place, so that tabTo() reaches the control by Tab and the
        // ring is shown for that reason.
        panel.root().focus().reset();
        QVERIFY(panel.tabTo(control));
        QWidget* focused = ShownPanel::focused();
        QVERIFY(FocusRing::isShown(*focused));
        QTRY_VERIFY(ringDrawn(focused));

        // A press of the pointer on the panel, where no control is (above the page's first row), puts the
        // ring away.
        const QWidget* shown = panel.page(int(panel.model().detailStack().size()));
        // A real click through the X server, 4 pixels below the page's top edge. It arrives as an
        // event later, so its effect is waited for.
        QVERIFY(X11Desktop::click(shown->mapToGlobal(QPoint(shown->width() / 2, 4)), 1));
        QTRY_VERIFY(!FocusRing::isShown(*focused));
        // Just the ring goes. The focus stays, so the keyboard can carry on from the same control.
        QCOMPARE(ShownPanel::focused(), focused);
        QVERIFY(!ringDrawn(focused));

        // The next key brings it back.
        panel.press(Qt::Key_Tab);
        // One step on and one back ends on the same control, which lets the ring be compared in
        // the same place as before.
        panel.press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(ShownPanel::focused(), focused);
        QVERIFY(FocusRing::isShown(*focused));
        QVERIFY(ringDrawn(focused));
    }

    void escapeStillClosesThePanel_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("control");
        // The empty name means that no control is walked to, so Escape is pressed with the focus
        // where the opened panel left it.
        QTest::newRow("no control focused") << Page::fixtures << QString();
        QTest::newRow("a card") << Page::fixtures << ShownPanel::liveCard();
        QTest::newRow("the search field") << Page::teams << u"Search 48 teams"_s;
        QTest::newRow("a slider") << Page::settings << u"Blur"_s;
    }

    void escapeStillClosesThePanel()
    {
        QFETCH(Page, page);
        QFETCH(QString, control);
        ShownPanel panel(page);
        QTRY_VERIFY(panel.settled());
        if (!control.isEmpty())
            QVERIFY(panel.tabTo(control));
        // Gives the search field some text, because a field that handled Escape itself might clear
        // it. The text must still be there after the panel has closed.
        if (page == Page::teams)
            QTest::keyClicks(ShownPanel::focused(), u"Mex"_s);
        const double blur = panel.model().glassBlur();

        panel.press(Qt::Key_Escape);
        QTRY_VERIFY(!panel.controller().isVisible());
        // The key reached no view.
        QCOMPARE(panel.model().teamSearchText(), page == Page::teams ? u"Mex"_s : QString());
        // The slider row makes this telling: it holds the focus there, and its value must not have
        // moved.
        QCOMPARE(panel.model().glassBlur(), blur);
    }

    void theUpdateSheetTakesTheFocusAndGivesItBack()
    {
        ShownPanel panel(Page::teams);
        QTRY_VERIFY(panel.settled());
        QVERIFY(panel.tabTo(u"Mexico, Group A, MEX"_s));
        // Kept as a button, because isDown() below tells whether a key pressed behind the sheet
        // got through to it.
        auto* card = qobject_cast<QAbstractButton*>(ShownPanel::focused());
        QVERIFY(card);

        // While it checks, the sheet has no control: the root holds the focus and no key reaches the row.
        panel.updates().userCheckStarted({});
        QWidget* sheet = panel.root().updateSheet().sheet();
        QVERIFY(sheet);
        // The focus must not stay on the row behind the sheet, where Return would open its page.
        QCOMPARE(ShownPanel::focused(), &panel.root());
        panel.press(Qt::Key_Return);
        panel.press(Qt::Key_Tab);
        QCOMPARE(ShownPanel::focused(), &panel.root());
        // A pressed row would be down at once, and open its page a moment later.
        QVERIFY(!card->isDown());
        QVERIFY(panel.model().detailStack().isEmpty());

        // Found: Tab goes round the sheet's buttons only.
        UpdateItem item;
        item.displayVersion = u"2.0"_s;
        panel.updates().updateFound(item, UpdateUserState {true}, {});
        // The same sheet goes on from checking to found, so it must not be on its way out when the
        // buttons appear.
        QVERIFY(!panel.root().updateSheet().isLeaving());
        QSet<QWidget*> met;
        // Four presses go twice round two buttons, so a round that let the focus out of the sheet
        // would show. The set counts the distinct controls met.
        for (int press = 0; press < 4; ++press) {
            panel.press(Qt::Key_Tab);
            QVERIFY(sheet->isAncestorOf(ShownPanel::focused()));
            met.insert(ShownPanel::focused());
        }
        QCOMPARE(met.size(), 2);

        panel.updates().dismiss();
        // The row has the focus again as soon as the sheet is dismissed, while the sheet may still
        // be on its way out.
        QCOMPARE(ShownPanel::focused(), card);
        QTRY_VERIFY(!panel.root().updateSheet().sheet());
        // Checked a second time, because the removal of the sheet must not move the focus again.
        QCOMPARE(ShownPanel::focused(), card);
    }

    // The whole road through the desktop: another program has the keyboard, the tray reports a click on
    // the status item, and the keys that follow go to the panel.
    void statusItemClickGivesThePanelTheKeyboard()
    {
        FakeStatusNotifierWatcher watcher;
        // The watcher has to be on the bus before the delegate launches, as that is where the
        // status item registers itself.
        QVERIFY(watcher.start());
        registerStatusItemDBusTypes();
        // A connection of its own, so that the call comes to the status item as from another
        // client on the bus, in the way a tray does it.
        QDBusConnection host = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"test-host"_s);
        QVERIFY(host.isConnected());
        X11Desktop desktop;
        QVERIFY(desktop.hasWindowManager());
        const auto other = desktop.openWindow(QRect(100, 300, 300, 200));
        QVERIFY(other);
        // Gives the keyboard to the other window first. The panel then has to take it, and cannot
        // just have kept it from the start.
        QVERIFY(X11Desktop::click(other->center(), 1));

        ModelFixture fixture;
        // Has to come before the launch that prints the message. Qt Test also fails the test if
        // the message does not appear.
        QTest::ignoreMessage(
            QtInfoMsg, "SelfUpdater failed to start: No update feed is configured in the bundle info.");
        AppDelegate delegate(fixture.makeModel());
        delegate.applicationDidFinishLaunching();
        QTRY_VERIFY(delegate.statusItem()->isRegistered());
        FrostPanel& panel = delegate.panelController()->panel();
        QVERIFY(!panel.isVisible());

        // The item is addressed by the service name it registered, with the path and interface of
        // the StatusNotifierItem protocol.
        QDBusMessage click = QDBusMessage::createMethodCall(delegate.statusItem()->serviceName(),
            u"/StatusNotifierItem"_s, u"org.kde.StatusNotifierItem"_s, u"Activate"_s);
        // Activate takes the x and y of the click on the screen.
        click.setArguments({1200, 10});
        // The item answers from this same process, so the wait must keep the event loop running. A
        // plain blocking call would stop the answer it waits for. It gives up after 5000 ms.
        QCOMPARE(host.call(click, QDBus::BlockWithGui, 5000).type(), QDBusMessage::ReplyMessage);
        // Both the activation and Qt's focus window are waited for, because the keys below go to
        // whichever window the X server has focused and would otherwise land in the other one.
        QTRY_VERIFY(panel.isActiveWindow());
        QTRY_COMPARE(QGuiApplication::focusWindow(), panel.windowHandle());

        // These keys come back through the X server as events, unlike the direct presses of the
        // tests above, so each result is waited for before the next key.
        QVERIFY(X11Desktop::pressKey(u"Tab"_s));
        QTRY_COMPARE(ShownPanel::focusedName(), u"Settings"_s);
        QVERIFY(FocusRing::isShown(*ShownPanel::focused()));
        QVERIFY(X11Desktop::pressKey(u"Tab"_s));
        QTRY_COMPARE(ShownPanel::focusedName(), u"Refresh"_s);
        // The same end as in the other tests, but with the key coming from the desktop and the
        // controller built by the delegate.
        QVERIFY(X11Desktop::pressKey(u"Escape"_s));
        QTRY_VERIFY(!delegate.panelController()->isVisible());
    }
};

PANEL_TEST_MAIN(PanelKeyboardTest)
#include "tst_PanelKeyboard.moc"
