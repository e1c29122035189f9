/*
 * Walks the accessible tree of a shown panel and checks what it reports, what its actions do and
 * which events it sends. Most tests build a ShownPanel on one page, wait until it has settled,
 * look a control up by role and name from the window down, and then compare its state or drive it.
 * Lookups are repeated after an action, since the page may have changed. The event test works
 * differently: it installs a handler that copies events into a list at namespace scope, presses
 * keys, and then searches that list by sender and type.
 */
#include "App/FrostPanel.h"
#include "Features/RootPanelView.h"
#include "ShownPanel.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Page = ShownPanel::Page;

namespace {

// What a row expects of a control's state; "any" looks at nothing.
enum class Expect { any, checked, unchecked, selected, unselected, disabled };

// The root for every search by findShown. The interface belongs to Qt's accessibility cache, so
// callers use the pointer and never delete it.
QAccessibleInterface* window(const ShownPanel& panel)
{
    return QAccessible::queryAccessibleInterface(&panel.window());
}

// What a reader meets that is shown, found from the window down as assistive tools walk the tree.
QAccessibleInterface* findShown(QAccessibleInterface* node, QAccessible::Role role, const QString& name)
{
    // An invisible node ends the search for its whole subtree, so a control inside a hidden parent
    // is not found even if its own state says nothing of being hidden.
    if (!node || node->state().invisible)
        return nullptr;
    // Role and exact name must both match, because names repeat: "Fixtures" is a section title as
    // StaticText and a tab as PageTab.
    if (node->role() == role && node->text(QAccessible::Name) == name)
        return node;
    // Depth first, in child order, so if two shown controls share role and name the earlier one is
    // returned.
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* found = findShown(node->child(i), role, name))
            return found;
    }
    return nullptr;
}

// The "un" cases also need the checkable or selectable flag. A plain button that can't be checked
// therefore fails Expect::unchecked instead of passing because its checked bit is 0.
bool meets(const QAccessible::State& state, Expect expect)
{
    switch (expect) {
    case Expect::any:
        return true;
    case Expect::checked:
        return state.checkable && state.checked;
    case Expect::unchecked:
        return state.checkable && !state.checked;
    case Expect::selected:
        return state.selectable && state.selected;
    case Expect::unselected:
        return state.selectable && !state.selected;
    case Expect::disabled:
        return state.disabled;
    }
    // Reached only with a value outside the enumeration, as the switch covers each named one.
    return false;
}

// The events assistive tools are sent, as the bridge would get them.
struct Announcement {
    QAccessible::Event type;
    // Kept to be compared with a widget's address, to tell which control sent the event.
    QObject* object;
    // Filled for StateChanged only. A set bit means that this part of the state changed, not that
    // it is now on.
    QAccessible::State changed;
    // Filled for ValueChanged only, and invalid for other events.
    QVariant value;
};
// At namespace scope because Qt takes a plain function pointer as its update handler, which can't
// carry a capture or an object.
QList<Announcement> announcements;

// Copies what the tests need, since the event is only borrowed for the length of the call and the
// list is read long after.
void record(QAccessibleEvent* event)
{
    Announcement announcement {event->type(), event->object(), {}, {}};
    // The type decides which subclass the event is, so each cast is valid only behind its own
    // check.
    if (event->type() == QAccessible::StateChanged)
        announcement.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    if (event->type() == QAccessible::ValueChanged)
        announcement.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    announcements.append(announcement);
}

} // namespace

// Lets Expect travel through QTest's data columns. It stands outside the unnamed namespace because
// the macro specializes a Qt template.
Q_DECLARE_METATYPE(Expect)

// What assistive tools read of the shown panel through Qt's accessibility, which the AT-SPI bridge
// passes on: each control's role, name, description and state on every screen and page, the actions
// they can take, and the events that tell them of a change.
class PanelAccessibilityTest : public QObject {
    Q_OBJECT

private slots:

