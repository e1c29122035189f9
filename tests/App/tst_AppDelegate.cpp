/*
 * Runs a real AppDelegate inside the test process and checks it from outside, as a panel host
 * would, over a second session bus connection. Data comes from a sample service whose clock is
 * frozen at a chosen instant, which decides how many matches are live and so what the tray title
 * says. The service lives for the whole run, while the watcher, the model fixture and the delegate
 * are made anew for each test. A test calls launch, which returns after the item has registered
 * and the first load has ended, and cleanup then takes everything down in reverse order. Host and
 * delegate share one thread, so calls that wait for an answer must keep the event loop running.
 */
#include "App/AppDelegate.h"
#include "App/FrostPanel.h"
#include "App/PanelController.h"
#include "App/StatusItem/StatusItem.h"
#include "App/StatusItem/StatusItemDBusTypes.h"
#include "Core/State/AppModel.h"
#include "Core/Updates/UpdateController.h"
#include "FakeStatusNotifierWatcher.h"
#include "Features/Updates/UpdateToastWindowController.h"
#include "ModelFixture.h"
#include "SampleService.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

// Lets QTest carry an optional string as a data column. It has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString itemInterface = u"org.kde.StatusNotifierItem"_s;
const QString menuInterface = u"com.canonical.dbusmenu"_s;
const QString itemPath = u"/StatusNotifierItem"_s;
const QString menuPath = u"/MenuBar"_s;

// Tournament moments of the sample data: one match live at 1–0, the same match later at 3–2, no match
// live, and two matches live at once.
const QDateTime oneLive = QDateTime::fromString(u"2026-06-17T20:30:00Z"_s, Qt::ISODate);
const QDateTime scoreChanged = QDateTime::fromString(u"2026-06-17T21:10:00Z"_s, Qt::ISODate);
const QDateTime noneLive = QDateTime::fromString(u"2026-06-17T22:00:00Z"_s, Qt::ISODate);
const QDateTime twoLive = QDateTime::fromString(u"2026-06-24T19:30:00Z"_s, Qt::ISODate);

// The toast may have no panel at all yet, and that counts as not shown.
bool isShown(const UpdateToastWindowController& toast)
{
    return toast.panel() && toast.panel()->isVisible();
}

// Turns a missing title into an empty string, the form in which the status item and the bus label
// show it, so all three can be compared directly.
QString titleText(const AppModel& model)
{
    return model.trayTitle().value_or(QString());
}

} // namespace

class AppDelegateTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SampleService> m_service;
    std::unique_ptr<FakeStatusNotifierWatcher> m_watcher;
    std::unique_ptr<ModelFixture> m_fixture;
    // Declared last, so it is also destroyed first if cleanup did not get to it: the delegate goes
    // before the fixture that made its model.
    std::unique_ptr<AppDelegate> m_delegate;

    // The host's side: a bus connection of its own, like a panel in another process.
    static QDBusConnection host() { return QDBusConnection(u"test-host"_s); }

    // Variables that steer the launch must be set before this call. The clock is set first too, so
    // that the very first load already sees the chosen instant.
    void launch(const QDateTime& instant = oneLive)
    {
        QVERIFY(m_service->setFrozenClock(instant));
        m_fixture = std::make_unique<ModelFixture>(m_service->baseUrl());
        m_delegate = std::make_unique<AppDelegate>(m_fixture->makeModel());
        m_delegate->applicationDidFinishLaunching();
        // Registration runs over the bus and needs the event loop, which this macro keeps running
        // while it waits.
        QTRY_VERIFY(m_delegate->statusItem()->isRegistered());
        QTRY_VERIFY_WITH_TIMEOUT(model().lastUpdated() && !model().isLoading(), 15000);
        // The titles the load published are delivered by now.
        QCoreApplication::processEvents();
    }

    AppModel& model() const { return m_delegate->model(); }
    PanelController& panel() const { return *m_delegate->panelController(); }

    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
        const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            m_delegate->statusItem()->serviceName(), path, interface, method);
        message.setArguments(arguments);
        // BlockWithGui keeps handling events during the wait. A plain blocking call would stop the
        // thread that has to answer it, and would end in the 5 second timeout.
        return host().call(message, QDBus::BlockWithGui, 5000);
    }

    QString label()
    {
        const QDBusMessage reply = call(
            itemPath, u"org.freedesktop.DBus.Properties"_s, u"Get"_s, {itemInterface, u"XAyatanaLabel"_s});
        // Properties.Get wraps its value in a D-Bus variant, so it is unwrapped twice: first to
        // QDBusVariant, then to the string inside.
        return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    }

    // The id of the menu entry with this label, as the host reads the layout.
    int menuId(const QString& text)
    {
        // The arguments ask for the children of entry 0, the root, at unlimited depth (-1) and
        // with all properties (an empty name list). The reply's first value is the layout's
        // revision, and the tree is the second.
        const QDBusMessage reply = call(menuPath, menuInterface, u"GetLayout"_s, {0, -1, QStringList()});
        const auto root = qdbus_cast<StatusItemMenuLayout>(reply.arguments().value(1));
        for (const StatusItemMenuLayout& child : root.children) {
            if (child.properties.value(u"label"_s).toString() == text)
                return child.id;
        }
        return -1;
    }

    void clickMenuEntry(const QString& text)
    {
        const int id = menuId(text);
        // Id 0 is the menu's root and -1 means that no entry has this label, so only positive ids
        // can be clicked.
        QVERIFY(id > 0);
        QDBusMessage message = QDBusMessage::createMethodCall(
            m_delegate->statusItem()->serviceName(), menuPath, menuInterface, u"Event"_s);
        // The types matter as much as the values: Event takes an int, a string, a variant and an
        // unsigned timestamp, hence the QDBusVariant and 0u.
        message.setArguments({id, u"clicked"_s, QVariant::fromValue(QDBusVariant(0)), 0u});
        // Sent without waiting for an answer, so nothing has happened yet on return. Callers have
        // to wait for the effect, and quitEndsTheProgram relies on the click being handled only
        // later.
        host().asyncCall(message);
    }

    // Waits for the reply, so whatever the handler does before answering is done on return. Tests
    // check a shown panel right away, but poll for a hidden one.
    void activate(const QPoint& position)
    {
        const QDBusMessage reply = call(itemPath, itemInterface, u"Activate"_s, {position.x(), position.y()});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    }

