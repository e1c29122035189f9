#include "App/AppDelegate.h"
#include "App/FrostPanel.h"
#include "App/PanelController.h"
#include "App/StatusItem/StatusItem.h"
#include "App/StatusItem/StatusItemDBusTypes.h"
#include "Core/State/AppModel.h"
#include "Core/Updates/UpdateController.h"
#include "FakeStatusNotifierWatcher.h"
#include "Features/RootPanelView.h"
#include "ModelFixture.h"
#include "Platform/SelfUpdate/SelfUpdateConfiguration.h"
#include "SampleService.h"
#include "ScopedVariable.h"
#include "X11Desktop.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

enum class Target { otherWindow, desktop, panel, ownWindow };

constexpr int left = 1;
constexpr int middle = 2;
constexpr int right = 3;

const char* const updaterNotice
    = "SelfUpdater failed to start: No update feed is configured in the bundle info.";

} // namespace

Q_DECLARE_METATYPE(Target)

// The shown panel on a real X server, with and without a window manager, and real clicks through XTest:
// on another program's window, on the bare desktop, inside the panel and on the status item.
class OutsideClicksTest : public QObject {
    Q_OBJECT

private:
    X11Desktop m_desktop;
    QRect m_otherWindow;
    std::unique_ptr<SampleService> m_service;
    std::unique_ptr<ModelFixture> m_fixture;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<UpdateController> m_updates;
    std::unique_ptr<PanelController> m_controller;
    std::chrono::steady_clock::time_point m_now;
    // Another window of the program's own.
    std::unique_ptr<QWidget> m_ownWindow;
    int m_ownWindowPresses = 0;

    FrostPanel& panel() const { return m_controller->panel(); }

    void show()
    {
        m_controller->show(std::nullopt);
        QVERIFY(QTest::qWaitForWindowExposed(&panel()));
    }

    QPoint pointOn(Target target) const
    {
        switch (target) {
        case Target::otherWindow:
            return m_otherWindow.center();
        case Target::desktop:
            // Below the other window: no window there.
            return QPoint(m_otherWindow.center().x(), m_otherWindow.bottom() + 200);
        case Target::panel:
            return panel().panelGeometry().center();
        case Target::ownWindow:
            break;
        }
        return m_ownWindow->geometry().center();
    }

    // Clicks the program's other window and waits for it to have the press: the X server sends events
    // in order, so by then the program has seen every click before this one.
    void awaitEarlierClicks()
    {
        const int before = m_ownWindowPresses;
        QVERIFY(X11Desktop::click(pointOn(Target::ownWindow), left));
        QTRY_VERIFY(m_ownWindowPresses > before);
    }

    static QDBusConnection host() { return QDBusConnection(u"test-host"_s); }

