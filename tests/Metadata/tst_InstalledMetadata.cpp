/*
 * Checks an installed tree for agreement between its own files: the metainfo, the desktop entry,
 * the program, the icon, the screenshots and the bundle's version. initTestCase() runs first,
 * finds the tree through an environment variable and keeps the two parsed descriptions in the
 * class. The other tests compare these with each other and with the files they name. Qt Test runs
 * none of them if that step fails, so they use the fields without checking.
 */
#include "Platform/AppIdentifier.h"
#include "Platform/Bundle.h"
#include "Platform/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The size is the one the metainfo claims; the test holds it against the picture itself.
struct Screenshot {
    QUrl url;
    QSize size;
};

// What the checks need of a metainfo file.
struct Metainfo {
    QString id;
    QString name;
    QString summary;
    QString launchable;
    QUrl homepage;
    QList<Screenshot> screenshots;
    QStringList binaries;
    QStringList releases;
};

// Looks at start elements at any depth. A repeated id, name or summary replaces the earlier one,
// while images, binaries and releases are collected in file order. Gives nothing if the file can't
// be opened or isn't well-formed.
std::optional<Metainfo> readMetainfo(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Metainfo info;
    QXmlStreamReader xml(&file);
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        // Taken before readElementText() moves the reader on, because the image branch needs the
        // width and height after it has read the address.
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView type = attributes.value(u"type"_s);
        const QStringView element = xml.name();
        if (element == u"id")
            info.id = xml.readElementText();
        else if (element == u"name")
            info.name = xml.readElementText();
        else if (element == u"summary")
            info.summary = xml.readElementText();
        else if (element == u"launchable" && type == u"desktop-id")
            info.launchable = xml.readElementText();
        else if (element == u"url" && type == u"homepage")
            info.homepage = QUrl(xml.readElementText());
        else if (element == u"image")
            info.screenshots.append({QUrl(xml.readElementText()),
                QSize(attributes.value(u"width"_s).toInt(), attributes.value(u"height"_s).toInt())});
        else if (element == u"binary")
            info.binaries.append(xml.readElementText());
        else if (element == u"release")
            info.releases.append(attributes.value(u"version"_s).toString());
    }
    // The loop ends both at the end of the document and at a syntax error; this tells them apart,
    // so a half-read file is never returned.
    if (xml.hasError())
        return std::nullopt;
    return info;
}

} // namespace

class InstalledMetadataTest : public QObject {
    Q_OBJECT

private:
    QDir m_prefix;
    Metainfo m_metainfo;
    DesktopEntry m_entry;

private slots:
    void initTestCase()
    {
        const QString prefix = qEnvironmentVariable("BRANTOLLE_INSTALLED_PREFIX");
        // An unset variable gives an empty path, which is no folder, so the run fails here and
        // doesn't pass without checking anything.
        QVERIFY2(QFileInfo(prefix).isDir(), qPrintable(u"No installed tree at \"%1\""_s.arg(prefix)));
        m_prefix = QDir(prefix);
        const auto metainfo
            = readMetainfo(m_prefix.filePath(u"share/metainfo/%1.metainfo.xml"_s.arg(appIdentifier)));
        QVERIFY(metainfo);
        m_metainfo = *metainfo;
        const auto entry
            = DesktopEntry::read(m_prefix.filePath(u"share/applications/%1.desktop"_s.arg(appIdentifier)));
        QVERIFY(entry);
        m_entry = *entry;
    }

    void metainfoDescribesTheDesktopEntry()
    {
        QCOMPARE(m_metainfo.id, appIdentifier);
        QCOMPARE(m_metainfo.launchable, appIdentifier + u".desktop"_s);
        QCOMPARE(m_metainfo.name, m_entry.value(u"Name"_s));
        QCOMPARE(m_metainfo.summary, m_entry.value(u"Comment"_s));
    }

    void entryNamesInstalledFiles()
    {
        // Only the first word is the program; "brantolle %U" would give "brantolle".
        const QString executable = m_entry.value(u"Exec"_s).section(u' ', 0, 0);
        const QFileInfo program(m_prefix.filePath(u"bin/"_s + executable));
        QVERIFY2(program.isFile() && program.isExecutable(), qPrintable(program.filePath()));
        QCOMPARE(m_metainfo.binaries, QStringList {executable});
        const QString icon = m_entry.value(u"Icon"_s);
        // An empty name would turn the path below into ".svg", which hides the real cause.
        QVERIFY(!icon.isEmpty());
        QVERIFY(
            QFileInfo(m_prefix.filePath(u"share/icons/hicolor/scalable/apps/%1.svg"_s.arg(icon))).isFile());
    }

    void screenshotsAreTheShippedPictures()
    {
        // Without this an empty list would pass, as the loop would check nothing.
        QVERIFY(!m_metainfo.screenshots.isEmpty());
        // The expected folder is resolved against the home page, so its closing slash matters:
        // /app/ leads to /app/screenshots/, but /app to /screenshots/.
        for (const Screenshot& screenshot : std::as_const(m_metainfo.screenshots)) {
            // Published under the home page as they are installed in share/brantolle/screenshots/.
            QCOMPARE(screenshot.url.adjusted(QUrl::RemoveFilename),
                m_metainfo.homepage.resolved(QUrl(u"screenshots/"_s)));
            QImageReader picture(
                m_prefix.filePath(u"share/brantolle/screenshots/"_s + screenshot.url.fileName()));
            // A missing or unreadable picture has an empty format, so it fails here before its
            // size is compared.
            QCOMPARE(picture.format(), "png");
            QCOMPARE(picture.size(), screenshot.size);
        }
    }

    void releaseIsTheInstalledVersion()
    {
        const Bundle bundle(m_prefix.filePath(u"share/brantolle/Info.json"_s));
        const auto version = bundle.string(u"CFBundleShortVersionString"_s);
        QVERIFY(version);
        // The first release listed has to be the installed one. With no release, value(0) gives an
        // empty string and the comparison fails.
        QCOMPARE(m_metainfo.releases.value(0), *version);
    }
};

QTEST_GUILESS_MAIN(InstalledMetadataTest)
#include "tst_InstalledMetadata.moc"
