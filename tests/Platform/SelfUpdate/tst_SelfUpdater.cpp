/*
 * Runs the self-update from feed to relaunch against a loopback server. Setup joins the parts:
 * publish() signs an archive and serves it with its feed, checkNow() starts the updater and asks
 * for a check, and waitFor() watches the calls a driver records. That driver answers by itself
 * unless a test resets an answer, which holds the flow at that point with a pending reply. The
 * tests then look at the calls, the install's snapshot, the staging folder and the number of
 * quits. Changes to the configuration must come before start(), which hands it to the updater.
 */
#include "Platform/SelfUpdate/SelfUpdater.h"

#include "Platform/LoginItem.h"

#include "UpdateTestArchive.h"
#include "UpdateTestDriver.h"
#include "UpdateTestInstall.h"
#include "UpdateTestPublisher.h"
#include "UpdateTestServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Entry = UpdateTestArchive::Entry;
using Type = UpdateTestArchive::Entry::Type;

namespace {

// Has to be the folder the updater stages in; otherwise the checks for leftovers would look at an
// unrelated, empty place.
QString stagingRoot()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(u"com.brantolle.vornhelm/updates"_s);
}

// Files and folders below a folder, to show that nothing was left behind.
QStringList namesBelow(const QString& folder)
{
    // Hidden and system entries count too, so dot folders and broken links show up. A folder that
    // doesn't exist gives the same empty list as an empty one, so the updater is free to remove
    // it.
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    return names;
}

// An install of 0.1.0, a publisher, a loopback feed and an updater driven by a recording driver.
struct Setup {
    UpdateTestInstall install;
    UpdateTestPublisher publisher;
    UpdateTestServer server;
    QTemporaryDir work;
    UpdateTestDriver driver;
    SelfUpdateConfiguration configuration;
    int quits = 0;
    // Declared after the install, the server and the driver, so it is destroyed before them and
    // never outlives the driver it refers to.
    std::unique_ptr<SelfUpdater> updater;
    QHash<QString, QByteArray> published; // the bodies publish() serves, by path

    Setup()
    {
        configuration = install.configuration(server.url(u"/appcast.xml"_s), publisher.publicKey());
        // Counts instead of ending the test process. The lambda keeps the address of this Setup,
        // which therefore must stay where it is.
        configuration.quit = [this] { ++quits; };
    }

    // Writes and signs an archive of `entries` and serves it with its feed item.
    QByteArray publish(const QList<Entry>& entries, const QString& version = u"0.2.0"_s,
        const QStringList& itemArguments = {})
    {
        // Tests that need the signed bytes open the archive again under this name, so the pattern
        // is shared with them.
        const QString archive = work.filePath(u"Brantolle-%1.tar.xz"_s.arg(version));
        // An empty result means the archive could not be written; callers test for it before they
        // go on.
        if (!UpdateTestArchive::write(archive, entries))
            return {};
        QFile file(archive);
        file.open(QIODevice::ReadOnly);
        // The address served is the same for each version, so publishing again replaces the
        // archive.
        published.insert(u"/Brantolle.tar.xz"_s, file.readAll());
        const QByteArray item
            = publisher.item(archive, version, server.url(u"/Brantolle.tar.xz"_s), itemArguments);
        published.insert(u"/appcast.xml"_s, UpdateTestPublisher::feed({item}));
        // Sets both routes anew, which undoes what a test had put there. A test that wants a slow
        // or broken answer must set it after this call, unless it means publish() to repair it.
        for (auto route = published.cbegin(); route != published.cend(); ++route)
            server.setRoute(route.key(), {.body = route.value()});
        return item;
    }

    // The updater's start() returns an error or nothing, so the negation makes success true.
    bool start()
    {
        updater = std::make_unique<SelfUpdater>(configuration, driver);
        return !updater->start();
    }

    // A check the user asks for, once the updater has asked its permission.
    bool checkNow()
    {
        // The question comes from the event loop some time after start(), so the check has to wait
        // for it.
        if (!start() || !QTest::qWaitFor([this] { return driver.saw(u"permissionRequested"_s); }))
            return false;
        updater->checkForUpdates();
        return true;
    }

    // Waiting keeps the event loop running, which the updater needs to get any further. False
    // means the time ran out.
    bool waitFor(const QString& call, int timeoutMs = 20'000)
    {
        return QTest::qWaitFor([&] { return driver.saw(call); }, timeoutMs);
    }
};

// The second entry is the program itself; the attack with an unstartable program relies on that
// position.
const QList<Entry> release = UpdateTestArchive::bundleEntries(u"0.2.0"_s);

// The extra entries follow a complete, valid bundle, so nothing but them can be the reason for a
// refusal.
QList<Entry> releaseWith(const QList<Entry>& extra)
{
    return release + extra;
}

} // namespace

