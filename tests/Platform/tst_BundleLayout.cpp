#include "Platform/BundleLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

void writeExecutable(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

class BundleLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void launchPath_data()
    {
        QTest::addColumn<QString>("layout"); // how the install around versions/0.1.0/bin/brantolle looks
        QTest::addColumn<bool>("throughCurrent");

        QTest::newRow("current links the running version") << u"current -> versions/0.1.0"_s << true;
        // An update switched the link and the old version still runs: a new start goes to the new one.
        QTest::newRow("current links a newer version") << u"current -> versions/0.2.0"_s << true;
        QTest::newRow("no current link") << u"no link"_s << false;
        QTest::newRow("current is a folder") << u"current folder"_s << false;
        QTest::newRow("current links a version without the program")
            << u"current -> versions/empty"_s << false;
        QTest::newRow("not in a versions folder") << u"flat"_s << false;
    }

    void launchPath()
    {
        QFETCH(QString, layout);
        QFETCH(bool, throughCurrent);

        const QTemporaryDir dir;
        const QDir root(dir.path());
        QString executable = root.filePath(u"versions/0.1.0/bin/brantolle"_s);
        writeExecutable(executable);
        writeExecutable(root.filePath(u"versions/0.2.0/bin/brantolle"_s));
        QVERIFY(root.mkpath(u"versions/empty/bin"_s));
        if (layout.startsWith(u"current -> "_s)) {
            QVERIFY(QFile::link(layout.section(u' ', 2), root.filePath(u"current"_s)));
        } else if (layout == u"current folder") {
            writeExecutable(root.filePath(u"current/bin/brantolle"_s));
        } else if (layout == u"flat") {
            executable = root.filePath(u"bin/brantolle"_s);
            writeExecutable(executable);
            QVERIFY(QFile::link(u"versions/0.1.0"_s, root.filePath(u"current"_s)));
        }

        QCOMPARE(BundleLayout::launchPath(executable),
            throughCurrent ? root.filePath(u"current/bin/brantolle"_s) : executable);
    }
};

QTEST_GUILESS_MAIN(BundleLayoutTest)
#include "tst_BundleLayout.moc"
