#include "Platform/SelfUpdate/UpdateInstallation.h"

#include "UpdateTestInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const UpdateVersion next = *UpdateVersion::parse(u"0.2.0"_s);

// An autostart entry as an older version wrote it, starting `program`.
QString writeAutostartEntry(const QTemporaryDir& dir, const QString& program)
{
    const QString path = dir.filePath(u"autostart/brantolle.desktop"_s);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("[Desktop Entry]\nType=Application\nName=Brantolle\nExec=" + QFile::encodeName(program)
        + "\nHidden=true\n");
    return path;
}

QByteArray autostartExec(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("Exec="))
            return line.mid(5);
    }
    return {};
}

// An unpacked bundle of `version` in a new incoming folder of the install.
QString stageBundle(const UpdateInstallation& installation, const QString& version)
{
    const auto incoming = installation.makeIncomingFolder();
    if (!incoming)
        return {};
    const QDir bundle(*incoming);
    bundle.mkpath(u"bin"_s);
    bundle.mkpath(u"share/brantolle"_s);
    QFile executable(bundle.filePath(u"bin/brantolle"_s));
    executable.open(QIODevice::WriteOnly);
    executable.write("#!/bin/sh\n");
    executable.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    executable.close();
    QFile info(bundle.filePath(u"share/brantolle/Info.json"_s));
    info.open(QIODevice::WriteOnly);
    info.write(R"({"CFBundleShortVersionString": ")" + version.toUtf8() + R"("})");
    return *incoming;
}

} // namespace

class UpdateInstallationTest : public QObject {
    Q_OBJECT

private slots:
    void soundInstallIsUpdatable()
    {
        const UpdateTestInstall install;
        QVERIFY(!UpdateInstallation(install.bundlePath(), u"brantolle"_s).checkUpdatable());
    }

    void refusesInstallsItCannotReplace_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");

