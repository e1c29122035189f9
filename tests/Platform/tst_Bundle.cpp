#include "Platform/Bundle.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class BundleTest : public QObject {
    Q_OBJECT

private slots:
    void readsStringKeys_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("value");

        QTest::newRow("text") << R"({"WC_API_BASE_URL": "http://127.0.0.1:8765"})"_ba << true
                              << u"http://127.0.0.1:8765"_s;
        QTest::newRow("empty text stays") << R"({"WC_API_BASE_URL": ""})"_ba << true << QString();
        QTest::newRow("number is not text") << R"({"WC_API_BASE_URL": 5})"_ba << false << QString();
        QTest::newRow("null") << R"({"WC_API_BASE_URL": null})"_ba << false << QString();
        QTest::newRow("missing key") << R"({"Other": "x"})"_ba << false << QString();
        QTest::newRow("damaged file") << R"({"WC_API_BASE_URL": )"_ba << false << QString();
        QTest::newRow("array body") << R"(["WC_API_BASE_URL"])"_ba << false << QString();
    }

    void readsStringKeys()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        QFETCH(QString, value);

        QTemporaryDir dir;
        QFile file(dir.filePath(u"Info.json"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        const auto read = Bundle(file.fileName()).string(u"WC_API_BASE_URL"_s);
        QCOMPARE(read.has_value(), present);
        if (present)
            QCOMPARE(*read, value);
    }

    void missingFileReadsAsEmpty()
    {
        QTemporaryDir dir;
        QVERIFY(!Bundle(dir.filePath(u"absent.json"_s)).string(u"CFBundleShortVersionString"_s));
    }

    void mainBundleHonoursOverride()
    {
        qputenv("BRANTOLLE_INFO_FILE", "/elsewhere/Info.json");
        QCOMPARE(Bundle::mainInfoFilePath(), u"/elsewhere/Info.json"_s);
        qunsetenv("BRANTOLLE_INFO_FILE");
        QVERIFY(Bundle::mainInfoFilePath().endsWith(u"/../share/brantolle/Info.json"_s));
    }
};

QTEST_GUILESS_MAIN(BundleTest)
#include "tst_Bundle.moc"
