/*
 * Builds small tar archives with UpdateTestArchive, hands them to UpdateArchive::extract() and
 * checks the returned error together with what ended up on disk. Functions ending in _data() fill
 * tables, and Qt Test runs the matching function once per row, passing values through QFETCH. Each
 * run works in its own QTemporaryDir, so runs share no state and the files vanish when the run
 * ends. extract() returns something that tests false on success and otherwise carries a
 * description, which the tests match by fragments rather than in full.
 */
#include "Platform/SelfUpdate/UpdateArchive.h"

#include "UpdateTestArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using Entry = UpdateTestArchive::Entry;
using Type = UpdateTestArchive::Entry::Type;
using Compression = UpdateTestArchive::Compression;

// extracts_data() uses both types as table columns, and Qt Test stores column values by metatype.
Q_DECLARE_METATYPE(QList<UpdateTestArchive::Entry>)
Q_DECLARE_METATYPE(UpdateTestArchive::Compression)

namespace {

// The braces fill Entry by position: path, type, content, link target, mode. A regular file leaves
// the link target empty.
Entry file(const QByteArray& path, const QByteArray& content = "data", int mode = 0644)
{
    return {path, Type::file, content, {}, mode};
}

Entry symlinkEntry(const QByteArray& path, const QByteArray& target)
{
    return {path, Type::symlink, {}, target, 0777};
}

// Every name below `folder`, so a test sees anything written where it should not be.
QStringList namesBelow(const QString& folder)
{
    QStringList names;
    // QDir::System is what makes dangling links show up, such as "lnk" pointing at a "bin" that
    // was never made. FollowSymlinks is left out, so a link like "here" to "." is listed once and
    // not walked into endlessly.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    // Directory order is not defined, so the names are sorted; expected lists in the tables must
    // be sorted too.
    names.sort();
    return names;
}

int modeOf(const QString& path)
{
    // lstat() reports on a link itself, not its target. The struct starts zeroed, so a missing
    // path yields mode 0, which matches no expected value. The 07777 mask keeps the setuid, setgid
    // and sticky bits, so a surviving setuid bit reads as 04755 and not 0755.
    struct stat info { };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return int(info.st_mode & 07777);
}

} // namespace

class UpdateArchiveTest : public QObject {
    Q_OBJECT

private slots:
    void extracts_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<Compression>("compression");
        QTest::addColumn<QString>("refusal"); // empty: unpacked
        // The complete listing afterwards, for refused archives as well: entries accepted before
        // the bad one stay on disk.
        QTest::addColumn<QStringList>("unpacked");

        // The archive holds only the two files, so "bin" and "share" appear because missing parent
        // folders are created.
        const QStringList bundle {u"bin"_s, u"bin/brantolle"_s, u"share"_s, u"share/Info.json"_s};
        const QList<Entry> bundleEntries {file("bin/brantolle", "#!", 0755), file("share/Info.json", "{}")};
        QTest::newRow("xz") << bundleEntries << Compression::xz << QString() << bundle;
        QTest::newRow("gzip") << bundleEntries << Compression::gzip << QString() << bundle;
        QTest::newRow("plain tar") << bundleEntries << Compression::none << QString() << bundle;
        // The "./" entry stands for the destination itself and must add no name of its own.
        QTest::newRow("dot prefix and top folder") << QList<Entry> {{"./", Type::folder, {}, {}, 0755},
            file("./bin/brantolle"), file("./share/Info.json")}
                                                   << Compression::xz << QString() << bundle;
        QTest::newRow("links that stay inside")
            << QList<Entry> {file("bin/brantolle"), symlinkEntry("lib", "bin"),
                   symlinkEntry("share/tool", "../bin/brantolle"), symlinkEntry("here", ".")}
            << Compression::xz << QString()
            << QStringList {u"bin"_s, u"bin/brantolle"_s, u"here"_s, u"lib"_s, u"share"_s, u"share/tool"_s};