        QTest::newRow("read-only root") << u"chmod root"_s << u"is not writable by you"_s;
        QTest::newRow("read-only versions") << u"chmod versions"_s << u"is not writable by you"_s;
        QTest::newRow("root of another user") << u"chown root"_s << u"is not writable by you"_s;
        QTest::newRow("current points elsewhere") << u"relink"_s << u"is not an updatable install"_s;
        QTest::newRow("current is a folder") << u"no link"_s << u"is not an updatable install"_s;
        QTest::newRow("no versions folder") << u"flat"_s << u"is not an updatable install"_s;
    }

    void refusesInstallsItCannotReplace()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);

        const UpdateTestInstall install;
        const QDir root(install.root());
        QString bundle = install.bundlePath();
        if (change == u"chmod root") {
            QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner));
        } else if (change == u"chmod versions") {
            QVERIFY(QFile::setPermissions(root.filePath(u"versions"_s), QFile::ReadOwner | QFile::ExeOwner));
        } else if (change == u"chown root") {
            if (::geteuid() != 0)
                QSKIP("Giving a folder to another user needs root");
            QVERIFY(::chown(QFile::encodeName(root.path()).constData(), 65534, 65534) == 0);
        } else if (change == u"relink") {
            QVERIFY(root.mkpath(u"versions/0.0.9"_s));
            QVERIFY(QFile::remove(root.filePath(u"current"_s)));
            QVERIFY(QFile::link(u"versions/0.0.9"_s, root.filePath(u"current"_s)));
        } else if (change == u"no link") {
            QVERIFY(QFile::remove(root.filePath(u"current"_s)));
            QVERIFY(root.mkdir(u"current"_s));
        } else {
            bundle = root.path(); // a plain folder holding bin/ directly
        }
        const auto problem = UpdateInstallation(bundle, u"brantolle"_s).checkUpdatable();
        QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(
            root.filePath(u"versions"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ::chown(QFile::encodeName(root.path()).constData(), ::geteuid(), ::getegid());
        QVERIFY(problem);
        QVERIFY2(problem->description.contains(reason), qPrintable(problem->description));
    }

    void installSwitchesCurrent()
    {
        const UpdateTestInstall install;
        const UpdateInstallation installation(install.bundlePath(), u"brantolle"_s);
        const QString incoming = stageBundle(installation, u"0.2.0"_s);
        QVERIFY(!installation.checkIncoming(incoming, next));
        QVERIFY(!installation.install(incoming, next));
        QCOMPARE(install.currentTarget(), u"versions/0.2.0"_s);
        QVERIFY(!QFileInfo::exists(incoming));
        QVERIFY(QFileInfo(install.root() + u"/versions/0.2.0"_s).permissions() & QFile::ExeOther);
        // The running version is untouched until the new one cleans up.
        QVERIFY(QFileInfo::exists(install.bundlePath() + u"/bin/brantolle"_s));
        QCOMPARE(installation.launcherPath(), install.root() + u"/current/bin/brantolle"_s);
    }

    void installReplacesALeftoverOfTheSameVersion()
    {
        const UpdateTestInstall install;
        const UpdateInstallation installation(install.bundlePath(), u"brantolle"_s);
        QVERIFY(QDir(install.root()).mkpath(u"versions/0.2.0/stale"_s));
        const QString incoming = stageBundle(installation, u"0.2.0"_s);
        QVERIFY(!installation.install(incoming, next));
        QVERIFY(!QFileInfo::exists(install.root() + u"/versions/0.2.0/stale"_s));
        QVERIFY(QFileInfo::exists(install.root() + u"/versions/0.2.0/bin/brantolle"_s));
    }

    void installRefusedWhenTheInstallTurnedReadOnly()
    {
        const UpdateTestInstall install;
        const UpdateInstallation installation(install.bundlePath(), u"brantolle"_s);
        const QString incoming = stageBundle(installation, u"0.2.0"_s);
        const auto before = install.snapshot();
        QVERIFY(QFile::setPermissions(install.root(), QFile::ReadOwner | QFile::ExeOwner));
        const auto error = installation.install(incoming, next);
        QFile::setPermissions(install.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(error);
        QCOMPARE(install.snapshot(), before);
    }

    void rollBackRestoresTheRunningVersion()
    {
        const UpdateTestInstall install;
        const UpdateInstallation installation(install.bundlePath(), u"brantolle"_s);
        const auto before = install.snapshot();
        QVERIFY(!installation.install(stageBundle(installation, u"0.2.0"_s), next));
        installation.rollBack(next);
        QCOMPARE(install.currentTarget(), u"versions/0.1.0"_s);
        QCOMPARE(install.snapshot(), before);
    }

    void checksTheUnpackedBundle_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("problem"); // empty: accepted

        QTest::newRow("sound") << QString() << QString();
        QTest::newRow("no executable") << u"remove bin/brantolle"_s << u"is not a Brantolle bundle"_s;
        QTest::newRow("not executable") << u"chmod bin/brantolle"_s << u"is not a Brantolle bundle"_s;
        QTest::newRow("executable is a link") << u"link bin/brantolle"_s << u"is not a Brantolle bundle"_s;
        QTest::newRow("no bundle info")
            << u"remove share/brantolle/Info.json"_s << u"is not a Brantolle bundle"_s;
        QTest::newRow("older version inside") << u"version 0.1.0"_s << u"holds version 0.1.0, not"_s;
        QTest::newRow("no version inside") << u"version "_s << u"holds version"_s;
    }

    void checksTheUnpackedBundle()
    {
        QFETCH(QString, damage);
        QFETCH(QString, problem);

        const UpdateTestInstall install;
        const UpdateInstallation installation(install.bundlePath(), u"brantolle"_s);
        const QString incoming = stageBundle(installation, u"0.2.0"_s);
        const QDir bundle(incoming);
        const QString target = damage.section(u' ', 1);
        if (damage.startsWith(u"remove"_s)) {
            QVERIFY(QFile::remove(bundle.filePath(target)));
        } else if (damage.startsWith(u"chmod"_s)) {
            QVERIFY(QFile::setPermissions(bundle.filePath(target), QFile::ReadOwner | QFile::WriteOwner));
        } else if (damage.startsWith(u"link"_s)) {
            QVERIFY(QFile::rename(bundle.filePath(target), bundle.filePath(u"bin/real"_s)));
            QVERIFY(QFile::link(u"real"_s, bundle.filePath(target)));
        } else if (damage.startsWith(u"version"_s)) {
            QFile info(bundle.filePath(u"share/brantolle/Info.json"_s));
            QVERIFY(info.open(QIODevice::WriteOnly | QIODevice::Truncate));
            info.write(R"({"CFBundleShortVersionString": ")" + target.toUtf8() + R"("})");
        }
        const auto error = installation.checkIncoming(incoming, next);
        if (problem.isEmpty())
            QVERIFY(!error);
        else
            QVERIFY2(error && error->description.contains(problem),
                qPrintable(error ? error->description : u"none"_s));
    }

    void removesLeftovers()
    {
        const UpdateTestInstall install;
        const QDir root(install.root());
        const UpdateInstallation installation(install.bundlePath(), u"brantolle"_s);
        QVERIFY(root.mkpath(u"versions/0.0.9/bin"_s));
        QVERIFY(installation.makeIncomingFolder());
        QVERIFY(QFile::link(u"versions/0.0.9"_s, root.filePath(u".current-stale"_s)));
        QVERIFY(QFile::link(u"/"_s, root.filePath(u"versions/escape"_s)));
        installation.removeLeftovers();
        QCOMPARE(QDir(root.filePath(u"versions"_s))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList {u"0.1.0"_s});
        QCOMPARE(root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList {u"current"_s, u"versions"_s}));
        QVERIFY(QFileInfo::exists(u"/etc"_s)); // the link was removed, not followed
    }

    // Start at login keeps working once the version an older entry started is gone.
    void removingVersionsKeepsTheAutostartEntryStarting_data()
    {
        QTest::addColumn<QString>("program"); // <root> is the install
        QTest::addColumn<bool>("throughCurrent");

        QTest::newRow("a version it removes") << u"<root>/versions/0.0.9/bin/brantolle"_s << true;
        QTest::newRow("the running version, which stays")
            << u"<root>/versions/0.1.0/bin/brantolle"_s << false;
        QTest::newRow("another install") << u"/opt/brantolle/bin/brantolle"_s << false;
        QTest::newRow("already the launcher") << u"<root>/current/bin/brantolle"_s << true;
    }

    void removingVersionsKeepsTheAutostartEntryStarting()
    {
        QFETCH(QString, program);
        QFETCH(bool, throughCurrent);

        const UpdateTestInstall install;
        QVERIFY(QDir(install.root()).mkpath(u"versions/0.0.9/bin"_s));
        const QTemporaryDir config;
        const QString entry = writeAutostartEntry(config, program.replace(u"<root>"_s, install.root()));
        const UpdateInstallation installation(install.bundlePath(), u"brantolle"_s, entry);

        installation.removeLeftovers();

        QVERIFY(!QFileInfo::exists(install.root() + u"/versions/0.0.9"_s));
        QCOMPARE(
            autostartExec(entry), QFile::encodeName(throughCurrent ? installation.launcherPath() : program));
    }

    void installOverALeftoverKeepsTheAutostartEntryStarting()
    {
        const UpdateTestInstall install;
        const QTemporaryDir config;
        QVERIFY(QDir(install.root()).mkpath(u"versions/0.2.0/bin"_s));
        const QString entry
            = writeAutostartEntry(config, install.root() + u"/versions/0.2.0/bin/brantolle"_s);
        const UpdateInstallation installation(install.bundlePath(), u"brantolle"_s, entry);

        QVERIFY(!installation.install(stageBundle(installation, u"0.2.0"_s), next));

        QCOMPARE(autostartExec(entry), QFile::encodeName(install.root() + u"/current/bin/brantolle"_s));
    }

    void leftoversStayInAnInstallItCannotReplace()
    {
        const UpdateTestInstall install;
        const QDir root(install.root());
        QVERIFY(root.mkpath(u"versions/0.0.9"_s));
        QVERIFY(QFile::remove(root.filePath(u"current"_s)));
        QVERIFY(QFile::link(u"versions/0.0.9"_s, root.filePath(u"current"_s)));
        UpdateInstallation(install.bundlePath(), u"brantolle"_s).removeLeftovers();
        QVERIFY(QFileInfo::exists(root.filePath(u"versions/0.0.9"_s)));
        QVERIFY(QFileInfo::exists(install.bundlePath()));
    }
};

QTEST_GUILESS_MAIN(UpdateInstallationTest)
#include "tst_UpdateInstallation.moc"