private slots:
    void initTestCase()
    {
        // The menu layout is a type of its own, which must be registered with QtDBus before a
        // reply can be read into it.
        registerStatusItemDBusTypes();
        // Opens the connection under the name that host() looks up later; a new connection under
        // this name is not made there.
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"test-host"_s).isConnected());
        m_service
            = std::make_unique<SampleService>(QStringList {u"--frozen"_s, oneLive.toString(Qt::ISODate)});
        QVERIFY(m_service->start());
    }

    void init()
    {
        // The watcher has to be on the bus before a test launches the delegate, because launch
        // waits for the item to register.
        m_watcher = std::make_unique<FakeStatusNotifierWatcher>();
        QVERIFY(m_watcher->start());
    }

    void cleanup()
    {
        // Environment variables outlive the test that set them, and would open the panel in the
        // launches after it.
        qunsetenv("VORNHELM_AUTOSHOW");
        qunsetenv("VORNHELM_SECTION");
        // A load still under way needs its service client.
        if (m_delegate)
            QTRY_VERIFY_WITH_TIMEOUT(!model().isLoading(), 15000);
        // Taken down from user to used: the delegate first, then the fixture its model came from,
        // then the watcher the item was registered with.
        m_delegate.reset();
        m_fixture.reset();
        m_watcher.reset();
    }

    void launchShowsOnlyTheStatusItem()
    {
        launch();
        // Compares the whole list, so a second registration would fail as well as a missing one.
        QCOMPARE(m_watcher->registeredItems(), QStringList {m_delegate->statusItem()->serviceName()});
        const QDBusMessage id
            = call(itemPath, u"org.freedesktop.DBus.Properties"_s, u"Get"_s, {itemInterface, u"Id"_s});
        QCOMPARE(
            id.arguments().value(0).value<QDBusVariant>().variant().toString(), u"BrantolleStatusItem"_s);
        QVERIFY(!panel().isVisible());
        QVERIFY(model().pollingTimer() && model().pollingTimer()->isActive());
        // Qt's default is true, with which closing the last window would end a program that lives
        // in the tray.
        QVERIFY(!QApplication::quitOnLastWindowClosed());
    }

    void debugPresentationOpensThePanelAtLaunch_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<AppModel::Section>("section");

        QTest::newRow("autoshow, empty") << "VORNHELM_AUTOSHOW"_ba
                                         << ""_ba << AppModel::Section::fixtures;
        QTest::newRow("section teams") << "VORNHELM_SECTION"_ba
                                       << "teams"_ba << AppModel::Section::teams;
        // Section names are matched by case: "Teams" still opens the panel, but leaves the section
        // at fixtures.
        QTest::newRow("section Teams") << "VORNHELM_SECTION"_ba
                                       << "Teams"_ba << AppModel::Section::fixtures;
    }

    void debugPresentationOpensThePanelAtLaunch()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(AppModel::Section, section);

        qputenv(variable.constData(), value);
        launch();
        QVERIFY(panel().isVisible());
        QCOMPARE(model().section(), section);
    }

    void labelFollowsTheTrayTitle_data()
    {
        QTest::addColumn<QDateTime>("later");
        QTest::addColumn<bool>("showsTitle");

        QTest::newRow("changed") << scoreChanged << true;
        QTest::newRow("cleared back to the icon") << noneLive << false;
    }

    void labelFollowsTheTrayTitle()
    {
        QFETCH(QDateTime, later);
        QFETCH(bool, showsTitle);

        launch(oneLive);
        const QString first = titleText(model());
        QVERIFY(!first.isEmpty());
        QTRY_COMPARE(label(), first);
        QCOMPARE(m_delegate->statusItem()->title(), first);

        QVERIFY(m_service->setFrozenClock(later));
        // Kept to recognise the next load: once lastUpdated differs from it, the data of the later
        // instant is in. Reading it is fine here because launch has waited for it to be set.
        const QDateTime loaded = *model().lastUpdated();
        m_delegate->refreshNow();
        QTRY_VERIFY_WITH_TIMEOUT(*model().lastUpdated() != loaded, 15000);
        const QString next = titleText(model());
        QCOMPARE(!next.isEmpty(), showsTitle);
        // Without this, a label that never changed would pass the comparisons below.
        QVERIFY(next != first);
        QTRY_COMPARE(label(), next);
        QCOMPARE(m_delegate->statusItem()->title(), next);
    }

    void titleArrivesOnALaterPass()
    {
        launch(twoLive);
        const QList<Match> live = model().liveMatchesCache();
        QCOMPARE(live.size(), 2);
        model().togglePinnedMatch(live.at(0).id);
        // Waits until the first pin's title has been delivered, so that `before` is both the
        // model's title and the one on display.
        QTRY_COMPARE(m_delegate->statusItem()->title(), titleText(model()));
        const QString before = titleText(model());

        // From here to the comparison with `before` no event may be processed. A wait or
        // processEvents in between would deliver the new title and make that check fail.
        model().togglePinnedMatch(live.at(1).id);
        const QString after = titleText(model());
        QVERIFY(after != before);
        // Published, but not yet delivered: the status item learns of it on a later pass.
        QCOMPARE(m_delegate->statusItem()->title(), before);
        QTRY_COMPARE(m_delegate->statusItem()->title(), after);
    }

    void updateStatusTitleTreatsEmptyAsNone_data()
    {
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<QString>("shown");

        QTest::newRow("text") << std::optional(u"🇲🇽 1-0 🇿🇦"_s) << u"🇲🇽 1-0 🇿🇦"_s;
        QTest::newRow("empty") << std::optional(QString()) << QString();
        QTest::newRow("none") << std::optional<QString>() << QString();
    }

    void updateStatusTitleTreatsEmptyAsNone()
    {
        QFETCH(std::optional<QString>, title);
        QFETCH(QString, shown);

        // With no match live the model has no title of its own, so the titles shown are the ones
        // passed in below.
        launch(noneLive);
        // Sets a visible title first; otherwise the empty and none rows would find nothing to
        // clear.
        m_delegate->updateStatusTitle(u"🇦🇺 2-0 🇹🇷"_s);
        m_delegate->updateStatusTitle(title);
        QCOMPARE(m_delegate->statusItem()->title(), shown);
        QCOMPARE(label(), shown);
    }

    void activateTogglesThePanel()
    {
        launch();
        QScreen* screen = QGuiApplication::primaryScreen();
        // topRight() is the last column inside the screen: 1920x1080 at the origin gives (1919,
        // 0), so the click falls at (1879, 5), where a tray icon in a top bar would be.
        const QPoint click = screen->geometry().topRight() + QPoint(-40, 5);
        activate(click);
        QVERIFY(panel().isVisible());
        QCOMPARE(panel().panel().panelGeometry(),
            *PanelController::panelRect(click, PanelController::screenAreas()));
        // The same click three times: shown, hidden, shown again.
        activate(click);
        QTRY_VERIFY(!panel().isVisible());
        activate(click);
        QVERIFY(panel().isVisible());
    }

    void settingsChangedBeforeTheFirstShowShowInThePanel()
    {
        launch();
        // Both settings change while the panel has not been shown yet, so the first show has to
        // pick them up without any later change to prompt it.
        model().setGlassTintHue(0.3);
        model().setFloatingCards(true);
        activate(QPoint(600, 5));
        QVERIFY(panel().isVisible());
        const FrostGlassLook& look = panel().panel().glassLook();
        // QColor stores rounded integer components, so the hue is compared with a tolerance: 0.295
        // to 0.305 passes. A grey tint has hue -1 and fails.
        QVERIFY(qAbs(look.tintColor.hsvHueF() - 0.3) < 0.005);
        QVERIFY(look.feathered);
        QWidget* views = panel().panel().content();
        QVERIFY(views && views->isVisible());
        QCOMPARE(views->size(), panel().panel().panelGeometry().size());
    }

    void controlClickOpensTheMenuAndLeavesThePanel()
    {
        launch();
        // Activate carries only a position, so the held Control key has to come from this
        // application's own keyboard state. A key event needs a window to go to, and this widget
        // provides it.
        QWidget keyboardFocus;
        keyboardFocus.show();
        QVERIFY(QTest::qWaitForWindowExposed(&keyboardFocus));
        QTest::keyPress(keyboardFocus.windowHandle(), Qt::Key_Control, Qt::ControlModifier);
        activate(QPoint(600, 5));
        // Released with no modifier left, or the key would stay held for the tests after this one.
        QTest::keyRelease(keyboardFocus.windowHandle(), Qt::Key_Control, Qt::NoModifier);

        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList texts;
        // Separators become "-", so one comparison checks the entries, their order and their
        // grouping.
        for (const QAction* action : menu->actions())
            texts << (action->isSeparator() ? u"-"_s : action->text());
        QCOMPARE(texts,
            (QStringList {u"Open Brantolle"_s, u"-"_s, u"Refresh Now"_s, u"-"_s, u"Quit Brantolle"_s}));
        QVERIFY(!panel().isVisible());
        // An open popup would keep taking the input of the tests that follow.
        menu->close();
    }

    // Hosts that turn a click on the item into the menu still lead to the panel, through its first entry.
    void openEntryShowsThePanel()
    {
        launch();
        // Forgets the requests of the launch's own load, so the check for /get/games below sees
        // only what the menu entry caused.
        QVERIFY(m_service->clearRequests());
        const QDBusMessage reply = call(menuPath, menuInterface, u"GetLayout"_s, {0, -1, QStringList()});
        const auto root = qdbus_cast<StatusItemMenuLayout>(reply.arguments().value(1));
        QStringList entries;
        for (const StatusItemMenuLayout& child : root.children) {
            // In the menu's bus layout a separator is marked by its type, not by a label.
            entries << (child.properties.value(u"type"_s) == u"separator"_s
                    ? u"-"_s
                    : child.properties.value(u"label"_s).toString());
        }
        QCOMPARE(entries,
            (QStringList {u"Open Brantolle"_s, u"-"_s, u"Refresh Now"_s, u"-"_s, u"Quit Brantolle"_s}));

        clickMenuEntry(u"Open Brantolle"_s);
        QTRY_VERIFY(panel().isVisible());
        // A menu event has no coordinates, so the panel is expected where the mouse pointer is.
        QCOMPARE(panel().panel().panelGeometry(),
            *PanelController::panelRect(QCursor::pos(), PanelController::screenAreas()));
        // Choosing it again keeps the panel open: it shows, it does not toggle.
        clickMenuEntry(u"Open Brantolle"_s);
        // The panel is already visible, so polling for that would succeed before the second click
        // was handled. The fixed wait gives a wrong toggle the time to show.
        QTest::qWait(50);
        QVERIFY(panel().isVisible());
        // The entry above "Refresh Now" is not it.
        QVERIFY(!m_service->requestedPaths().contains(u"/get/games"_s));

        // A click on the item, the double click of such hosts among them, still toggles it.
        const QPoint click = QGuiApplication::primaryScreen()->geometry().topRight() + QPoint(-40, 5);
        activate(click);
        QTRY_VERIFY(!panel().isVisible());
        activate(click);
        QVERIFY(panel().isVisible());
    }

    void refreshNowLoadsAgain()
    {
        launch();
        // The launch has already requested this path; without clearing, the check would pass
        // before the click did anything.
        QVERIFY(m_service->clearRequests());
        clickMenuEntry(u"Refresh Now"_s);
        QTRY_VERIFY_WITH_TIMEOUT(m_service->requestedPaths().contains(u"/get/games"_s), 15000);
    }

    void updateToastFollowsFlowsTheFrameworkStarted()
    {
        launch();
        UpdateController& updates = *m_delegate->updateController();
        UpdateToastWindowController& toast = *m_delegate->updateToast();
        QVERIFY(!isShown(toast));

        // The user's own check shows in the panel's sheet, not in the toast.
        updates.userCheckStarted(UpdateCancellation());
        QVERIFY(updates.isUserInitiated());
        // Gives a toast that should not appear the chance to do so; checking without handling
        // events first would prove little.
        QCoreApplication::processEvents();
        QVERIFY(!isShown(toast));
        // Ends the user's flow, so that the update found next counts as one the framework started.
        updates.dismiss();

        // A check the framework started on its schedule finds an update: the toast shows it.
        UpdateItem item;
        item.displayVersion = u"9.9.9"_s;
        // No userCheckStarted comes before it, and that is the difference between the two flows.
        updates.updateFound(item, UpdateUserState {}, UpdateChoiceReply());
        QVERIFY(!updates.isUserInitiated());
        QTRY_VERIFY(isShown(toast));
        updates.dismiss();
        QTRY_VERIFY(!isShown(toast));
    }

    // Last: it runs the event loop until the program quits.
    void quitEndsTheProgram()
    {
        launch();
        clickMenuEntry(u"Quit Brantolle"_s);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Exit code 7 tells a timeout from a real quit, which returns 0. Without the watchdog, a
        // quit entry that does nothing would hang the run.
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        watchdog.start(15000);
        // The click is still waiting and is handled inside exec. A quit handled before exec
        // started would have no loop to end, so nothing that processes events may come between the
        // two.
        QCOMPARE(QApplication::exec(), 0);
    }
};

// QTest runs the slots in the order they are declared, which is what keeps quitEndsTheProgram
// last.
QTEST_MAIN(AppDelegateTest)
#include "tst_AppDelegate.moc"