        QTest::newRow("absolute name") << QList<Entry> {file("/tmp/brantolle-escaped")} << Compression::xz
                                       << u"a name outside its folder"_s << QStringList {};
        QTest::newRow("dot dot") << QList<Entry> {file("../escaped")} << Compression::xz
                                 << u"a name outside its folder"_s << QStringList {};
        // Depth goes bin 1, first ".." 0, second ".." -1, so the name leaves the folder. The empty
        // list also shows that "bin" is not created before the refusal.
        QTest::newRow("dot dot inside") << QList<Entry> {file("bin/../../escaped")} << Compression::xz
                                        << u"a name outside its folder"_s << QStringList {};
        QTest::newRow("link climbing out")
            << QList<Entry> {symlinkEntry("escape", "../outside")} << Compression::xz
            << u"a link that leaves its folder"_s << QStringList {};
        QTest::newRow("absolute link") << QList<Entry> {symlinkEntry("etc", "/etc")} << Compression::xz
                                       << u"a link that leaves its folder"_s << QStringList {};
        // From bin, the first ".." reaches the destination and the second leaves it. "bin" remains
        // because the link's parent is made before its target is refused.
        QTest::newRow("link climbing out of a subfolder")
            << QList<Entry> {symlinkEntry("bin/up", "../../outside")} << Compression::xz
            << u"a link that leaves its folder"_s << QStringList {u"bin"_s};
        // "s" is ".", so s/s/.. climbs physically above the folder even though it looks inside.
        QTest::newRow("link through links")
            << QList<Entry> {symlinkEntry("s", "."), symlinkEntry("l", "s/s/../..")} << Compression::xz
            << u"a link that leaves its folder"_s << QStringList {u"s"_s};
        // x climbs to the top, so x/.. is above it, though counting components alone says a/b/..
        QTest::newRow("climb after a link in a subfolder")
            << QList<Entry> {symlinkEntry("a/b/x", "../.."), symlinkEntry("a/b/l", "x/..")} << Compression::xz
            << u"a link that leaves its folder"_s << QStringList {u"a"_s, u"a/b"_s, u"a/b/x"_s};
        // "lnk" itself is acceptable since its target lies inside. Writing through it is refused
        // even so, and no "bin" appears.
        QTest::newRow("entry written through a link")
            << QList<Entry> {symlinkEntry("lnk", "bin"), file("lnk/evil")} << Compression::xz
            << u"an entry inside a link or a file"_s << QStringList {u"lnk"_s};
        QTest::newRow("entry below a file")
            << QList<Entry> {file("bin"), file("bin/evil")} << Compression::xz
            << u"an entry inside a link or a file"_s << QStringList {u"bin"_s};
        // Refused although its target "a" lies inside the folder and was already unpacked.
        QTest::newRow("hard link") << QList<Entry> {file("a"), {"b", Type::hardlink, {}, "a", 0644}}
                                   << Compression::xz << u"a hard link"_s << QStringList {u"a"_s};
        QTest::newRow("fifo") << QList<Entry> {{"pipe", Type::fifo, {}, {}, 0644}} << Compression::xz
                              << u"a device, pipe or socket"_s << QStringList {};
        QTest::newRow("device") << QList<Entry> {{"null", Type::device, {}, {}, 0666}} << Compression::xz
                                << u"a device, pipe or socket"_s << QStringList {};
        QTest::newRow("file given twice")
            << QList<Entry> {file("a", "one"), file("a", "two")} << Compression::xz << u"a name given twice"_s
            << QStringList {u"a"_s};
        QTest::newRow("link over a file")
            << QList<Entry> {file("a"), symlinkEntry("a", "b")} << Compression::xz << u"a name given twice"_s
            << QStringList {u"a"_s};
        // A folder entry may not take over an existing link, even though a link could resolve to a
        // folder.
        QTest::newRow("folder over a link")
            << QList<Entry> {symlinkEntry("a", "b"), {"a", Type::folder, {}, {}, 0755}} << Compression::xz
            << u"a name given twice"_s << QStringList {u"a"_s};
    }

    void extracts()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(Compression, compression);
        QFETCH(QString, refusal);
        QFETCH(QStringList, unpacked);

        QTemporaryDir scratch;
        const QString archive = scratch.filePath(u"update.tar"_s);
        // The destination sits beside the archive, so an entry such as "../escaped" would land in
        // scratch, where the last listing would catch it.
        const QString destination = scratch.filePath(u"incoming"_s);
        QVERIFY(UpdateTestArchive::write(archive, entries, compression));
        QVERIFY(QDir().mkdir(destination));

        const auto error = UpdateArchive::extract(archive, destination, {});
        if (refusal.isEmpty())
            QVERIFY2(!error, qPrintable(error ? error->description : QString()));
        else
            QVERIFY2(error && error->description.contains(refusal),
                qPrintable(error ? error->description : u"none"_s));
        // Runs for refused rows too, so it also pins down what a refusal leaves behind.
        QCOMPARE(namesBelow(destination), unpacked);
        // Nothing appeared beside the folder, nor at the absolute name.
        QCOMPARE(namesBelow(scratch.path()).filter(QRegularExpression(u"^(?!incoming)"_s)),
            QStringList {u"update.tar"_s});
        QVERIFY(!QFile::exists(u"/tmp/brantolle-escaped"_s));
    }

    // The archived mode only chooses between two results: 0755 for the executable rows and 0644
    // for the others. Thus 0600 widens to 0644, while 04755 loses setuid and 0777 loses write
    // access for group and others.
    void keepsOnlyTheExecutableBit_data()
    {
        QTest::addColumn<int>("archived");
        QTest::addColumn<int>("unpacked");

        QTest::newRow("plain") << 0644 << 0644;
        QTest::newRow("private") << 0600 << 0644;
        QTest::newRow("executable") << 0700 << 0755;
        QTest::newRow("setuid") << 04755 << 0755;
        QTest::newRow("world writable") << 0777 << 0755;
    }

    void keepsOnlyTheExecutableBit()
    {
        QFETCH(int, archived);
        QFETCH(int, unpacked);

        QTemporaryDir scratch;
        const QString archive = scratch.filePath(u"update.tar.xz"_s);
        QVERIFY(UpdateTestArchive::write(archive, {file("bin/tool", "x", archived)}));
        QVERIFY(!UpdateArchive::extract(archive, scratch.path(), {}));
        QCOMPARE(modeOf(scratch.filePath(u"bin/tool"_s)), unpacked);
        // "bin" has no entry of its own, so this is the mode given to a parent folder created on
        // the way.
        QCOMPARE(modeOf(scratch.filePath(u"bin"_s)), 0755);
    }

    void contentAndProgress()
    {
        QTemporaryDir scratch;
        const QString archive = scratch.filePath(u"update.tar.xz"_s);
        QByteArray big(2 * 1024 * 1024, Qt::Uninitialized);
        // Qt::Uninitialized leaves the bytes undefined, so every one is set here. Index 1 gives
        // 7919 >> 3 = 989, whose low byte is 221; the pattern repeats every 2048 bytes.
        for (qsizetype i = 0; i < big.size(); ++i)
            big[i] = char((i * 7919) >> 3);
        QVERIFY(UpdateTestArchive::write(archive, {file("big.bin", big), file("small", "tiny")}));
        const QString destination = scratch.filePath(u"incoming"_s);
        QVERIFY(QDir().mkdir(destination));

        QList<double> progress;
        // The first callback receives progress and the second, left empty here, is the one asked
        // whether to stop. The lambda holds a reference to the list, which outlives the call.
        QVERIFY(!UpdateArchive::extract(archive, destination, {[&](double f) { progress << f; }, {}}));
        QFile unpacked(destination + u"/big.bin"_s);
        QVERIFY(unpacked.open(QIODevice::ReadOnly));
        QCOMPARE(unpacked.readAll(), big);
        // More than one report is required, so a single jump to the end fails. This check must
        // come before last() and first(), which need a non-empty list. Sorted order, a first value
        // of at least 0 and a last value of 1.0 together keep every report between 0 and 1.
        QVERIFY(progress.size() > 1);
        QCOMPARE(progress.last(), 1.0);
        QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
        QVERIFY(progress.first() >= 0);
    }

    void stopsWhenAsked()
    {
        QTemporaryDir scratch;
        const QString archive = scratch.filePath(u"update.tar.xz"_s);
        QVERIFY(UpdateTestArchive::write(archive, {file("a"), file("b")}));
        // The callback says stop from the first time it is asked. Only the error is checked, not
        // which files were already written.
        const auto error = UpdateArchive::extract(archive, scratch.path(), {{}, [] { return true; }});
        QVERIFY(error);
        QVERIFY(error->description.contains(u"cancelled"_s));
    }

    void damagedArchive_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not an archive") << QByteArray(4096, 'x');
        // Zero bytes must count as unreadable, not as an archive without entries.
        QTest::newRow("empty file") << QByteArray();
    }

    void damagedArchive()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir scratch;
        QFile archive(scratch.filePath(u"update.tar.xz"_s));
        QVERIFY(archive.open(QIODevice::WriteOnly));
        archive.write(content);
        // Closing flushes QFile's buffer; without it extract() could read a file that is still
        // short.
        archive.close();
        const QString destination = scratch.filePath(u"incoming"_s);
        QVERIFY(QDir().mkdir(destination));
        const auto error = UpdateArchive::extract(archive.fileName(), destination, {});
        QVERIFY(error);
        QVERIFY2(error->description.startsWith(u"The update archive can't be read"_s),
            qPrintable(error->description));
        // Unlike a refused entry, unreadable input leaves the destination empty.
        QCOMPARE(namesBelow(destination), QStringList {});
    }

    void truncatedArchive()
    {
        QTemporaryDir scratch;
        const QString archive = scratch.filePath(u"update.tar.xz"_s);
        QVERIFY(UpdateTestArchive::write(archive, {file("a", QByteArray(200'000, 'a')), file("b")}));
        // From here on this variable hides the file() helper, so the entries have to be built
        // above it.
        QFile file(archive);
        // Half the archive is cut off, so reading starts normally and then runs out of data. Any
        // error will do here, and files already written are not examined.
        QVERIFY(file.resize(file.size() / 2));
        const auto error = UpdateArchive::extract(archive, scratch.path(), {});
        QVERIFY(error);
    }
};

// Runs on QCoreApplication, so no display is needed. The .moc include below supplies the
// meta-object code for a Q_OBJECT class defined in a .cpp file, and has to follow the class.
QTEST_GUILESS_MAIN(UpdateArchiveTest)
#include "tst_UpdateArchive.moc"