    // What a tray does when the user releases the button on the status item.
    static void activate(const StatusItem& item, const QPoint& position)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            item.serviceName(), u"/StatusNotifierItem"_s, u"org.kde.StatusNotifierItem"_s, u"Activate"_s);
        message.setArguments({position.x(), position.y()});
        QCOMPARE(host().call(message, QDBus::BlockWithGui, 5000).type(), QDBusMessage::ReplyMessage);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && m_ownWindow
            && watched == m_ownWindow->windowHandle())
            ++m_ownWindowPresses;
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_desktop.isConnected());
        const auto other = m_desktop.openWindow(QRect(100, 100, 400, 300));
        QVERIFY(other);
        m_otherWindow = *other;
        m_ownWindow = std::make_unique<QWidget>();
        m_ownWindow->setGeometry(
            QRect(QPoint(m_otherWindow.right() + 60, m_otherWindow.bottom() + 160), QSize(160, 100)));
        m_ownWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_ownWindow.get()));
        qApp->installEventFilter(this);

        registerStatusItemDBusTypes();
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"test-host"_s).isConnected());
        m_service = std::make_unique<SampleService>(QStringList {u"--frozen"_s, u"2026-06-17T20:30:00Z"_s});
        QVERIFY(m_service->start());
    }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        m_fixture = std::make_unique<ModelFixture>(m_service->baseUrl());
        m_model = m_fixture->makeModel();
        QTest::ignoreMessage(QtInfoMsg, updaterNotice);
        m_updates = std::make_unique<UpdateController>(SelfUpdateConfiguration {});
        m_now = std::chrono::steady_clock::now();
        m_controller = std::make_unique<PanelController>(
            *m_model, new RootPanelView(*m_model, *m_updates), [this] { return m_now; });
    }

    void cleanup()
    {
        m_controller.reset();
        m_updates.reset();
        m_model.reset();
        m_fixture.reset();
    }

    void clickClosesThePanelAfterTheGrace_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("elapsedMs");
        QTest::addColumn<QString>("pinned");
        QTest::addColumn<bool>("closes");

        QTest::newRow("another program's window, left, 0.4 s")
            << Target::otherWindow << left << 400 << QString() << true;
        QTest::newRow("another program's window, right, 0.4 s")
            << Target::otherWindow << right << 400 << QString() << true;
        QTest::newRow("the bare desktop, left, 0.4 s") << Target::desktop << left << 400 << QString() << true;
        QTest::newRow("0.3 s: the grace") << Target::otherWindow << left << 300 << QString() << false;
        QTest::newRow("0.35 s: still the grace") << Target::otherWindow << left << 350 << QString() << false;
        QTest::newRow("the middle button") << Target::otherWindow << middle << 4000 << QString() << false;
        QTest::newRow("inside the panel") << Target::panel << left << 4000 << QString() << false;
        QTest::newRow("another window of the program")
            << Target::ownWindow << right << 4000 << QString() << false;
        QTest::newRow("pinned 1") << Target::desktop << left << 4000 << u"1"_s << false;
        QTest::newRow("pinned true") << Target::desktop << left << 4000 << u"true"_s << true;
    }

    void clickClosesThePanelAfterTheGrace()
    {
        QFETCH(Target, target);
        QFETCH(int, button);
        QFETCH(int, elapsedMs);
        QFETCH(QString, pinned);
        QFETCH(bool, closes);

        const ScopedVariable pin("VORNHELM_PINNED", pinned);
        show();
        m_now += std::chrono::milliseconds(elapsedMs);
        QVERIFY(X11Desktop::click(pointOn(target), button));
        if (closes) {
            QTRY_VERIFY(!m_controller->isVisible());
            QVERIFY(m_controller->wasJustClosedByOutsideClick());
        } else {
            awaitEarlierClicks();
            QVERIFY(m_controller->isVisible());
            QVERIFY(!m_controller->wasJustClosedByOutsideClick());
        }
    }

    void clickAfterOneInTheGraceCloses_data()
    {
        QTest::addColumn<Target>("first");
        QTest::addColumn<Target>("second");

        QTest::newRow("window, then the same window") << Target::otherWindow << Target::otherWindow;
        QTest::newRow("window, then the desktop") << Target::otherWindow << Target::desktop;
        QTest::newRow("desktop, then a window") << Target::desktop << Target::otherWindow;
    }

    void clickAfterOneInTheGraceCloses()
    {
        QFETCH(Target, first);
        QFETCH(Target, second);

        show();
        m_now += 200ms;
        // With a window manager this one gives the other window the activation.
        QVERIFY(X11Desktop::click(pointOn(first), left));
        awaitEarlierClicks();
        QVERIFY(m_controller->isVisible());
        m_now += 300ms;
        QVERIFY(X11Desktop::click(pointOn(second), left));
        QTRY_VERIFY(!m_controller->isVisible());
    }

    void closedPanelIgnoresClicks()
    {
        show();
        m_now += 1s;
        m_controller->hide();
        QTRY_VERIFY(!m_controller->isVisible());
        QVERIFY(X11Desktop::click(pointOn(Target::desktop), left));
        awaitEarlierClicks();
        QVERIFY(!m_controller->wasJustClosedByOutsideClick());
    }

    // Raw events are selected once for the whole connection: a second panel that closes must not take
    // them away from the first.
    void closingAnotherPanelKeepsThisOneWatching()
    {
        show();
        PanelController other(*m_model, new RootPanelView(*m_model, *m_updates), [this] { return m_now; });
        other.show(std::nullopt);
        m_now += 1s;
        other.hide();
        QTRY_VERIFY(!other.isVisible());
        QVERIFY(m_controller->isVisible());
        QVERIFY(X11Desktop::click(pointOn(Target::desktop), left));
        QTRY_VERIFY(!m_controller->isVisible());
    }

    // Under XWayland a click on a native window shows only as the panel losing the activation; on X11
    // the activation moving without a click (a program raising itself) leaves the panel open.
    void losingTheActivationClosesOnlyUnderWayland_data()
    {
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<bool>("closes");

        QTest::newRow("X11 session") << QString() << false;
        QTest::newRow("Wayland session") << u"wayland-0"_s << true;
    }

    void losingTheActivationClosesOnlyUnderWayland()
    {
        QFETCH(QString, waylandDisplay);
        QFETCH(bool, closes);

        const ScopedVariable wayland("WAYLAND_DISPLAY", waylandDisplay);
        show();
        QVERIFY(QTest::qWaitForWindowActive(&panel()));
        m_now += 1s;
        // Where a click on a native window leaves the pointer for the X server: outside every X11 window.
        QVERIFY(X11Desktop::movePointer(pointOn(Target::desktop)));
        m_desktop.focusWindowAt(pointOn(Target::otherWindow));
        QTRY_VERIFY(!panel().isActiveWindow());
        if (closes)
            QTRY_VERIFY(!m_controller->isVisible());
        QCOMPARE(m_controller->isVisible(), !closes);
        QCOMPARE(m_controller->wasJustClosedByOutsideClick(), closes);
    }

    // The status item lives in the desktop's tray, another program: a click on it is an outside click
    // that closes the panel, and the tray's report of that same click must not open it again.
    void statusItemClickClosesWithoutReopening_data()
    {
        QTest::addColumn<int>("openForMs");

        QTest::newRow("after the grace") << 400;
        QTest::newRow("inside the grace") << 0;
    }

    void statusItemClickClosesWithoutReopening()
    {
        QFETCH(int, openForMs);

        FakeStatusNotifierWatcher watcher;
        QVERIFY(watcher.start());
        X11Desktop tray;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const auto bar = tray.openTopBar(screen, 24);
        QVERIFY(bar);
        // Above the panel, which a window manager keeps under the bar and a bare server does not.
        const QPoint item(bar->right() - 60, bar->top() + 4);

        QTest::ignoreMessage(QtInfoMsg, updaterNotice);
        AppDelegate delegate(m_fixture->makeModel());
        delegate.applicationDidFinishLaunching();
        QTRY_VERIFY(delegate.statusItem()->isRegistered());
        PanelController& controller = *delegate.panelController();

        activate(*delegate.statusItem(), item);
        QVERIFY(controller.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&controller.panel()));
        QVERIFY(!controller.panel().panelGeometry().contains(item));
        QTest::qWait(openForMs);

        QVERIFY(X11Desktop::click(item, left));
        if (openForMs > 0) {
            // The press closes the panel; the tray reports the click once the fade is over.
            QTRY_VERIFY(controller.wasJustClosedByOutsideClick());
            QTRY_VERIFY(!controller.isVisible());
        }
        activate(*delegate.statusItem(), item);
        QTRY_VERIFY(!controller.isVisible());
        QVERIFY(!controller.wasJustClosedByOutsideClick());

        // The next click on the item opens it again.
        QTest::qWait(int(PanelController::statusItemClickWindow.count()) + 100);
        QVERIFY(X11Desktop::click(item, left));
        activate(*delegate.statusItem(), item);
        QVERIFY(controller.isVisible());
        QTRY_VERIFY(!delegate.model().isLoading());
    }

    // The bar is there before the program starts, as a desktop's bar is: Qt leaves the work area out of
    // every screen then when there are several.
    void programPlacesThePanelInsideTheWorkArea()
    {
        FakeStatusNotifierWatcher watcher;
        QVERIFY(watcher.start());
        X11Desktop desktop;
        const QList<QScreen*> screens = QGuiApplication::screens();
        const QRect first = screens.first()->geometry();
        const QRect last = screens.last()->geometry();
        // A window manager works the work area out of the bar's strut; without one the test publishes it
        // as a window manager would.
        QVERIFY(desktop.openTopBar(first, 30));
        if (desktop.hasWindowManager())
            QTRY_COMPARE(desktop.workArea().value_or(QRect()).top(), 30);
        else
            desktop.publishWorkArea(screens.first()->virtualGeometry().adjusted(0, 30, 0, 0));

        QTemporaryDir folder;
        const QString infoFile = folder.filePath(u"Info.json"_s);
        QFile info(infoFile);
        QVERIFY(info.open(QIODevice::WriteOnly));
        info.write(u"{\"WC_API_BASE_URL\": \"%1\"}"_s.arg(m_service->baseUrl()).toUtf8());
        info.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"BRANTOLLE_INFO_FILE"_s, infoFile);
        environment.insert(u"VORNHELM_AUTOSHOW"_s, QString());
        QProcess brantolle;
        brantolle.setProcessEnvironment(environment);
        brantolle.start(qEnvironmentVariable("BRANTOLLE_EXECUTABLE"), {});
        QVERIFY(brantolle.waitForStarted());
        const auto stop = qScopeGuard([&brantolle] {
            brantolle.terminate();
            brantolle.waitForFinished(10000);
        });

        // Opened at launch on the primary screen, 12 under the bar.
        const int margin = panel().shadowMargin();
        const auto glass = [&] {
            const auto window = desktop.shownWindowOf(brantolle.processId());
            return window ? window->adjusted(margin, margin, -margin, -margin) : QRect();
        };
        QTRY_COMPARE_WITH_TIMEOUT(
            glass(), QRect(first.right() + 1 - 400, 42, 388, first.bottom() + 1 - 54), 20000);

        // A click on a tray on the other screen closes it, the next opens it there.
        QTRY_COMPARE_WITH_TIMEOUT(watcher.registeredItems().size(), 1, 20000);
        QDBusMessage click = QDBusMessage::createMethodCall(watcher.registeredItems().first(),
            u"/StatusNotifierItem"_s, u"org.kde.StatusNotifierItem"_s, u"Activate"_s);
        click.setArguments({last.right() - 60, last.top() + 4});
        QCOMPARE(host().call(click).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(glass(), QRect());
        QTest::qWait(int(PanelController::statusItemClickWindow.count()) + 100);
        QCOMPARE(host().call(click).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(glass(), QRect(last.right() + 1 - 400, 42, 388, last.bottom() + 1 - 54));
    }
};

QTEST_MAIN(OutsideClicksTest)
#include "tst_OutsideClicks.moc"
