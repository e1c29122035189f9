#include "Platform/SelfUpdate/UpdateVersion.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class UpdateVersionTest : public QObject {
    Q_OBJECT

private slots:
    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");

        QTest::newRow("three parts") << u"0.1.0"_s << true;
        QTest::newRow("one part") << u"7"_s << true;
        QTest::newRow("leading zeros") << u"01.002"_s << true;
        QTest::newRow("eighteen digits") << u"999999999999999999"_s << true;
        QTest::newRow("nineteen digits") << u"1000000000000000000"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("empty part") << u"1..2"_s << false;
        QTest::newRow("trailing dot") << u"1.2."_s << false;
        QTest::newRow("letters") << u"1.2b3"_s << false;
        QTest::newRow("sign") << u"-1.2"_s << false;
        QTest::newRow("spaces") << u" 1.2"_s << false;
        QTest::newRow("other script digits") << u"\u0661.\u0662"_s << false;
        QTest::newRow("dot dot as folder") << u".."_s << false;
    }

    void parses()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto version = UpdateVersion::parse(text);
        QCOMPARE(version.has_value(), valid);
        if (valid)
            QCOMPARE(version->text(), text);
    }

    void compares_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");

        QTest::newRow("numeric, not textual") << u"1.10"_s << u"1.9"_s << 1;
        QTest::newRow("missing parts are zero") << u"1.2"_s << u"1.2.0"_s << 0;
        QTest::newRow("longer is newer") << u"1.2.0.1"_s << u"1.2"_s << 1;
        QTest::newRow("leading zeros") << u"01.02"_s << u"1.2"_s << 0;
        QTest::newRow("older major") << u"0.99.99"_s << u"1.0"_s << -1;
        QTest::newRow("equal") << u"2.0.1"_s << u"2.0.1"_s << 0;
        QTest::newRow("zero and nothing") << u"0"_s << u"0.0.0"_s << 0;
        QTest::newRow("large parts") << u"1.999999999999999999"_s << u"1.999999999999999998"_s << 1;
    }

    void compares()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        const auto left = UpdateVersion::parse(a);
        const auto right = UpdateVersion::parse(b);
        QVERIFY(left && right);
        const auto result = *left <=> *right;
        QCOMPARE(result < 0 ? -1 : (result > 0 ? 1 : 0), order);
        QCOMPARE(*left == *right, order == 0);
        const auto reverse = *right <=> *left;
        QCOMPARE(reverse < 0 ? -1 : (reverse > 0 ? 1 : 0), -order);
    }
};

QTEST_GUILESS_MAIN(UpdateVersionTest)
#include "tst_UpdateVersion.moc"
