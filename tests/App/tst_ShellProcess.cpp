/*
 * Runs the real executable as a child process and judges it from outside: by its exit code, its
 * standard error, the picture it writes, the windows an X server reports and the item it registers
 * on D-Bus. initTestCase must succeed first, because it starts the sample service and writes the
 * info file that programEnvironment hands to the program in every test. Tests that need real
 * windows start a VirtualDisplay of their own, and the others use Qt's offscreen platform. The
 * tray is played by a watcher local to the test, and whether it starts before or after the program
 * is part of what is tested.
 */
#include "App/StatusItem/StatusItemDBusTypes.h"
#include "FakeStatusNotifierWatcher.h"
#include "SampleService.h"

#include <xcb/xcb.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both the virtual server's screen and the expected panel geometry come from these two, so they
// change together.
constexpr int screenWidth = 1280;
constexpr int screenHeight = 900;
const QString missingTray = u"No system tray is available: Brantolle's item appears as soon as one starts."_s;

// A window holding the panel's glass at its place along the right edge, with an even shadow margin.
bool holdsThePanel(const QRect& window)
{
    // On the 1280 by 900 screen the glass is 388 by 876 at (880, 12). A window 448 wide gives a
    // margin of 30, so it matches only at (850, -18) with a height of 936. The check for a
    // negative margin rejects windows smaller than the glass, which adjusted() would otherwise
    // grow to fit.
    const QRect glass(screenWidth - 12 - 388, 12, 388, screenHeight - 24);
    const int margin = (window.width() - glass.width()) / 2;
    return margin >= 0 && window.adjusted(margin, margin, -margin, -margin) == glass;
}

// An X server of its own for one test, on the first free display.
class VirtualDisplay {
public:
    ~VirtualDisplay()
    {
        // Tests declare the display before their QProcess objects, so on an early return the
        // programs are destroyed before their server goes away.
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    bool start()
    {
        const QString program = QStandardPaths::findExecutable(u"Xvfb"_s);
        if (program.isEmpty())
            return false;
        // Descriptor 1 is the server's standard output, which QProcess pipes back here. Letting
        // the server pick the number avoids clashes with displays already in use.
        m_server.start(program,
            {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"%1x%2x24"_s.arg(screenWidth).arg(screenHeight),
                u"-nolisten"_s, u"tcp"_s});
        // The server writes its display number once it accepts connections.
        while (!m_server.canReadLine()) {
            // Output may arrive without a full line, hence the loop. The ten seconds apply to each
            // wait, and a server that exits early also ends up here.
            if (!m_server.waitForReadyRead(10000))
                return false;
        }
        // A line "99\n" becomes ":99", the form DISPLAY expects.
        m_display = u":"_s + QString::fromLatin1(m_server.readLine().trimmed());
        return true;
    }

    QString display() const { return m_display; }

    // The top-level windows shown on the screen, as another program sees them.
    QList<QRect> shownWindows() const
    {
        QList<QRect> windows;
        // xcb_connect returns a connection object even on failure, so the error has to be queried
        // and the object still disconnected.
        xcb_connection_t* connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return windows;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // Only direct children of the root are listed. Replies are allocated by xcb and owned by
        // the caller, and children points into tree, so tree is freed after the loop.
        xcb_query_tree_reply_t* tree
            = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        const xcb_window_t* children = tree ? xcb_query_tree_children(tree) : nullptr;
        for (int i = 0; tree && i < xcb_query_tree_children_length(tree); ++i) {
            // A window can vanish between the tree query and these calls. Its replies are then
            // null, which the condition below skips and free() accepts.
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr);
            xcb_get_geometry_reply_t* geometry
                = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr);
            // The geometry is relative to the parent, here the root, so it is already in screen
            // coordinates.
            if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                windows << QRect(geometry->x, geometry->y, geometry->width, geometry->height);
            free(attributes);
            free(geometry);
        }
        free(tree);
        xcb_disconnect(connection);
        return windows;
    }

private:
    QProcess m_server;
    QString m_display;
};

} // namespace

// The program itself, started as a user would start it.
class ShellProcessTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SampleService> m_service;
    // Removed with its contents when the test object is destroyed, so it outlives the programs
    // that read the info file.
    QTemporaryDir m_folder;
    QString m_infoFile;

    QProcessEnvironment programEnvironment(const QHash<QString, QString>& variables) const
    {
        // Starting from the system environment keeps such things as the session bus address. The
        // given variables go in last and so win over inherited ones of the same name.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"BRANTOLLE_INFO_FILE"_s, m_infoFile);
        for (auto variable = variables.begin(); variable != variables.end(); ++variable)
            environment.insert(variable.key(), variable.value());
        return environment;
    }

    static QString program() { return qEnvironmentVariable("BRANTOLLE_EXECUTABLE"); }

