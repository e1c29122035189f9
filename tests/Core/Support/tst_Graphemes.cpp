#include "Core/Support/Graphemes.h"

#include <QTest>

#include <initializer_list>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace {

QString scalars(std::initializer_list<char32_t> list)
{
    return QString::fromUcs4(std::data(list), qsizetype(list.size()));
}

} // namespace

class GraphemesTest : public QObject {
    Q_OBJECT

private slots:
    // Each text with its user-perceived characters, as counted and as cut one by one.
    void countAndPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("characters");

        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("plain letters") << u"Qatar"_s << QStringList {u"Q"_s, u"a"_s, u"t"_s, u"a"_s, u"r"_s};
        QTest::newRow("letters, digits, punctuation and spaces")
            << u"C'te d-1!"_s
            << QStringList {u"C"_s, u"'"_s, u"t"_s, u"e"_s, u" "_s, u"d"_s, u"-"_s, u"1"_s, u"!"_s};
        QTest::newRow("a control character") << u"a\tb"_s << QStringList {u"a"_s, u"\t"_s, u"b"_s};
        QTest::newRow("letter with a combining mark") << u"E\u0301S"_s << QStringList {u"E\u0301"_s, u"S"_s};
        QTest::newRow("precomposed letter") << u"Éa"_s << QStringList {u"É"_s, u"a"_s};
        const QString mexico = scalars({0x1F1F2, 0x1F1FD});
        const QString canada = scalars({0x1F1E8, 0x1F1E6});
        QTest::newRow("two flags") << mexico + canada << QStringList {mexico, canada};
        const QString family = scalars({0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467});
        QTest::newRow("joined emoji") << u"a"_s + family << QStringList {u"a"_s, family};
        QTest::newRow("carriage return and line feed")
            << u"a\r\nb"_s << QStringList {u"a"_s, u"\r\n"_s, u"b"_s};
        QTest::newRow("astral letter")
            << scalars({0x1D400, U'x'}) << QStringList {scalars({0x1D400}), u"x"_s};
        QTest::newRow("one letter") << u"A"_s << QStringList {u"A"_s};
        QTest::newRow("a combining mark alone") << u"\u0301"_s << QStringList {u"\u0301"_s};
        QTest::newRow("half of a pair alone")
            << QString(QChar(0xD83C)) << QStringList {QString(QChar(0xD83C))};
    }

    void countAndPrefix()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, characters);

        QCOMPARE(graphemeCount(text), characters.size());
        QString expected;
        QCOMPARE(graphemePrefix(text, 0), expected);
        for (qsizetype length = 1; length <= characters.size(); ++length) {
            expected += characters.at(length - 1);
            QCOMPARE(graphemePrefix(text, length), expected);
        }
        // Asking for more than there is gives the whole text.
        QCOMPARE(graphemePrefix(text, characters.size() + 2), text);
    }
};

QTEST_GUILESS_MAIN(GraphemesTest)
#include "tst_Graphemes.moc"
