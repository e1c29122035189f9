#include "Core/Support/FlagEmoji.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QString indicators(char32_t first, char32_t second)
{
    const char32_t scalars[] = {first, second};
    return QString::fromUcs4(scalars, 2);
}

} // namespace

class FlagEmojiTest : public QObject {
    Q_OBJECT

private slots:
    void flagEmoji_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("flag");

        QTest::newRow("lower case between spaces") << u" mx "_s << indicators(0x1F1F2, 0x1F1FD);
        QTest::newRow("upper case") << u"CA"_s << indicators(0x1F1E8, 0x1F1E6);
        QTest::newRow("line breaks and tabs trimmed") << u"\n\tgb\r\n"_s << indicators(0x1F1EC, 0x1F1E7);
        QTest::newRow("unknown country still made") << u"ZZ"_s << indicators(0x1F1FF, 0x1F1FF);
        QTest::newRow("first and last letters") << u"az"_s << indicators(0x1F1E6, 0x1F1FF);
        QTest::newRow("three letters") << u"USA"_s << QString();
        QTest::newRow("one letter") << u"U"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("only spaces") << u"   "_s << QString();
        QTest::newRow("letter and digit") << u"A1"_s << QString();
        QTest::newRow("accented capital and digit") << u"É1"_s << QString();
        QTest::newRow("accented capital and letter") << u"ÉS"_s << QString();
        QTest::newRow("a letter with a combining mark counts once")
            << u"E\u0301S"_s << indicators(0x1F1EA, 0x1F1F8);
        QTest::newRow("subdivision code") << u"GB-ENG"_s << QString();
        QTest::newRow("inner space") << u"m x"_s << QString();
        QTest::newRow("fullwidth letters") << u"ＭＸ"_s << QString();
        QTest::newRow("already a flag") << indicators(0x1F1F2, 0x1F1FD) << QString();
    }

    void flagEmoji()
    {
        QFETCH(QString, code);
        QFETCH(QString, flag);

        QCOMPARE(::flagEmoji(code), flag);
    }
};

QTEST_GUILESS_MAIN(FlagEmojiTest)
#include "tst_FlagEmoji.moc"