    void controlsSayTheirRoleNameAndState_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<bool>("followMexico");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<Expect>("expect");
        // Negative means that the control's value isn't looked at; sliders here run from 0 to 1.
        QTest::addColumn<double>("value");
        // The parameters are ordered so that the rarely used ones can be left out, which isn't the
        // column order: followMexico comes last here but second in the row. The stream in the body
        // must keep to the order of the addColumn calls.
        const auto row = [](const char* tag, Page page, QAccessible::Role role, const QString& name,
                             const QString& description = {}, Expect expect = Expect::any, double value = -1,
                             bool followMexico = false) {
            QTest::newRow(tag) << page << followMexico << role << name << description << expect << value;
        };
        using QA = QAccessible;
        row("window", Page::fixtures, QA::Window, u"Brantolle"_s);
        row("section title", Page::fixtures, QA::StaticText, u"Fixtures"_s);
        row("live count", Page::fixtures, QA::StaticText, u"1 LIVE"_s);
        row("settings button", Page::fixtures, QA::Button, u"Settings"_s);
        row("refresh button", Page::fixtures, QA::Button, u"Refresh"_s);
        row("chosen tab", Page::fixtures, QA::PageTab, u"Fixtures"_s, {}, Expect::selected);
        row("other tab", Page::fixtures, QA::PageTab, u"Favorites"_s, {}, Expect::unselected);
        // Today's pill carries ", today" after the day in its name, while tomorrow's has the day
        // alone.
        row("today's pill", Page::fixtures, QA::RadioButton, ShownPanel::day(0) + u", today"_s, {},
            Expect::checked);
        row("tomorrow's pill", Page::fixtures, QA::RadioButton, ShownPanel::day(1), {}, Expect::unchecked);
        row("live card", Page::fixtures, QA::Button, ShownPanel::liveCard(),
            ShownPanel::day(0) + u" · Group A"_s);
        row("scheduled card", Page::fixtures, QA::Button,
            u"South Korea against Czech Republic, kickoff 19:00"_s, ShownPanel::day(0) + u" · Group A"_s);
        // The role stays Button for a control that keeps a state; Expect::unchecked then also
        // proves that it is reported as checkable.
        row("pin", Page::fixtures, QA::Button, u"Pin this match to the menu bar"_s, {}, Expect::unchecked);
        row("live badge", Page::fixtures, QA::StaticText, u"67'"_s);
        row("score", Page::fixtures, QA::StaticText, u"1 – 0"_s);
        row("team name", Page::fixtures, QA::StaticText, u"South Africa"_s);
        row("chosen group", Page::standings, QA::RadioButton, u"Group A"_s, {}, Expect::checked);
        row("other group", Page::standings, QA::RadioButton, u"Group L"_s, {}, Expect::unchecked);
        row("table line", Page::standings, QA::Button, ShownPanel::mexicoLine());
        row("legend", Page::standings, QA::StaticText, u"Best-3rd playoff"_s);
        row("search field", Page::teams, QA::EditableText, u"Search 48 teams"_s);
        row("search symbol", Page::teams, QA::Graphic, u"search"_s);
        row("team row", Page::teams, QA::Button, u"Mexico, Group A, MEX"_s);
        row("star", Page::teams, QA::Button, u"Follow Mexico"_s, {}, Expect::unchecked);
        row("stadium row", Page::stadiums, QA::Button, u"Estadio Azteca, Mexico City, Mexico"_s);
        row("empty hint", Page::favorites, QA::StaticText,
            u"No favorite teams yet. Tap the star on any team to follow them — "
            u"their matches pin to the top of fixtures, and you can turn on match alerts."_s);
        row("back button", Page::match, QA::Button, u"Back"_s);
        row("page title", Page::match, QA::StaticText, u"Group A"_s);
        row("team column", Page::match, QA::Button, u"South Africa"_s);
        row("venue row", Page::match, QA::Button, u"Venue, Estadio Azteca · Mexico City"_s);
        row("live clock", Page::match, QA::StaticText, u"67' elapsed"_s);
        row("follow button", Page::match, QA::Button, u"Follow MEX"_s, {}, Expect::unchecked);
        row("caption", Page::settings, QA::StaticText, u"Glass"_s);
        // These three values are what the model starts with in a fresh panel; the step rows of the
        // slider test count from them too.
        row("blur slider", Page::settings, QA::Slider, u"Blur"_s, {}, Expect::any, 0.78);
        row("hue strip", Page::settings, QA::Slider, u"Hue"_s, {}, Expect::any, 0.58);
        row("surface slider", Page::settings, QA::Slider, u"Surface"_s, {}, Expect::any, 0.62);
        row("master switch", Page::settings, QA::CheckBox, u"Enable Notifications"_s,
            u"All match alerts from one switch."_s, Expect::unchecked);
        row("login switch", Page::settings, QA::CheckBox, u"Start at Login"_s,
            u"Launch Brantolle when you sign in."_s, Expect::unchecked);
        row("chosen interval", Page::settings, QA::RadioButton, u"30s"_s, {}, Expect::checked);
        row("other interval", Page::settings, QA::RadioButton, u"5m"_s, {}, Expect::unchecked);
        row("chosen score mode", Page::settings, QA::RadioButton, u"Auto"_s, u"Show the first live match"_s,
            Expect::checked);
        row("other score mode", Page::settings, QA::RadioButton, u"Rotate"_s, u"Cycle all live matches"_s,
            Expect::unchecked);
        row("update check without a feed", Page::settings, QA::Button, u"Check for Updates"_s, {},
            Expect::disabled);
        row("author link", Page::settings, QA::Link, u"the Brantolle team"_s,
            u"https://brantolle.example/"_s);
        row("quit button", Page::settings, QA::Button, u"Quit Brantolle"_s);

