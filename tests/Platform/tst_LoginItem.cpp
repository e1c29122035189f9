#include "Platform/LoginItem.h"

#include "FullFileSystem.h"
#include "Platform/DesktopEntryExec.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(LoginItemStatus)

// Fails the test with the error's description when a call reports one.
#define VERIFY_NO_ERROR(call)                                                                                \
    do {                                                                                                     \
        const std::optional<QString> error = (call);                                                         \
        QVERIFY2(!error, qPrintable(error.value_or(QString())));                                             \
    } while (false)

namespace {

enum class Executable { present, missing, notExecutable, folder, noPath };

void writeFile(const QString& path, const QByteArray& content,
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

void writeExecutable(const QString& path)
{
    writeFile(path, "#!/bin/sh\n"_ba, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The Exec key's arguments, read back the way a desktop reads them: the string escapes first, then
// double-quoted arguments with \" \` \$ \\ inside them, then %% as a literal percent sign.
QStringList execArguments(const QString& value)
{
    const QHash<QChar, QChar> escapes {{u's', u' '}, {u'n', u'\n'}, {u't', u'\t'}, {u'r', u'\r'}};
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar next = i + 1 < value.size() ? value.at(i + 1) : QChar();
        if (value.at(i) != u'\\' || next.isNull()) {
            unescaped += value.at(i);
            continue;
        }
        ++i;
        unescaped += escapes.value(next, next);
    }

    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped.at(i);
        if (quoted) {
            if (c == u'\\' && i + 1 < unescaped.size() && u"\"`$\\"_s.contains(unescaped.at(i + 1)))
                current += unescaped.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u' ') {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            inArgument = true;
            if (c == u'"')
                quoted = true;
            else
                current += c;
        }
    }
    if (inArgument)
        arguments.append(current);
    for (QString& argument : arguments)
        argument.replace(u"%%"_s, u"%"_s);
    return arguments;
}

QHash<QString, QString> entryKeys(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QString> keys;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return lines.value(0) == u"[Desktop Entry]" ? keys : QHash<QString, QString>();
}

} // namespace

Q_DECLARE_METATYPE(Executable)

class LoginItemTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_entryPath;
    QString m_executablePath;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        m_entryPath = m_dir.filePath(u"config/autostart/brantolle.desktop"_s);
        m_executablePath = m_dir.filePath(u"bin/brantolle"_s);
        writeExecutable(m_executablePath);
    }

    void status_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<Executable>("executable");
        QTest::addColumn<LoginItemStatus>("status");

        const QByteArray plain = "[Desktop Entry]\nType=Application\nName=Brantolle\nExec=brantolle\n"_ba;
        const auto with = [&plain](const char* lines) -> QByteArray { return plain + QByteArray(lines); };
        QTest::newRow("no entry") << QByteArray() << Executable::present << LoginItemStatus::notRegistered;
        QTest::newRow("entry") << plain << Executable::present << LoginItemStatus::enabled;
        QTest::newRow("shown") << with("Hidden=false\n") << Executable::present << LoginItemStatus::enabled;
        QTest::newRow("hidden") << with("Hidden=true\n") << Executable::present
                                << LoginItemStatus::requiresApproval;
        QTest::newRow("hidden with spaces")
            << with("Hidden = true \n") << Executable::present << LoginItemStatus::requiresApproval;
        QTest::newRow("GNOME switched off") << with("X-GNOME-Autostart-enabled=false\n")
                                            << Executable::present << LoginItemStatus::requiresApproval;
        QTest::newRow("GNOME switched off as 0") << with("X-GNOME-Autostart-enabled=0\n")
                                                 << Executable::present << LoginItemStatus::requiresApproval;
        QTest::newRow("GNOME switched on")
            << with("X-GNOME-Autostart-enabled=true\n") << Executable::present << LoginItemStatus::enabled;
        QTest::newRow("Windows line ends") << "[Desktop Entry]\r\nExec=brantolle\r\nHidden=true\r\n"_ba
                                           << Executable::present << LoginItemStatus::requiresApproval;
        QTest::newRow("hidden in another group") << with("[Desktop Action Quit]\nHidden=true\n")
                                                 << Executable::present << LoginItemStatus::enabled;
        QTest::newRow("hidden in a comment")
            << with("# Hidden=true\n") << Executable::present << LoginItemStatus::enabled;
        QTest::newRow("no desktop entry group")
            << "Exec=brantolle\n"_ba << Executable::present << LoginItemStatus::notRegistered;
        QTest::newRow("empty entry file") << "\n"_ba << Executable::present << LoginItemStatus::notRegistered;
        QTest::newRow("entry, program missing") << plain << Executable::missing << LoginItemStatus::notFound;
        QTest::newRow("no entry, program missing")
            << QByteArray() << Executable::missing << LoginItemStatus::notFound;
        QTest::newRow("program not executable")
            << plain << Executable::notExecutable << LoginItemStatus::notFound;
        QTest::newRow("program is a folder") << plain << Executable::folder << LoginItemStatus::notFound;
        QTest::newRow("no program path") << plain << Executable::noPath << LoginItemStatus::notFound;
    }

    void status()
    {
        QFETCH(QByteArray, entry);
        QFETCH(Executable, executable);
        QFETCH(LoginItemStatus, status);

        if (!entry.isNull())
            writeFile(m_entryPath, entry);
        QString executablePath = m_executablePath;
        switch (executable) {
        case Executable::present:
            break;
        case Executable::missing:
            QVERIFY(QFile::remove(m_executablePath));
            break;
        case Executable::notExecutable:
            QVERIFY(QFile::setPermissions(m_executablePath, QFile::ReadOwner | QFile::WriteOwner));
            break;
        case Executable::folder:
            executablePath = m_dir.filePath(u"bin"_s);
            break;
        case Executable::noPath:
            executablePath.clear();
            break;
        }

        QCOMPARE(LoginItem(m_entryPath, executablePath).status(), status);
    }

    void registerThenUnregister()
    {
        LoginItem item(m_entryPath, m_executablePath);
        QCOMPARE(item.status(), LoginItemStatus::notRegistered);

        VERIFY_NO_ERROR(item.registerItem());
        QCOMPARE(item.status(), LoginItemStatus::enabled);
        const QHash<QString, QString> keys = entryKeys(m_entryPath);
        QCOMPARE(keys.value(u"Type"_s), u"Application"_s);
        QCOMPARE(keys.value(u"Name"_s), u"Brantolle"_s);
        QCOMPARE(execArguments(keys.value(u"Exec"_s)), QStringList {m_executablePath});

        VERIFY_NO_ERROR(item.unregisterItem());
        QCOMPARE(item.status(), LoginItemStatus::notRegistered);
        QVERIFY(!QFileInfo::exists(m_entryPath));
        VERIFY_NO_ERROR(item.unregisterItem());
    }

    void registeringEnablesAnEntryTheDesktopSwitchedOff()
    {
        writeFile(m_entryPath, "[Desktop Entry]\nExec=old\nX-GNOME-Autostart-enabled=false\n"_ba);
        LoginItem item(m_entryPath, m_executablePath);
        QCOMPARE(item.status(), LoginItemStatus::requiresApproval);

        VERIFY_NO_ERROR(item.registerItem());
        QCOMPARE(item.status(), LoginItemStatus::enabled);
        QCOMPARE(execArguments(entryKeys(m_entryPath).value(u"Exec"_s)), QStringList {m_executablePath});
    }

    void execQuotesThePath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("exec");

        // <dir> stands for the temporary folder, whose path needs no quoting.
        QTest::newRow("plain") << u"brantolle"_s << "<dir>/brantolle"_ba;
        QTest::newRow("non-ASCII") << u"Jürgen/brantolle"_s << "<dir>/Jürgen/brantolle"_ba;
        QTest::newRow("equals sign") << u"a=b"_s << "<dir>/a=b"_ba;
        QTest::newRow("percent sign") << u"100%"_s << "<dir>/100%%"_ba;
        QTest::newRow("space") << u"My Apps/brantolle"_s << R"("<dir>/My Apps/brantolle")"_ba;
        QTest::newRow("field code lookalike") << u"a %u"_s << R"("<dir>/a %%u")"_ba;
        QTest::newRow("single quote") << u"it's"_s << "\"<dir>/it's\""_ba;
        QTest::newRow("shell operators") << u"a;b&c|d>e<f"_s << R"("<dir>/a;b&c|d>e<f")"_ba;
        QTest::newRow("glob and comment") << u"a*b?c#d"_s << R"("<dir>/a*b?c#d")"_ba;
        QTest::newRow("tilde and parentheses") << u"~(x)"_s << "\"<dir>/~(x)\""_ba;
        QTest::newRow("dollar") << u"a$HOME"_s << R"("<dir>/a\\$HOME")"_ba;
        QTest::newRow("backticks") << u"a`id`"_s << R"("<dir>/a\\`id\\`")"_ba;
        QTest::newRow("double quote") << u"a\"b"_s << "\"<dir>/a\\\\\"b\""_ba;
        QTest::newRow("backslash") << u"a\\b"_s << R"("<dir>/a\\\\b")"_ba;
        QTest::newRow("newline") << u"a\nb"_s << R"("<dir>/a\nb")"_ba;
        QTest::newRow("tab") << u"a\tb"_s << R"("<dir>/a\tb")"_ba;
    }

    void execQuotesThePath()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, exec);
        const QString path = m_dir.filePath(name);
        writeExecutable(path);

        LoginItem item(m_entryPath, path);
        VERIFY_NO_ERROR(item.registerItem());

        const QString written = entryKeys(m_entryPath).value(u"Exec"_s);
        QCOMPARE(written, QString::fromUtf8(exec).replace(u"<dir>"_s, m_dir.path()));
        QCOMPARE(execArguments(written), QStringList {path});
        const auto command = DesktopEntryExec::parse(written);
        QVERIFY(command);
        QCOMPARE(command->program, path);
        QCOMPARE(command->arguments, QString());
        QCOMPARE(item.status(), LoginItemStatus::enabled);
    }

    // An update removes the version an older entry started; the entry then starts the launcher.
    void repairPointsAnEntryIntoARemovedVersionAtTheLauncher_data()
    {
        QTest::addColumn<QByteArray>("entry"); // <old> is the removed version's folder
        QTest::addColumn<QByteArray>("repaired"); // <new> is the launcher's Exec value; empty: unchanged
        QTest::addColumn<LoginItemStatus>("status");

        const QByteArray head = "[Desktop Entry]\nType=Application\nName=Brantolle\n"_ba;
        QTest::newRow("written by an older version")
            << head + "Exec=<old>/bin/brantolle\nX-GNOME-Autostart-enabled=true\n"
            << head + "Exec=<new>\nX-GNOME-Autostart-enabled=true\n"
            << LoginItemStatus::enabled;
        QTest::newRow("switched off by the desktop stays off")
            << head + "Exec=<old>/bin/brantolle\nHidden=true\n"
            << head + "Exec=<new>\nHidden=true\n"
            << LoginItemStatus::requiresApproval;
        QTest::newRow("the user's own keys stay")
            << "# mine\n[Desktop Entry]\nName[de]=Brantolle\nExec = <old>/bin/brantolle\nComment=x\n"
               "[Desktop Action Quit]\nExec=<old>/bin/brantolle --quit\n"_ba
            << "# mine\n[Desktop Entry]\nName[de]=Brantolle\nExec=<new>\nComment=x\n"
               "[Desktop Action Quit]\nExec=<old>/bin/brantolle --quit\n"_ba
            << LoginItemStatus::enabled;
        QTest::newRow("Windows line ends")
            << "[Desktop Entry]\r\nExec=<old>/bin/brantolle\r\nHidden=1\r\n"_ba
            << "[Desktop Entry]\r\nExec=<new>\r\nHidden=1\r\n"_ba << LoginItemStatus::requiresApproval;
        QTest::newRow("quoted path with arguments") << head + "Exec=\"<old>/bin/brantolle\" --verbose %%u\n"
                                                    << head + "Exec=<new> --verbose %%u\n"
                                                    << LoginItemStatus::enabled;
        QTest::newRow("another program") << head + "Exec=/usr/bin/brantolle\n"
                                         << QByteArray() << LoginItemStatus::enabled;
        QTest::newRow("a name found on the path") << head + "Exec=brantolle\n"
                                                  << QByteArray() << LoginItemStatus::enabled;
        QTest::newRow("a folder beside the removed one") << head + "Exec=<old>-beta/bin/brantolle\n"
                                                         << QByteArray() << LoginItemStatus::enabled;
        QTest::newRow("no Exec key") << head << QByteArray() << LoginItemStatus::enabled;
        QTest::newRow("Exec only in another group")
            << "[Desktop Entry]\nName=Brantolle\n[Other]\nExec=<old>/bin/brantolle\n"_ba << QByteArray()
            << LoginItemStatus::enabled;
        QTest::newRow("open quote") << head + "Exec=\"<old>/bin/brantolle\n"
                                    << QByteArray() << LoginItemStatus::enabled;
        QTest::newRow("no entry") << QByteArray() << QByteArray() << LoginItemStatus::notRegistered;
    }

    void repairPointsAnEntryIntoARemovedVersionAtTheLauncher()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, repaired);
        QFETCH(LoginItemStatus, status);

        const QString removed = m_dir.filePath(u"install/versions/0.1.0"_s);
        // A launcher whose path needs quoting, to show the repair writes it as registering does.
        const QString launcher = m_dir.filePath(u"My Apps/current/bin/brantolle"_s);
        writeExecutable(launcher);
        const auto fill = [&](QByteArray text) {
            return text.replace("<old>", QFile::encodeName(removed))
                .replace("<new>", DesktopEntryExec::value(launcher).toUtf8());
        };
        if (!entry.isNull())
            writeFile(m_entryPath, fill(entry));

        LoginItem item(m_entryPath, launcher);
        VERIFY_NO_ERROR(item.repairEntryInto({removed, m_dir.filePath(u"install/versions/.incoming-x"_s)}));

        QFile file(m_entryPath);
        if (entry.isNull()) {
            QVERIFY(!file.exists());
        } else {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), fill(repaired.isEmpty() ? entry : repaired));
        }
        QCOMPARE(item.status(), status);
    }

    void repairWithoutALauncherLeavesTheEntry()
    {
        const QString removed = m_dir.filePath(u"versions/0.1.0"_s);
        const QByteArray entry = "[Desktop Entry]\nExec=" + QFile::encodeName(removed) + "/bin/brantolle\n";
        writeFile(m_entryPath, entry);
        const QString launcher = m_dir.filePath(u"current/bin/brantolle"_s);

        const std::optional<QString> error = LoginItem(m_entryPath, launcher).repairEntryInto({removed});

        QVERIFY(error);
        QVERIFY2(error->contains(launcher), qPrintable(*error));
        QFile file(m_entryPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), entry);
    }

    void registerFailuresAreDescribed_data()
    {
        QTest::addColumn<QString>("blockedPath");
        QTest::addColumn<bool>("blockIsFolder");
        QTest::addColumn<bool>("readOnlyFolder");

        QTest::newRow("autostart folder is a file") << u"config/autostart"_s << false << false;
        QTest::newRow("entry is a folder") << u"config/autostart/brantolle.desktop/x"_s << true << false;
        QTest::newRow("read-only autostart folder") << u"config/autostart"_s << true << true;
    }

    void registerFailuresAreDescribed()
    {
        QFETCH(QString, blockedPath);
        QFETCH(bool, blockIsFolder);
        QFETCH(bool, readOnlyFolder);
        if (readOnlyFolder && geteuid() == 0)
            QSKIP("Folder permissions do not stop root");

        const QString blocked = m_dir.filePath(blockedPath);
        if (blockIsFolder)
            QVERIFY(QDir().mkpath(blocked));
        else
            writeFile(blocked, "in the way"_ba);
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(blocked, QFile::ReadOwner | QFile::ExeOwner));

        LoginItem item(m_entryPath, m_executablePath);
        const std::optional<QString> error = item.registerItem();
        if (readOnlyFolder)
            QFile::setPermissions(blocked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(error);
        QVERIFY2(error->contains(QFileInfo(m_entryPath).absolutePath()), qPrintable(*error));
        QCOMPARE(item.status(), LoginItemStatus::notRegistered);
    }

    // What is no entry of a sane size is no entry: read at once, never waited on, and replaced by the
    // next registration.
    void oddEntryIsNoEntry_data()
    {
        QTest::addColumn<QString>("oddity");
        QTest::newRow("a fifo") << u"fifo"_s;
        QTest::newRow("a link to a device") << u"device"_s;
        QTest::newRow("a file above 64 KiB") << u"oversized"_s;
    }

    void oddEntryIsNoEntry()
    {
        QFETCH(QString, oddity);
        QVERIFY(QDir().mkpath(QFileInfo(m_entryPath).path()));
        if (oddity == u"fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(m_entryPath).constData(), 0600), 0);
        } else if (oddity == u"device") {
            QVERIFY(QFile::link(u"/dev/zero"_s, m_entryPath));
        } else {
            writeFile(m_entryPath,
                "[Desktop Entry]\nType=Application\nExec=brantolle\n# "_ba + QByteArray(64 * 1024, 'x')
                    + '\n');
        }

        LoginItem item(m_entryPath, m_executablePath);
        QCOMPARE(item.status(), LoginItemStatus::notRegistered);
        VERIFY_NO_ERROR(item.registerItem());
        QCOMPARE(item.status(), LoginItemStatus::enabled);
        QVERIFY(QFileInfo(m_entryPath).isFile() && !QFileInfo(m_entryPath).isSymLink());
    }

    // A full disk never empties the entry: the old one stays whole and the failure is described.
    void fullDiskKeepsTheEntry()
    {
        const QString config = m_dir.filePath(u"config"_s);
        QVERIFY(QDir().mkpath(config));
        FullFileSystem disk(config);
        if (!disk.isReady())
            QSKIP(qPrintable(disk.problem()));
        VERIFY_NO_ERROR(LoginItem(m_entryPath, m_executablePath).registerItem());
        QFile written(m_entryPath);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray entry = written.readAll();
        const QString other = m_dir.filePath(u"bin/other"_s);
        writeExecutable(other);

        QVERIFY(disk.fill());
        const std::optional<QString> error = LoginItem(m_entryPath, other).registerItem();
        disk.release();

        QVERIFY(error);
        QVERIFY2(error->startsWith(
                     u"Couldn't write the autostart entry "_s + m_entryPath + u": writing failed: "_s),
            qPrintable(*error));
        QFile kept(m_entryPath);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), entry);
        QCOMPARE(QDir(QFileInfo(m_entryPath).path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList {u"brantolle.desktop"_s});
        QCOMPARE(LoginItem(m_entryPath, m_executablePath).status(), LoginItemStatus::enabled);
    }

    void registerRefusesWhatCannotBeStarted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("executable");

        QTest::newRow("missing program") << u"gone"_s << false;
        QTest::newRow("control character in the path") << u"a\u0001b"_s << true;
    }

    void registerRefusesWhatCannotBeStarted()
    {
        QFETCH(QString, name);
        QFETCH(bool, executable);
        const QString path = m_dir.filePath(name);
        if (executable)
            writeExecutable(path);

        const std::optional<QString> error = LoginItem(m_entryPath, path).registerItem();
        QVERIFY(error);
        QVERIFY2(error->contains(path), qPrintable(*error));
        QVERIFY(!QFileInfo::exists(m_entryPath));
    }

    void unregisterFailureIsDescribed()
    {
        QVERIFY(QDir().mkpath(m_entryPath + u"/content"_s));
        const std::optional<QString> error = LoginItem(m_entryPath, m_executablePath).unregisterItem();
        QVERIFY(error);
        QVERIFY2(error->contains(m_entryPath), qPrintable(*error));
    }

    void mainAppUsesTheUserAutostartFolder()
    {
        LoginItem& item = LoginItem::mainApp();
        QCOMPARE(item.status(), LoginItemStatus::notRegistered);
        VERIFY_NO_ERROR(item.registerItem());

        const QString entry = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + u"/autostart/brantolle.desktop"_s;
        QCOMPARE(execArguments(entryKeys(entry).value(u"Exec"_s)),
            QStringList {QCoreApplication::applicationFilePath()});
        VERIFY_NO_ERROR(item.unregisterItem());
        QVERIFY(!QFileInfo::exists(entry));
    }
};

QTEST_GUILESS_MAIN(LoginItemTest)
#include "tst_LoginItem.moc"
