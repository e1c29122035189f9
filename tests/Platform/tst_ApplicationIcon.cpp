#include "Platform/ApplicationIcon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

class ApplicationIconTest : public QObject {
    Q_OBJECT

private slots:
    void forServices_data()
    {
        QTest::addColumn<QString>("installed"); // a file below the second icon folder; empty: none
        QTest::addColumn<bool>("shipped");
        QTest::addColumn<bool>("byName");

        QTest::newRow("installed as a scalable picture")
            << u"hicolor/scalable/apps/brantolle.svg"_s << true << true;
        QTest::newRow("installed at one size") << u"hicolor/48x48/apps/brantolle.png"_s << true << true;
        QTest::newRow("only in another theme") << u"Adwaita/scalable/apps/brantolle.svg"_s << true << false;
        QTest::newRow("another program's icon")
            << u"hicolor/scalable/apps/brantolle-beta.svg"_s << true << false;
        QTest::newRow("a folder of the icon's name")
            << u"hicolor/scalable/apps/brantolle.svg/"_s << true << false;
        QTest::newRow("not installed") << QString() << true << false;
        // Nothing better to give than the name.
        QTest::newRow("not installed, nothing shipped") << QString() << false << true;
    }

    void forServices()
    {
        QFETCH(QString, installed);
        QFETCH(bool, shipped);
        QFETCH(bool, byName);

        const QTemporaryDir dir;
        const QDir root(dir.path());
        const QStringList iconFolders {root.filePath(u"user/icons"_s), root.filePath(u"system/icons"_s)};
        if (installed.endsWith(u'/')) {
            QVERIFY(QDir(iconFolders.at(1)).mkpath(installed));
        } else if (!installed.isEmpty()) {
            const QString file = QDir(iconFolders.at(1)).filePath(installed);
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QFile icon(file);
            QVERIFY(icon.open(QIODevice::WriteOnly));
        }
        const QString bundled = root.filePath(u"bundle/share/icons/hicolor/scalable/apps/brantolle.svg"_s);
        QVERIFY(root.mkpath(u"bundle/bin"_s));
        if (shipped) {
            QVERIFY(QDir().mkpath(QFileInfo(bundled).path()));
            QFile file(bundled);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        const QString icon = ApplicationIcon::forServices(
            iconFolders, root.filePath(u"bundle/bin/../share/icons/hicolor/scalable/apps/brantolle.svg"_s));
        QCOMPARE(icon, byName ? u"brantolle"_s : QUrl::fromLocalFile(bundled).toString());
    }

    // The program run from the build tree finds the picture that an install would put in place.
    void currentFindsThePictureOfTheBuildTree()
    {
        const QTemporaryDir empty;
        qputenv("XDG_DATA_DIRS", QFile::encodeName(empty.path()));
        const QUrl icon(ApplicationIcon::current());
        QVERIFY2(icon.isLocalFile(), qPrintable(icon.toString()));
        QCOMPARE(icon.toLocalFile(),
            QDir::cleanPath(QCoreApplication::applicationDirPath()
                + u"/../share/icons/hicolor/scalable/apps/brantolle.svg"_s));
        QFile picture(icon.toLocalFile());
        QVERIFY(picture.open(QIODevice::ReadOnly));
        QVERIFY(picture.readAll().contains("<svg"));
    }
};

QTEST_GUILESS_MAIN(ApplicationIconTest)
#include "tst_ApplicationIcon.moc"
