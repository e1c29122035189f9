#include "Core/Support/WholeNumber.h"

#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

class WholeNumberTest : public QObject {
    Q_OBJECT

private slots:
    void parseWholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("number");

        const auto none = std::optional<qint64>();
        QTest::newRow("digits") << u"12"_s << std::optional<qint64>(12);
        QTest::newRow("zero") << u"0"_s << std::optional<qint64>(0);
        QTest::newRow("leading zeros") << u"007"_s << std::optional<qint64>(7);
        QTest::newRow("plus") << u"+3"_s << std::optional<qint64>(3);
        QTest::newRow("minus") << u"-3"_s << std::optional<qint64>(-3);
        QTest::newRow("minus zero") << u"-0"_s << std::optional<qint64>(0);
        QTest::newRow("largest") << u"9223372036854775807"_s
                                 << std::optional<qint64>(std::numeric_limits<qint64>::max());
        QTest::newRow("smallest") << u"-9223372036854775808"_s
                                  << std::optional<qint64>(std::numeric_limits<qint64>::min());
        QTest::newRow("one past largest") << u"9223372036854775808"_s << none;
        QTest::newRow("one past smallest") << u"-9223372036854775809"_s << none;
        QTest::newRow("far too long") << u"123456789012345678901234567890"_s << none;
        QTest::newRow("empty") << QString() << none;
        QTest::newRow("sign alone") << u"+"_s << none;
        QTest::newRow("two signs") << u"+-1"_s << none;
        QTest::newRow("leading space") << u" 1"_s << none;
        QTest::newRow("trailing space") << u"1 "_s << none;
        QTest::newRow("separator") << u"83,000"_s << none;
        QTest::newRow("fraction") << u"2.0"_s << none;
        QTest::newRow("letters") << u"12a"_s << none;
        QTest::newRow("hexadecimal") << u"0x1F"_s << none;
        QTest::newRow("Arabic-Indic digits") << u"١٢"_s << none;
    }

    void parseWholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, number);

        QCOMPARE(::parseWholeNumber(text), number);
    }
};

QTEST_GUILESS_MAIN(WholeNumberTest)
#include "tst_WholeNumber.moc"