// The attack table has a column of this type, and Qt Test needs it declared as a metatype for
// that.
Q_DECLARE_METATYPE(QList<UpdateTestArchive::Entry>)

class SelfUpdaterTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's own warnings (a reply aborted twice, a timer on a dead object) point at real faults here.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    // A change is either "field=value" or a single word for a state of the install; the reason is
    // a part of the expected error text.
    void startRefuses_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");

        QTest::newRow("no feed") << u"feed="_s << u"No update feed is configured"_s;
        QTest::newRow("plain http elsewhere")
            << u"feed=http://updates.example.org/appcast.xml"_s << u"is not secure"_s;
        QTest::newRow("local file") << u"feed=file:///etc/appcast.xml"_s << u"is not secure"_s;
        QTest::newRow("no key") << u"key="_s << u"no valid update public key"_s;
        QTest::newRow("key too short") << u"key=AAAA"_s << u"no valid update public key"_s;
        QTest::newRow("running version unreadable")
            << u"version=dev"_s << u"not a version the updater can compare"_s;
        QTest::newRow("no download folder") << u"staging="_s << u"no folder for its downloads"_s;
        QTest::newRow("relative download folder")
            << u"staging=cache/updates"_s << u"no folder for its downloads"_s;
        QTest::newRow("not an updatable install") << u"flat"_s << u"is not an updatable install"_s;
        QTest::newRow("unwritable install") << u"read-only"_s << u"is not writable by you"_s;
    }

    void startRefuses()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);

        Setup setup;
        const auto before = setup.install.snapshot();
        // Takes all that follows the first "=", so "feed=" gives an empty value.
        const QString value = change.section(u'=', 1);
        if (change.startsWith(u"feed="_s))
            setup.configuration.feedUrl = value;
        else if (change.startsWith(u"key="_s))
            setup.configuration.publicKey = value;
        else if (change.startsWith(u"version="_s))
            setup.configuration.runningVersion = value;
        else if (change.startsWith(u"staging="_s))
            setup.configuration.stagingPath = value;
        else if (change == u"flat")
            setup.configuration.bundlePath = setup.install.root();
        else
            QVERIFY(QFile::setPermissions(setup.install.root(), QFile::ReadOwner | QFile::ExeOwner));

        // Made directly and not through Setup::start(), which would drop the error text.
        SelfUpdater updater(setup.configuration, setup.driver);
        const auto error = updater.start();
        // Made writable again before the first check can leave the function, since a read-only
        // folder could not be cleaned up.
        QFile::setPermissions(setup.install.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(error);
        QVERIFY2(error->description.contains(reason), qPrintable(error->description));
        QVERIFY(!updater.canCheckForUpdates());
        // A check after a refused start must do nothing. The short wait gives a queued call or
        // request the time to show itself.
        updater.checkForUpdates();
        QTest::qWait(50);
        QCOMPARE(setup.driver.calls, QStringList {});
        QCOMPARE(setup.server.requestCount(u"/appcast.xml"_s), 0);
        QCOMPARE(setup.install.snapshot(), before);
    }

    void startAsksPermissionLaterAndCleansUp()
    {
        Setup setup;
        // These two folders stand for an update that broke off, one in its download and one while
        // the new version was being put in place. The next start has to remove both.
        QVERIFY(QDir().mkpath(stagingRoot() + u"/download-old"_s));
        QVERIFY(QDir(setup.install.root()).mkpath(u"versions/.incoming-old/bin"_s));
        QVERIFY(setup.start());
        // start() returns before it calls the driver; the question follows once the event loop
        // runs.
        QCOMPARE(setup.driver.calls, QStringList {});
        QVERIFY(setup.waitFor(u"permissionRequested"_s));
        QVERIFY(setup.updater->canCheckForUpdates());
        QCOMPARE(namesBelow(stagingRoot()), QStringList {});
        QVERIFY(!QFileInfo::exists(setup.install.root() + u"/versions/.incoming-old"_s));
    }

    void installsVerifiedUpdateAndRelaunches()
    {
        Setup setup;
        // Adds 2 MiB of padding as the last entry, whose content is compared with the installed
        // file at the end.
        const QList<Entry> entries = UpdateTestArchive::bundleEntries(u"0.2.0"_s, 2 * 1024 * 1024);
        // The version shown and the version compared differ on purpose, "0.2" and "0.2.0", to see
        // that each reaches its own field.
        QVERIFY(!setup.publish(entries, u"0.2.0"_s, {u"--display-version"_s, u"0.2"_s}).isEmpty());
        QVERIFY(setup.checkNow());
        QVERIFY(setup.waitFor(u"installedAndRelaunched"_s, 30'000));

        // Compares the complete list, so a call that is missing, added or out of order fails.
        QCOMPARE(setup.driver.calls,
            (QStringList {u"permissionRequested"_s, u"userCheckStarted"_s, u"updateFound"_s,
                u"downloadStarted"_s, u"expectedContentLength"_s, u"dataReceived"_s, u"extractionStarted"_s,
                u"extractionProgress"_s, u"readyToInstall"_s, u"installing"_s, u"installedAndRelaunched"_s}));
        QCOMPARE(setup.driver.item->displayVersion, u"0.2"_s);
        QCOMPARE(setup.driver.item->version.text(), u"0.2.0"_s);
        QVERIFY(setup.driver.state.userInitiated);
        // The bytes received, the length announced and the length in the feed item must all be the
        // same number.
        QCOMPARE(setup.driver.receivedLength, setup.driver.expectedLength);
        QCOMPARE(setup.driver.expectedLength, setup.driver.item->length);
        QCOMPARE(setup.driver.extraction.last(), 1.0);
        // Rising values that start at 0 or more and end at 1.0 can't leave that range in between.
        QVERIFY(std::is_sorted(setup.driver.extraction.cbegin(), setup.driver.extraction.cend()));
        QVERIFY(setup.driver.extraction.first() >= 0.0); // also false for NaN

        // The quit may come shortly after the driver hears of the relaunch, so it is waited for.
        QTRY_COMPARE(setup.quits, 1);
        QCOMPARE(setup.install.currentTarget(), u"versions/0.2.0"_s);
        const QString launched = QDir(setup.install.root()).filePath(u"versions/0.2.0/bin/brantolle"_s);
        // The relaunched program is a process of its own and records its path when it gets to run,
        // hence the longer wait.
        QTRY_COMPARE_WITH_TIMEOUT(setup.install.relaunches(), QStringList {launched}, 10'000);
        QFile padding(setup.install.root() + u"/versions/0.2.0/share/brantolle/padding.bin"_s);
        QVERIFY(padding.open(QIODevice::ReadOnly));
        QCOMPARE(padding.readAll(), entries.last().content);
        QCOMPARE(namesBelow(stagingRoot()), QStringList {});
        // The old version stays on disk as long as it is the one running; the new version's
        // updater removes it.
        QVERIFY(QFileInfo::exists(setup.install.bundlePath() + u"/bin/brantolle"_s));
    }

    // Start at login was set up by an older version, which named its own versioned folder.
    void autostartEntryFollowsTheUpdate()
    {
        Setup setup;
        const QString oldProgram = setup.install.bundlePath() + u"/bin/brantolle"_s;
        // Registers the versioned path, the state the update has to put right. The result is an
        // error or nothing, so the negation means success.
        QVERIFY(!LoginItem(LoginItem::userEntryPath(), oldProgram).registerItem());
        QVERIFY(!setup.publish(release).isEmpty());
        QVERIFY(setup.checkNow());
        QVERIFY(setup.waitFor(u"installedAndRelaunched"_s, 30'000));
        QTRY_COMPARE(setup.quits, 1);
        // The relaunched probe writes into the test's folder: let it finish before the folder goes.
        QTRY_COMPARE_WITH_TIMEOUT(setup.install.relaunches().size(), 1, 10'000);

        // The new version starts its own updater, which removes the old version.
        SelfUpdateConfiguration relaunched = setup.configuration;
        // Plays the relaunched version within this process: same feed and key, but the new folder
        // and version number.
        relaunched.bundlePath = setup.install.root() + u"/versions/0.2.0"_s;
        relaunched.runningVersion = u"0.2.0"_s;
        UpdateTestDriver driver;
        SelfUpdater updater(relaunched, driver);
        // The old version's folder is gone by the time start() returns, so no wait is needed
        // before the next check.
        QVERIFY(!updater.start());
        QVERIFY(!QFileInfo::exists(setup.install.bundlePath()));

        // The path through "current" stays valid after later updates, while one through versions/
        // ends with its folder.
        const QString launcher = setup.install.root() + u"/current/bin/brantolle"_s;
        QFile entry(LoginItem::userEntryPath());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        // The line breaks on both sides make this a match of the whole line and not of a longer
        // path or one with arguments.
        QVERIFY2(text.contains(QByteArray("\nExec=" + QFile::encodeName(launcher) + '\n')), text.constData());
        QVERIFY(!text.contains("/versions/"));
        QCOMPARE(LoginItem(LoginItem::userEntryPath(), launcher).status(), LoginItemStatus::enabled);
    }

    // Every attack ends in an updater error with the running install exactly as it was.
    void attacksLeaveTheInstallIntact_data()
    {
        // The attack column names a change to the server, the feed, the key or the install. It is
        // empty where the entries themselves are the attack. The error is a part of the expected
        // text.
        QTest::addColumn<QString>("attack");
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<QString>("error");

        const QString outside = u"a name outside its folder"_s;
        QTest::newRow("tampered archive") << u"tamper"_s << release << u"signature does not match"_s;
        QTest::newRow("signed with another key")
            << u"other key"_s << release << u"signature does not match"_s;
        QTest::newRow("feed says longer") << u"length +100"_s << release << u"that the update feed says"_s;
        QTest::newRow("feed says shorter") << u"length -100"_s << release << u"that the update feed says"_s;
        QTest::newRow("download cut off midway")
            << u"cut"_s << release << u"transfer from the update server failed"_s;
        QTest::newRow("archive missing") << u"404"_s << release << u"status 404"_s;
        QTest::newRow("insecure archive address") << u"insecure url"_s << release << u"is not secure"_s;
        QTest::newRow("redirect to an insecure address")
            << u"insecure redirect"_s << release << u"is not secure"_s;
        QTest::newRow("path traversal")
            << QString() << releaseWith({{"../../escaped", Type::file, "x", {}, 0644}}) << outside;
        // The first ".." only cancels "bin"; the other three climb out, so a check of the
        // beginning of the name would not be enough.
        QTest::newRow("deep path traversal")
            << QString() << releaseWith({{"bin/../../../../escaped", Type::file, "x", {}, 0644}}) << outside;
        QTest::newRow("absolute path")
            << QString() << releaseWith({{"/tmp/brantolle-escaped", Type::file, "x", {}, 0644}}) << outside;
        // The link comes first, as the file after it would be written through it. The error
        // expected is the link's own, so the refusal comes before that file.
        QTest::newRow("symlink escape") << QString()
                                        << releaseWith({{"lib", Type::symlink, {}, "../../..", 0777},
                                               {"lib/escaped", Type::file, "x", {}, 0644}})
                                        << u"a link that leaves its folder"_s;
        QTest::newRow("absolute symlink")
            << QString() << releaseWith({{"etc", Type::symlink, {}, "/etc", 0777}})
            << u"a link that leaves its folder"_s;
        // This link stays inside the bundle and is no offence by itself; the refusal is for the
        // entry that would be written through it.
        QTest::newRow("write through an inside link")
            << QString()
            << releaseWith(
                   {{"lib", Type::symlink, {}, "share", 0777}, {"lib/escaped", Type::file, "x", {}, 0644}})
            << u"an entry inside a link or a file"_s;
        QTest::newRow("device file") << QString() << releaseWith({{"dev/null", Type::device, {}, {}, 0666}})
                                     << u"a device, pipe or socket"_s;
        QTest::newRow("fifo") << QString() << releaseWith({{"pipe", Type::fifo, {}, {}, 0644}})
                              << u"a device, pipe or socket"_s;
        QTest::newRow("hard link") << QString()
                                   << releaseWith({{"bin/copy", Type::hardlink, {}, "bin/brantolle", 0755}})
                                   << u"a hard link"_s;
        // The feed item says 0.2.0 and the signature matches, so only the version inside the
        // bundle gives it away.
        QTest::newRow("older bundle inside") << QString() << UpdateTestArchive::bundleEntries(u"0.1.0"_s)
                                             << u"holds version 0.1.0, not the version 0.2.0"_s;
        // The version is the promised one, but there is nothing to run.
        QTest::newRow("no program inside") << QString()
                                           << QList<Entry> {{"share/brantolle/Info.json", Type::file,
                                                  R"({"CFBundleShortVersionString": "0.2.0"})", {}, 0644}}
                                           << u"is not a Brantolle bundle"_s;
        // Signed with the right key, so it gets past the signature and fails when it is unpacked.
        // This case builds its own bytes and ignores the entries.
        QTest::newRow("signed garbage") << u"garbage"_s << release << u"can't be read"_s;
        // Fails at the last step, after the new version has been unpacked, so the install must
        // come back to 0.1.0.
        QTest::newRow("new version does not start")
            << u"unstartable"_s << release << u"could not be started"_s;
        QTest::newRow("install turned read-only")
            << u"read-only at install"_s << release << u"is not writable by you"_s;
    }

    void attacksLeaveTheInstallIntact()
    {
        QFETCH(QString, attack);
        QFETCH(QList<Entry>, entries);
        QFETCH(QString, error);

        Setup setup;
        const auto before = setup.install.snapshot();
        // Signs and serves the same 10,000 bytes, so the length and the signature agree with the
        // feed and only the content is wrong.
        if (attack == u"garbage") {
            const QString archive = setup.work.filePath(u"garbage.tar.xz"_s);
            QFile file(archive);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(10'000, '\x5a'));
            file.close();
            setup.server.setRoute(u"/Brantolle.tar.xz"_s, {.body = QByteArray(10'000, '\x5a')});
            setup.server.setRoute(u"/appcast.xml"_s,
                {.body = UpdateTestPublisher::feed(
                     {setup.publisher.item(archive, u"0.2.0"_s, setup.server.url(u"/Brantolle.tar.xz"_s))})});
        } else {
            QList<Entry> published = entries;
            // Changed before the archive is written and signed, so that the signature still
            // matches.
            if (attack == u"unstartable") // a program the system cannot execute
                published[1].content = "#!/nonexistent/interpreter\n";
            const QByteArray item = setup.publish(published);
            // An empty item would mean that nothing was published, and the attack would then fail
            // for the wrong reason.
            QVERIFY(!item.isEmpty());
            QByteArray feed = UpdateTestPublisher::feed({item});
            UpdateTestServer::Route archive {.body = {}};
            archive.body = [&] {
                QFile file(setup.work.filePath(u"Brantolle-0.2.0.tar.xz"_s));
                file.open(QIODevice::ReadOnly);
                return file.readAll();
            }();
            // The attribute exactly as the feed has it, so it can be swapped: with "length +100",
            // 5000 becomes 5100.
            const QByteArray length = "length=\"" + QByteArray::number(archive.body.size()) + '"';
            if (attack == u"tamper") {
                // Flips one bit in the middle and keeps the length, which leaves the signature as
                // the only thing that can notice.
                archive.body[archive.body.size() / 2] = char(archive.body[archive.body.size() / 2] ^ 0x01);
            } else if (attack == u"other key") {
                // The archive keeps its signature and the updater gets the public key of a new
                // publisher. This works because checkNow() creates the updater only later.
                setup.configuration.publicKey = UpdateTestPublisher().publicKey();
            } else if (attack.startsWith(u"length"_s)) {
                // The sign is part of the number, so the same lines serve the longer and the
                // shorter length.
                const qint64 delta = attack.section(u' ', 1).toLongLong();
                feed.replace(
                    length, QByteArray("length=\"" + QByteArray::number(archive.body.size() + delta) + '"'));
            } else if (attack == u"cut") {
                archive.cutAfter = archive.body.size() / 2;
            } else if (attack == u"404") {
                archive.status = 404;
            } else if (attack == u"insecure url") {
                feed.replace(setup.server.url(u"/Brantolle.tar.xz"_s).toString().toUtf8(),
                    "http://downloads.example.org/Brantolle.tar.xz");
            } else if (attack == u"insecure redirect") {
                // The address in the feed stays acceptable here; the insecure one appears only in
                // the server's answer, so the target of a redirect has to be checked as well.
                archive.location = "http://downloads.example.org/Brantolle.tar.xz";
            }
            // Replaces the routes publish() has set with the altered ones.
            setup.server.setRoute(u"/Brantolle.tar.xz"_s, archive);
            setup.server.setRoute(u"/appcast.xml"_s, {.body = feed});
        }
        // Holds the flow at readyToInstall, because start() itself refuses a read-only install.
        // The permission can only be taken away after that.
        if (attack == u"read-only at install")
            setup.driver.installAnswer.reset();

        QVERIFY(setup.checkNow());
        if (attack == u"read-only at install") {
            QVERIFY(setup.waitFor(u"readyToInstall"_s));
            QVERIFY(QFile::setPermissions(setup.install.root(), QFile::ReadOwner | QFile::ExeOwner));
            setup.driver.pendingInstall(UpdateChoice::install);
        }
        QVERIFY(setup.waitFor(u"updaterError"_s, 30'000));
        // Restored before the checks that can leave the function, so that the folder can be read,
        // compared and removed.
        QFile::setPermissions(setup.install.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(setup.driver.description.contains(error), qPrintable(setup.driver.description));

        QCOMPARE(setup.install.snapshot(), before);
        QCOMPARE(setup.install.currentTarget(), u"versions/0.1.0"_s);
        // Counted from a folder in versions/, two steps up end in the install's root, where the
        // snapshot would show the file. Three steps up end beside the root, which is checked here.
        QVERIFY(!QFileInfo::exists(QFileInfo(setup.install.root()).path() + u"/escaped"_s));
        QVERIFY(!QFile::exists(u"/tmp/brantolle-escaped"_s));
        QCOMPARE(namesBelow(stagingRoot()), QStringList {});
        QCOMPARE(setup.quits, 0);
        // Leaves time for a relaunch that should not happen to be recorded.
        QTest::qWait(100);
        QCOMPARE(setup.install.relaunches(), QStringList {});
        QVERIFY(!setup.driver.saw(u"installedAndRelaunched"_s));
        // Once acknowledged, the flow is over and a new check may start.
        QTRY_VERIFY(setup.updater->canCheckForUpdates());
    }

    void olderOrEqualVersionIsNotFound_data()
    {
        QTest::addColumn<QString>("offered");
        QTest::newRow("equal") << u"0.1.0"_s;
        // A version with fewer parts must not count as newer than 0.1.0.
        QTest::newRow("equal, shorter") << u"0.1"_s;
        QTest::newRow("older") << u"0.0.9"_s;
    }

    void olderOrEqualVersionIsNotFound()
    {
        QFETCH(QString, offered);
        Setup setup;
        // Archive, signature and feed are all valid, so the version alone decides.
        QVERIFY(!setup.publish(UpdateTestArchive::bundleEntries(offered), offered).isEmpty());
        QVERIFY(setup.checkNow());
        QVERIFY(setup.waitFor(u"updateNotFound"_s));
        // Names the running version and not the one offered.
        QCOMPARE(setup.driver.description, u"Brantolle 0.1.0 is the newest version."_s);
        QCOMPARE(setup.driver.calls,
            (QStringList {u"permissionRequested"_s, u"userCheckStarted"_s, u"updateNotFound"_s}));
        // The feed is enough to decide, so the archive is never requested.
        QCOMPARE(setup.server.requestCount(u"/Brantolle.tar.xz"_s), 0);
        QTRY_VERIFY(setup.updater->canCheckForUpdates());
    }

    void feedProblemsAreErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");

        QTest::newRow("missing") << 404 << "gone"_ba << u"status 404"_s;
        QTest::newRow("server error") << 500 << "oops"_ba << u"status 500"_s;
        QTest::newRow("not a feed") << 200 << "<html><body>hi</body></html>"_ba << u"could not be read"_s;
        // Blanks are no feed either, so the expected text shows that the size is refused before
        // the content is judged.
        QTest::newRow("too large") << 200 << QByteArray(2 * 1024 * 1024, ' ')
                                   << u"more than the updater accepts"_s;
    }

    void feedProblemsAreErrors()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        Setup setup;
        setup.server.setRoute(u"/appcast.xml"_s, {.body = body, .status = status});
        QVERIFY(setup.checkNow());
        QVERIFY(setup.waitFor(u"updaterError"_s));
        QVERIFY2(setup.driver.description.contains(error), qPrintable(setup.driver.description));
    }

    // Checks the updater starts on its own say nothing unless they find an update.
    void scheduledChecksAreQuietUntilOneFindsAnUpdate()
    {
        Setup setup;
        // Short times let several scheduled checks happen within the test.
        setup.configuration.firstCheckDelay = std::chrono::milliseconds(50);
        setup.configuration.checkInterval = std::chrono::milliseconds(200);
        setup.server.setRoute(u"/appcast.xml"_s, {.body = "not a feed"_ba});
        QVERIFY(setup.start());
        // A third request proves that a failed check doesn't end the schedule. With these times it
        // comes after about 50 + 200 + 200 = 450 ms.
        QTRY_VERIFY_WITH_TIMEOUT(setup.server.requestCount(u"/appcast.xml"_s) >= 3, 10'000);
        QCOMPARE(setup.driver.calls, QStringList {u"permissionRequested"_s});

        // Holds the offer open, so the next check that finds something stops at updateFound.
        setup.driver.updateAnswer.reset();
        // Replaces the broken feed while the updater runs; its next scheduled check finds the
        // update.
        QVERIFY(!setup.publish(release).isEmpty());
        QVERIFY(setup.waitFor(u"updateFound"_s));
        QVERIFY(!setup.driver.state.userInitiated);
        // While the offer waits, no other check runs.
        const int requests = setup.server.requestCount(u"/appcast.xml"_s);
        // Three times the interval of 200 ms, so a schedule still running would have sent a
        // request.
        QTest::qWait(600);
        QCOMPARE(setup.server.requestCount(u"/appcast.xml"_s), requests);
    }

    void noScheduledChecksWithoutPermission()
    {
        Setup setup;
        // The driver answers the permission question with no.
        setup.driver.allowAutomaticChecks = false;
        setup.configuration.firstCheckDelay = std::chrono::milliseconds(20);
        setup.configuration.checkInterval = std::chrono::milliseconds(50);
        QVERIFY(!setup.publish(release).isEmpty());
        QVERIFY(setup.start());
        QVERIFY(setup.waitFor(u"permissionRequested"_s));
        // Long enough for the first check at 20 ms and several more at intervals of 50 ms.
        QTest::qWait(400);
        QCOMPARE(setup.server.requestCount(u"/appcast.xml"_s), 0);
        setup.driver.updateAnswer.reset();
        // The refusal covers only the checks the updater starts on its own; one the user asks for
        // still goes through.
        setup.updater->checkForUpdates();
        QVERIFY(setup.waitFor(u"updateFound"_s));
    }

    void userCheckCanBeCancelled()
    {
        Setup setup;
        QVERIFY(!setup.publish(release).isEmpty());
        // Set after publish(), which would overwrite it. The delay of 500 ms leaves time to cancel
        // before the answer arrives.
        setup.server.setRoute(u"/appcast.xml"_s, {.body = "late"_ba, .delayMs = 500});
        QVERIFY(setup.checkNow());
        QVERIFY(setup.driver.checkCancel.isPending());
        setup.driver.checkCancel();
        QVERIFY(setup.waitFor(u"dismissInstallation"_s));
        QVERIFY(setup.updater->canCheckForUpdates());
        // Outlasts the delay of 500 ms. The body is no feed, so an answer still being handled
        // would show up as an error.
        QTest::qWait(700);
        QVERIFY(!setup.driver.saw(u"updaterError"_s));
    }

    // A feed or archive that does not come in time ends the flow with an error that says so, leaves the
    // install as it was, and the next check runs.
    void slowServersTimeOut_data()
    {
        QTest::addColumn<QString>("slowPath");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("trickleMs");

        // Five seconds of silence exceed both limits the test sets, 400 and 1500 ms. A trickle's
        // 20 ms between pieces stays below both, so only a limit on the whole transfer can end it.
        QTest::newRow("silent feed") << u"/appcast.xml"_s << 5000 << 0;
        QTest::newRow("trickling feed") << u"/appcast.xml"_s << 0 << 20;
        QTest::newRow("trickling archive") << u"/Brantolle.tar.xz"_s << 0 << 20;
    }

    void slowServersTimeOut()
    {
        QFETCH(QString, slowPath);
        QFETCH(int, delayMs);
        QFETCH(int, trickleMs);
        Setup setup;
        setup.configuration.transferLimits
            = {std::chrono::milliseconds(400), std::chrono::milliseconds(1500)};
        const auto before = setup.install.snapshot();
        QVERIFY(!setup.publish(release).isEmpty());
        // Keeps the ordinary answer, both as the body of the slow one and to put back for the
        // second check.
        const UpdateTestServer::Route good {.body = setup.published.value(slowPath)};
        setup.server.setRoute(slowPath, {.body = good.body, .delayMs = delayMs, .trickleMs = trickleMs});

        QVERIFY(setup.checkNow());
        // Bounded well below the time a trickle needs: only the deadline can end it in time.
        QVERIFY(setup.waitFor(u"updaterError"_s, 10'000));
        QCOMPARE(setup.driver.description, u"The update server did not answer in time."_s);
        QCOMPARE(setup.install.snapshot(), before);
        QCOMPARE(namesBelow(stagingRoot()), QStringList {});
        QTRY_VERIFY(setup.updater->canCheckForUpdates());

        setup.server.setRoute(slowPath, good);
        // Lets the second check run as far as readyToInstall and stop there, without an install or
        // a relaunch.
        setup.driver.installAnswer.reset();
        setup.updater->checkForUpdates();
        QVERIFY(setup.waitFor(u"readyToInstall"_s));
    }

    // An updater that goes away mid-transfer ends it: the late answer reaches no driver.
    void updaterGoneDuringATransfer_data()
    {
        QTest::addColumn<QString>("slowPath");
        QTest::newRow("feed") << u"/appcast.xml"_s;
        QTest::newRow("archive") << u"/Brantolle.tar.xz"_s;
    }

    void updaterGoneDuringATransfer()
    {
        QFETCH(QString, slowPath);
        Setup setup;
        const auto before = setup.install.snapshot();
        QVERIFY(!setup.publish(release).isEmpty());
        // The answer is held back for 300 ms, the time in which the updater has to disappear.
        setup.server.setRoute(slowPath, {.body = setup.published.value(slowPath), .delayMs = 300});
        QVERIFY(setup.checkNow());
        // Waits until the request has reached the server, so that the updater is destroyed with
        // the answer still to come.
        QTRY_COMPARE(setup.server.requestCount(slowPath), 1);
        const QStringList calls = setup.driver.calls;
        setup.updater.reset();
        // Twice the delay, so a late answer would have arrived and been recorded.
        QTest::qWait(600);
        QCOMPARE(setup.driver.calls, calls);
        QCOMPARE(namesBelow(stagingRoot()), QStringList {});
        QCOMPARE(setup.install.snapshot(), before);
    }

    void downloadCanBeCancelled()
    {
        Setup setup;
        const auto before = setup.install.snapshot();
        QVERIFY(!setup.publish(release).isEmpty());
        UpdateTestServer::Route slow {.body = {}};
        QFile archive(setup.work.filePath(u"Brantolle-0.2.0.tar.xz"_s));
        QVERIFY(archive.open(QIODevice::ReadOnly));
        slow.body = archive.readAll();
        // Keeps the download open for 500 ms, so the cancel comes before the archive does.
        slow.delayMs = 500;
        setup.server.setRoute(u"/Brantolle.tar.xz"_s, slow);
        QVERIFY(setup.checkNow());
        QVERIFY(setup.waitFor(u"downloadStarted"_s));
        setup.driver.downloadCancel();
        QVERIFY(setup.waitFor(u"dismissInstallation"_s));
        // Goes on past the delay: an archive that is still accepted would now start its
        // extraction.
        QTest::qWait(800);
        QVERIFY(!setup.driver.saw(u"extractionStarted"_s));
        QCOMPARE(namesBelow(stagingRoot()), QStringList {});
        QCOMPARE(setup.install.snapshot(), before);
        QVERIFY(setup.updater->canCheckForUpdates());
    }

    void checkWhileAnUpdateWaitsBringsItIntoFocus_data()
    {
        QTest::addColumn<bool>("staged");
        // The offered case holds the flow at updateFound, before any download; the staged one at
        // readyToInstall, with files already on disk that a dismissal has to clear.
        QTest::newRow("offered") << false;
        QTest::newRow("staged") << true;
    }

    void checkWhileAnUpdateWaitsBringsItIntoFocus()
    {
        QFETCH(bool, staged);
        Setup setup;
        const auto before = setup.install.snapshot();
        QVERIFY(!setup.publish(release).isEmpty());
        if (staged)
            setup.driver.installAnswer.reset();
        else
            setup.driver.updateAnswer.reset();
        QVERIFY(setup.checkNow());
        QVERIFY(setup.waitFor(staged ? u"readyToInstall"_s : u"updateFound"_s));
        QVERIFY(!setup.updater->canCheckForUpdates());
        setup.updater->checkForUpdates();
        // Expected straight after the call, without waiting, and with no second request for the
        // feed.
        QCOMPARE(setup.driver.calls.last(), u"updateInFocus"_s);
        QCOMPARE(setup.server.requestCount(u"/appcast.xml"_s), 1);

        // Dismissed, the flow ends and leaves nothing behind.
        (staged ? setup.driver.pendingInstall : setup.driver.pendingUpdate)(UpdateChoice::dismiss);
        QVERIFY(setup.waitFor(u"dismissInstallation"_s));
        QVERIFY(setup.updater->canCheckForUpdates());
        QCOMPARE(setup.install.snapshot(), before);
        QCOMPARE(namesBelow(stagingRoot()), QStringList {});
    }

    void droppedReplyCountsAsDismiss()
    {
        Setup setup;
        QVERIFY(!setup.publish(release).isEmpty());
        setup.driver.updateAnswer.reset();
        QVERIFY(setup.checkNow());
        QVERIFY(setup.waitFor(u"updateFound"_s));
        // Drops the reply without an answer, as a window that is simply closed might do. The flow
        // has to take it as a dismissal, or it would wait for ever and block later checks.
        setup.driver.pendingUpdate = {};
        QVERIFY(setup.waitFor(u"dismissInstallation"_s));
        QVERIFY(setup.updater->canCheckForUpdates());
        QCOMPARE(setup.server.requestCount(u"/Brantolle.tar.xz"_s), 0);
    }

    void acknowledgementEndsTheFlow()
    {
        Setup setup;
        // The driver now keeps the acknowledgement back instead of giving it at once.
        setup.driver.acknowledgeAtOnce = false;
        QVERIFY(!setup.publish(UpdateTestArchive::bundleEntries(u"0.1.0"_s), u"0.1.0"_s).isEmpty());
        QVERIFY(setup.checkNow());
        QVERIFY(setup.waitFor(u"updateNotFound"_s));
        // Gives the flow time to end by itself, which it must not do before the message is
        // acknowledged.
        QTest::qWait(100);
        QVERIFY(!setup.updater->canCheckForUpdates());
        setup.driver.pendingAcknowledgement();
        QTRY_VERIFY(setup.updater->canCheckForUpdates());
    }

    void releaseNotes_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("call");
        QTest::newRow("fetched") << u"/notes.html"_s << u"releaseNotesDownloaded"_s;
        // Nothing is served under this address, so the notes fail to load while the update itself
        // stays on offer.
        QTest::newRow("missing") << u"/missing.html"_s << u"releaseNotesFailed"_s;
    }

    void releaseNotes()
    {
        QFETCH(QString, link);
        QFETCH(QString, call);
        Setup setup;
        // Keeps the offer open, so the notes arrive while the flow waits for an answer.
        setup.driver.updateAnswer.reset();
        QVERIFY(!setup.publish(release, u"0.2.0"_s, {u"--release-notes"_s, setup.server.url(link).toString()})
                     .isEmpty());
        setup.server.setRoute(u"/notes.html"_s, {.body = "<p>Goals!</p>"_ba});
        QVERIFY(setup.checkNow());
        QVERIFY(setup.waitFor(call));
        // The notes follow the offer directly, which shows that the offer doesn't wait for them.
        QCOMPARE(setup.driver.calls.indexOf(call), setup.driver.calls.indexOf(u"updateFound"_s) + 1);
        if (call == u"releaseNotesDownloaded")
            QCOMPARE(setup.driver.notes, "<p>Goals!</p>"_ba);
    }
};

// Runs without a GUI application, as the recording driver takes the place of windows.
QTEST_GUILESS_MAIN(SelfUpdaterTest)
#include "tst_SelfUpdater.moc"