private slots:
    void initTestCase()
    {
        // An unset variable gives an empty path, which fails here. A failure in initTestCase keeps
        // the other tests from running.
        QVERIFY(QFileInfo(program()).isExecutable());
        m_service = std::make_unique<SampleService>(QStringList {u"--frozen"_s, u"2026-06-17T20:30:00Z"_s});
        QVERIFY(m_service->start());
        m_infoFile = m_folder.filePath(u"Info.json"_s);
        // The service must already be started, since its base URL goes into the file. The local
        // QFile is closed on leaving the function, so the text is on disk before a program starts.
        QFile info(m_infoFile);
        QVERIFY(info.open(QIODevice::WriteOnly));
        info.write(u"{\"CFBundleShortVersionString\": \"0.1.0\", \"WC_API_BASE_URL\": \"%1\"}"_s
                       .arg(m_service->baseUrl())
                       .toUtf8());
    }

    void snapshotRunLeavesAPictureAndQuits_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("written");

        // The written pictures stay in the build folder for people to look at.
        const QString gallery = QStringLiteral(QT_TESTCASE_BUILDDIR);
        QTest::newRow("fixtures") << gallery + u"/shell-snapshot-fixtures.png"_s << QString() << true;
        QTest::newRow("live match page") << gallery + u"/shell-snapshot-match.png"_s << u"match:22"_s << true;
        // Nothing creates the "missing" folder, so the write has to fail. The program is still
        // expected to exit with 0 and report the failure in its log.
        QTest::newRow("folder missing") << m_folder.filePath(u"missing/panel.png"_s) << QString() << false;
    }

    void snapshotRunLeavesAPictureAndQuits()
    {
        QFETCH(QString, path);
        QFETCH(QString, detail);
        QFETCH(bool, written);

        VirtualDisplay display;
        QVERIFY(display.start());
        // The gallery outlives a run, and an old picture would satisfy the existence check below
        // even if nothing new was written.
        QFile::remove(path);
        QHash<QString, QString> variables {{u"DISPLAY"_s, display.display()},
            {u"QT_QPA_PLATFORM"_s, u"xcb"_s}, {u"VORNHELM_SNAPSHOT"_s, path}};
        if (!detail.isEmpty())
            variables.insert(u"VORNHELM_DETAIL"_s, detail);

        QProcess brantolle;
        brantolle.setProcessEnvironment(programEnvironment(variables));
        brantolle.start(program(), {});
        // Nothing tells the program to stop: with a snapshot path set it has to quit by itself
        // within a minute.
        QVERIFY(brantolle.waitForFinished(60000));
        const QString log = QString::fromUtf8(brantolle.readAllStandardError());
        QCOMPARE(brantolle.exitStatus(), QProcess::NormalExit);
        QCOMPARE(brantolle.exitCode(), 0);

        // No tray of either kind on this display: the user hears of it once.
        QCOMPARE(log.count(missingTray), 1);
        const QString announced = u"Vornhelm snapshot → "_s + path;
        const QString failed = u"Vornhelm snapshot could not be written to "_s + path;
        QVERIFY2(log.contains(written ? announced : failed), qPrintable(log));
        // For a failed write even the bare arrow is forbidden, which rules out an announcement
        // with any path at all.
        QVERIFY2(!log.contains(written ? failed : u"→"_s), qPrintable(log));
        QCOMPARE(QFile::exists(path), written);
        if (!written)
            return;

        QImageReader reader(path);
        QCOMPARE(reader.format(), "png"_ba);
        const QImage image = reader.read();
        // The glass alone: 388 wide, the screen's height less 12 above and below.
        QCOMPARE(image.size(), QSize(388, screenHeight - 24));
        // The views are in it: the header's dark title ink on the pale frost.
        bool ink = false;
        for (int y = 0; y < 80 && !ink; ++y) {
            // The alpha test matters because a fully transparent pixel can have a gray value of 0
            // and would otherwise pass for ink.
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 80 && qAlpha(image.pixel(x, y)) == 255;
        }
        QVERIFY(ink);
        // The pixel at (194, 836) must be light, so a picture that is dark all over cannot pass on
        // the ink check alone.
        QVERIFY(qGray(image.pixel(image.width() / 2, image.height() - 40)) > 180);
    }

    // Started again in the same session, the program shows the running one's panel and ends.
    void secondStartShowsTheFirstsPanel()
    {
        registerStatusItemDBusTypes();
        FakeStatusNotifierWatcher watcher;
        QVERIFY(watcher.start());
        VirtualDisplay display;
        QVERIFY(display.start());
        const QProcessEnvironment environment
            = programEnvironment({{u"DISPLAY"_s, display.display()}, {u"QT_QPA_PLATFORM"_s, u"xcb"_s}});

        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(program(), {});
        QVERIFY(first.waitForStarted());
        // The registered item shows that the first program is up. Starting the second one sooner
        // would leave open which of them is the running one.
        QTRY_COMPARE_WITH_TIMEOUT(watcher.registeredItems().size(), 1, 20000);
        QVERIFY(std::none_of(display.shownWindows().cbegin(), display.shownWindows().cend(), holdsThePanel));

        QProcess second;
        // Same display and same session as the first, so the two can find each other.
        second.setProcessEnvironment(environment);
        second.start(program(), {});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // Complete silence is expected, so the second start must not print the missing tray
        // message either.
        QCOMPARE(second.readAllStandardError(), QByteArray());

        const auto panelShown = [&display] {
            const QList<QRect> windows = display.shownWindows();
            return std::any_of(windows.cbegin(), windows.cend(), holdsThePanel);
        };
        // The second program ending does not mean the first has mapped its window yet, so the
        // server is asked afresh until the panel shows.
        QTRY_VERIFY_WITH_TIMEOUT(panelShown(), 10000);
        // Still one status item, of the first program, which runs on.
        QCOMPARE(watcher.registeredItems().size(), 1);
        QCOMPARE(first.state(), QProcess::Running);
        first.terminate();
        QVERIFY(first.waitForFinished(15000));
    }

    // Without a tray the program says so once and waits; a tray that starts later shows its item.
    void withoutATrayTheProgramSaysSoAndWaits()
    {
        registerStatusItemDBusTypes();
        QProcess brantolle;
        brantolle.setProcessEnvironment(programEnvironment({{u"QT_QPA_PLATFORM"_s, u"offscreen"_s}}));
        brantolle.start(program(), {});
        QVERIFY(brantolle.waitForStarted());
        QString log;
        // Each read empties the pipe, so the pieces are gathered in log. The message may arrive
        // split over several reads.
        QTRY_VERIFY_WITH_TIMEOUT(
            (log += QString::fromUtf8(brantolle.readAllStandardError())).contains(missingTray), 20000);
        QCOMPARE(brantolle.state(), QProcess::Running);

        FakeStatusNotifierWatcher watcher;
        QVERIFY(watcher.start());
        QTRY_COMPARE_WITH_TIMEOUT(watcher.registeredItems().size(), 1, 20000);
        // Picks up what was printed while the tray appeared, so the count covers the whole run so
        // far and catches a repeated message.
        log += QString::fromUtf8(brantolle.readAllStandardError());
        QCOMPARE(log.count(missingTray), 1);
        brantolle.terminate();
        QVERIFY(brantolle.waitForFinished(15000));
    }

    void quitMenuEntryEndsTheProgram()
    {
        registerStatusItemDBusTypes();
        FakeStatusNotifierWatcher watcher;
        QVERIFY(watcher.start());

        QProcess brantolle;
        brantolle.setProcessEnvironment(programEnvironment({{u"QT_QPA_PLATFORM"_s, u"offscreen"_s}}));
        brantolle.start(program(), {});
        QVERIFY(brantolle.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(watcher.registeredItems().size(), 1, 20000);

        // The connection stays open under its name after this temporary is gone, and the next line
        // fetches it by that name.
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"test-host"_s).isConnected());
        QDBusConnection host(u"test-host"_s);
        QDBusMessage layout = QDBusMessage::createMethodCall(
            watcher.registeredItems().first(), u"/MenuBar"_s, u"com.canonical.dbusmenu"_s, u"GetLayout"_s);
        // Parent 0 is the menu's root, depth -1 asks for the whole tree and an empty list asks for
        // all properties.
        layout.setArguments({0, -1, QStringList()});
        // The reply carries a revision first and the layout second. If the call fails, the layout
        // is empty, quitId stays -1 and the check below fails.
        const auto root = qdbus_cast<StatusItemMenuLayout>(host.call(layout).arguments().value(1));
        int quitId = -1;
        for (const StatusItemMenuLayout& child : root.children) {
            if (child.properties.value(u"label"_s).toString() == u"Quit Brantolle"_s)
                quitId = child.id;
        }
        // Id 0 belongs to the root, so a real entry must have a positive one.
        QVERIFY(quitId > 0);

        QDBusMessage click = QDBusMessage::createMethodCall(
            watcher.registeredItems().first(), u"/MenuBar"_s, u"com.canonical.dbusmenu"_s, u"Event"_s);
        // D-Bus matches argument types strictly: the data must be wrapped as a variant and the
        // timestamp must be unsigned, hence 0u.
        click.setArguments({quitId, u"clicked"_s, QVariant::fromValue(QDBusVariant(0)), 0u});
        host.call(click);
        QVERIFY(brantolle.waitForFinished(15000));
        QCOMPARE(brantolle.exitStatus(), QProcess::NormalExit);
        QCOMPARE(brantolle.exitCode(), 0);
    }
};

// The test process needs no display of its own, since only the child processes open windows.
QTEST_GUILESS_MAIN(ShellProcessTest)
#include "tst_ShellProcess.moc"