        // With Mexico followed.
        row("followed star", Page::teams, QA::Button, u"Follow Mexico"_s, {}, Expect::checked, -1, true);
        // Here the name changes with the state, from "Follow MEX" to "Following MEX", whereas the
        // star keeps "Follow Mexico" and changes only its checked state. The -1 is there just to
        // reach the last parameter.
        row("followed team's button", Page::match, QA::Button, u"Following MEX"_s, {}, Expect::checked, -1,
            true);
        row("favourite row", Page::favorites, QA::Button, u"Mexico, MEX"_s, {}, Expect::any, -1, true);
    }

    void controlsSayTheirRoleNameAndState()
    {
        QFETCH(Page, page);
        QFETCH(bool, followMexico);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(Expect, expect);
        QFETCH(double, value);
        ShownPanel panel(page, followMexico);
        QTRY_VERIFY(panel.settled());

        QAccessibleInterface* control = findShown(window(panel), role, name);
        QVERIFY(control);
        // Rows that leave the description out hold a null string and skip this check. An empty
        // string that isn't null would be compared.
        if (!description.isNull())
            QCOMPARE(control->text(QAccessible::Description), description);
        QVERIFY(meets(control->state(), expect));
        if (value >= 0) {
            QVERIFY(control->valueInterface());
            QCOMPARE(control->valueInterface()->currentValue().toDouble(), value);
            QCOMPARE(control->valueInterface()->minimumValue().toDouble(), 0.0);
            QCOMPARE(control->valueInterface()->maximumValue().toDouble(), 1.0);
        }
        // Every control is reached from the window and leads back to it.
        QAccessibleInterface* up = control;
        // Climbs until there is no parent. Ending at the application object shows that the parent
        // links are whole, which the search downwards doesn't prove.
        while (up->parent())
            up = up->parent();
        QCOMPARE(up->role(), QAccessible::Application);
    }

    void bannersAreNotifications()
    {
        ShownPanel panel;
        QTRY_VERIFY(panel.settled());
        // Presented only after the panel has settled, so the banner arrives in a window that is
        // already showing.
        panel.model().presentBanner(
            BannerState {u"b"_s, u"Goal! Mexico 2 – 0"_s, u"Lozano 71'"_s, BannerState::Kind::goal});
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&panel.window());
        QAccessibleInterface* banner = nullptr;
        // The assignment sits inside the macro so that each retry searches again; the banner need
        // not be in the tree at once. The inner parentheses mark the assignment as intended.
        QTRY_VERIFY((banner = findShown(window, QAccessible::Notification, u"Goal! Mexico 2 – 0"_s)));
        QCOMPARE(banner->text(QAccessible::Description), u"Lozano 71'"_s);
    }

    // Each row names a control, the action to take on it, and the control to look for afterwards.
    // That can be the same one in a new state or, as with the card, one on the page it leads to.
    void actionsDriveThePanel_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QAccessible::Role>("afterRole");
        QTest::addColumn<QString>("afterName");
        QTest::addColumn<Expect>("afterState");
        using QA = QAccessible;
        // Qt's own action names, so the rows match what a control lists in actionNames().
        const QString press = QAccessibleActionInterface::pressAction();
        const QString toggle = QAccessibleActionInterface::toggleAction();
        QTest::newRow("press a card") << Page::fixtures << QA::Button << ShownPanel::liveCard() << press
                                      << QA::Button << u"Back"_s << Expect::any;
        QTest::newRow("press a tab") << Page::fixtures << QA::PageTab << u"Stadiums"_s << press << QA::PageTab
                                     << u"Stadiums"_s << Expect::selected;
        QTest::newRow("press a day") << Page::fixtures << QA::RadioButton << ShownPanel::day(1) << press
                                     << QA::RadioButton << ShownPanel::day(1) << Expect::checked;
        QTest::newRow("toggle a star") << Page::teams << QA::Button << u"Follow Mexico"_s << toggle
                                       << QA::Button << u"Follow Mexico"_s << Expect::checked;
        QTest::newRow("toggle a switch") << Page::settings << QA::CheckBox << u"Start at Login"_s << toggle
                                         << QA::CheckBox << u"Start at Login"_s << Expect::checked;
        QTest::newRow("press an option") << Page::settings << QA::RadioButton << u"Pinned"_s << press
                                         << QA::RadioButton << u"Pinned"_s << Expect::checked;
    }

    void actionsDriveThePanel()
    {
        QFETCH(Page, page);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, action);
        QFETCH(QAccessible::Role, afterRole);
        QFETCH(QString, afterName);
        QFETCH(Expect, afterState);
        ShownPanel panel(page);
        QTRY_VERIFY(panel.settled());
        QAccessibleInterface* control = findShown(window(panel), role, name);
        QVERIFY(control);
        // Checked first so that an action the control doesn't offer fails here, and not later as a
        // missing result.
        QVERIFY(control->actionInterface()->actionNames().contains(action));

        control->actionInterface()->doAction(action);
        // The action can switch pages, so the result is looked up afresh from the window instead
        // of through the old pointer.
        QTRY_VERIFY(panel.settled());
        QAccessibleInterface* after = findShown(window(panel), afterRole, afterName);
        QVERIFY(after);
        QVERIFY(meets(after->state(), afterState));
    }

    // An empty action means that "set" is written straight to the slider; otherwise the action
    // runs and "set" is ignored. "stored" is the value expected afterwards.
    void slidersTakeValuesAndSteps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("set");
        QTest::addColumn<double>("stored");
        QTest::newRow("a value") << u"Blur"_s << QString() << 0.5 << 0.5;
        // Values past the maximum are cut to it: 1.7 is stored as 1.0.
        QTest::newRow("a value past the end") << u"Grain"_s << QString() << 1.7 << 1.0;
        // Blur starts at 0.78 and goes up to 0.80, while Hue starts at 0.58 and goes down to 0.55.
        // The moves are 0.02 and 0.03, and both end on a multiple of 0.05.
        QTest::newRow("a step up") << u"Blur"_s << QAccessibleActionInterface::increaseAction() << 0.0
                                   << 0.80;
        QTest::newRow("a step down") << u"Hue"_s << QAccessibleActionInterface::decreaseAction() << 0.0
                                     << 0.55;
    }

    void slidersTakeValuesAndSteps()
    {
        QFETCH(QString, name);
        QFETCH(QString, action);
        QFETCH(double, set);
        QFETCH(double, stored);
        ShownPanel panel(Page::settings);
        QTRY_VERIFY(panel.settled());
        QAccessibleInterface* slider = findShown(window(panel), QAccessible::Slider, name);
        QVERIFY(slider);
        if (action.isEmpty())
            slider->valueInterface()->setCurrentValue(set);
        else
            slider->actionInterface()->doAction(action);

        const AppModel& model = panel.model();
        // Any name other than Blur or Grain reads the hue, so a row for another slider needs its
        // own branch here.
        const double kept = name == u"Blur" ? model.glassBlur()
            : name == u"Grain"              ? model.glassGrain()
                                            : model.glassTintHue();
        // The model is checked as well as the slider, so a slider that moves without storing its
        // value fails. The tolerance absorbs floating-point rounding, and the message shows the
        // value kept.
        QVERIFY2(qAbs(kept - stored) < 1e-9, qPrintable(QString::number(kept)));
        QVERIFY(qAbs(slider->valueInterface()->currentValue().toDouble() - stored) < 1e-9);
    }

    void changesAreAnnounced()
    {
        ShownPanel panel(Page::settings);
        QTRY_VERIFY(panel.settled());
        // The session's accessibility bus, started as a desktop starts it for assistive tools: Qt's bridge
        // joins it (always on here, as with a screen reader running) and sends what changes.
        const QDBusReply<QString> bus = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.a11y.Bus"_s, u"GetAddress"_s));
        // The address in the reply isn't used; the call matters for reaching the accessibility
        // service on the session bus.
        QVERIFY2(bus.isValid(), qPrintable(bus.error().message()));
        // Accessibility turns active some time after the call, so the test waits before it starts
        // recording.
        QTRY_VERIFY(QAccessible::isActive());
        announcements.clear();
        // Installed after the panel has settled and the list is cleared, so events from building
        // the page stay out of the results.
        QAccessible::installUpdateHandler(record);
        // QVERIFY returns from the function on failure, so the handler is removed by a guard and
        // can't go on recording in a later test.
        const auto stop = qScopeGuard([] { QAccessible::installUpdateHandler(nullptr); });

        QVERIFY(panel.tabTo(u"Blur"_s));
        // Taken before the key press and before the focus moves on, as events are matched by the
        // object that sent them.
        QWidget* slider = ShownPanel::focused();
        // One step up by keyboard, from 0.78 to the 0.80 expected below.
        panel.press(Qt::Key_Right);
        QVERIFY(panel.tabTo(u"Start at Login"_s));
        QWidget* login = ShownPanel::focused();
        panel.press(Qt::Key_Space);
        QVERIFY(panel.tabTo(u"5m"_s));
        QWidget* interval = ShownPanel::focused();
        panel.press(Qt::Key_Space);

        // Finds the first event of that type from that object, or cend() if there was none. The
        // iterators point into the shared list, so nothing may be recorded between a search and
        // its use.
        const auto announced = [](QObject* object, QAccessible::Event type) {
            return std::find_if(announcements.cbegin(), announcements.cend(),
                [&](const Announcement& said) { return said.object == object && said.type == type; });
        };
        const auto value = announced(slider, QAccessible::ValueChanged);
        QVERIFY(value != announcements.cend());
        QVERIFY(qAbs(value->value.toDouble() - 0.80) < 1e-9);
        const auto toggled = announced(login, QAccessible::StateChanged);
        QVERIFY(toggled != announcements.cend());
        // Says that the checked bit changed, not which way. The switch and the 5m option both
        // start unchecked.
        QVERIFY(toggled->changed.checked);
        const auto chosen = announced(interval, QAccessible::StateChanged);
        QVERIFY(chosen != announcements.cend());
        QVERIFY(chosen->changed.checked);
        // The focus is announced with each move.
        QVERIFY(announced(interval, QAccessible::Focus) != announcements.cend());
    }
};

PANEL_TEST_MAIN(PanelAccessibilityTest)
#include "tst_PanelAccessibility.moc"
