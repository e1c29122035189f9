#include "DesignSystem/Fonts.h"
#include "DesignSystem/Symbols.h"
#include "DesignSystem/TabularDigits.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TypographyTest : public QObject {
    Q_OBJECT

private slots:
    // Every symbol any screen names, so each finds its glyph in the table and in the font.
    void everySymbolHasAGlyph_data()
    {
        QTest::addColumn<QString>("name");
        const char* const names[] = {"calendar", "list.number", "flag.2.crossed.fill", "sportscourt.fill",
            "sportscourt", "star.fill", "star", "flag", "flag.checkered", "soccerball", "pin", "pin.fill",
            "chevron.left", "chevron.right", "magnifyingglass", "xmark.circle.fill", "person.3.fill",
            "checkmark.seal.fill", "mappin.and.ellipse", "globe.americas.fill", "map.fill", "drop.fill",
            "paintpalette.fill", "circle.grid.3x3.fill", "square.3.layers.3d", "bell.fill",
            "arrow.down.circle", "arrow.down.circle.fill", "power", "checkmark.circle.fill", "circle",
            "arrow.triangle.2.circlepath", "exclamationmark.triangle.fill", "arrow.clockwise",
            "gearshape.fill", "calendar.badge.exclamationmark"};
        for (const char* name : names)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everySymbolHasAGlyph()
    {
        QFETCH(QString, name);
        const QString glyph = Symbols::glyph(name);
        QCOMPARE(glyph.size(), 1);
        const QRawFont font = QRawFont::fromFont(Symbols::font(14));
        QCOMPARE(font.familyName(), u"Material Icons"_s);
        QVERIFY2(font.supportsCharacter(glyph.at(0)), qPrintable(name));
    }

    void tableHoldsNoStrayNames()
    {
        QCOMPARE(Symbols::names().size(), 36);
        QVERIFY(Symbols::glyph(u"").isEmpty());
        QVERIFY(Symbols::glyph(u"Star.fill").isEmpty());
        QVERIFY(Symbols::glyph(u"star.fill ").isEmpty());
    }

    // The filled and outlined states of a mark stay apart where the font has both.
    void statesDiffer()
    {
        QVERIFY(Symbols::glyph(u"star") != Symbols::glyph(u"star.fill"));
        QVERIFY(Symbols::glyph(u"circle") != Symbols::glyph(u"checkmark.circle.fill"));
    }

    void unknownSymbolDrawsNothing()
    {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Symbols::draw(painter, QRectF(0, 0, 40, 40), u"no.such.symbol", 20, Qt::black);
        painter.end();
        QImage known(40, 40, QImage::Format_ARGB32_Premultiplied);
        known.fill(Qt::transparent);
        QPainter knownPainter(&known);
        Symbols::draw(knownPainter, QRectF(0, 0, 40, 40), u"star.fill", 20, Qt::black);
        knownPainter.end();
        QCOMPARE(image.pixelColor(20, 20).alpha(), 0);
        QVERIFY(known != image);
    }

    void textFaces_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QFont>("font");
        QTest::newRow("text") << u"Inter"_s << Fonts::system(13, Fonts::Weight::semibold);
        QTest::newRow("emoji") << u"Noto Color Emoji"_s << Fonts::emoji(20);
    }

    void textFaces()
    {
        QFETCH(QString, family);
        QFETCH(QFont, font);
        QCOMPARE(QFontInfo(font).family(), family);
    }

    void sizesAndWeights()
    {
        const QFont font = Fonts::system(16.56, Fonts::Weight::semibold);
        QCOMPARE(font.pixelSize(), 17);
        QCOMPARE(font.weight(), QFont::DemiBold);
        QCOMPARE(Fonts::system(10, Fonts::Weight::bold).weight(), QFont::Bold);
        // Qt keeps letter spacing in 64ths of a pixel.
        QVERIFY(qAbs(Fonts::tracked(Fonts::system(11), 0.6).letterSpacing() - 0.6) <= 1.0 / 64);
    }

    void weights_data()
    {
        QTest::addColumn<Fonts::Weight>("weight");
        QTest::addColumn<QFont::Weight>("expected");
        QTest::newRow("regular") << Fonts::Weight::regular << QFont::Normal;
        QTest::newRow("medium") << Fonts::Weight::medium << QFont::Medium;
        QTest::newRow("semibold") << Fonts::Weight::semibold << QFont::DemiBold;
        QTest::newRow("bold") << Fonts::Weight::bold << QFont::Bold;
        QTest::newRow("heavy, of scores and kickoff times") << Fonts::Weight::heavy << QFont::ExtraBold;
    }

    void weights()
    {
        QFETCH(Fonts::Weight, weight);
        QFETCH(QFont::Weight, expected);
        QCOMPARE(Fonts::system(20, weight).weight(), expected);
    }

    void digitsTakeEqualCells_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("ones and zeros") << u"11"_s << u"00"_s;
        QTest::newRow("clock") << u"45'+1'"_s << u"90'+8'"_s;
        QTest::newRow("score") << u"1 – 1"_s << u"4 – 0"_s;
    }

    // Inter's figures are proportional; the layout must not let them shift.
    void digitsTakeEqualCells()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        const QFont font = Fonts::tracked(Fonts::system(10, Fonts::Weight::bold), 0.3);
        QCOMPARE(TabularDigits::width(font, a), TabularDigits::width(font, b));
    }

    void proportionalDigitsWouldShift()
    {
        const QFontMetricsF metrics(Fonts::system(10, Fonts::Weight::bold));
        QVERIFY(metrics.horizontalAdvance(u"11"_s) != metrics.horizontalAdvance(u"00"_s));
    }

    void lettersKeepTheirAdvance()
    {
        const QFont font = Fonts::system(12);
        QCOMPARE(TabularDigits::width(font, u"LIVE"), QFontMetricsF(font).horizontalAdvance(u"LIVE"_s));
        QCOMPARE(TabularDigits::width(font, u""), 0.0);
    }
};

QTEST_MAIN(TypographyTest)
#include "tst_Typography.moc"
