#include "DesignSystem/Fonts.h"
#include "DesignSystem/Symbols.h"
#include "DesignSystem/TabularDigits.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The pixels a symbol inks, drawn in black on white at four pixels a point, in a frame twice its
// size; the box is in points.
struct Ink {
    int pixels = 0;
    QRectF box;
};

constexpr int pixelsPerPoint = 4;

Ink inkOf(const QString& name, qreal size)
{
    const int side = int(size * 2 * pixelsPerPoint);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    Symbols::draw(painter, QRectF(0, 0, size * 2, size * 2), name, size, Qt::black);
    painter.end();
    Ink ink;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++ink.pixels;
                ink.box |= QRectF(qreal(x) / pixelsPerPoint, qreal(y) / pixelsPerPoint, 1.0 / pixelsPerPoint,
                    1.0 / pixelsPerPoint);
            }
        }
    }
    return ink;
}

} // namespace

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

    // Where the font has only the filled glyph, the outlined state is drawn as that glyph's outline:
    // the same outer shape, hollow inside.
    void outlineWhereTheFontHasOnlyTheFill_data()
    {
        QTest::addColumn<QString>("outlined");
        QTest::addColumn<QString>("filled");
        QTest::addColumn<qreal>("size");
        QTest::newRow("pin on a match card") << u"pin"_s << u"pin.fill"_s << 11.0;
        QTest::newRow("pin, large") << u"pin"_s << u"pin.fill"_s << 30.0;
        QTest::newRow("missing match hint") << u"sportscourt"_s << u"sportscourt.fill"_s << 22.0;
    }

    void outlineWhereTheFontHasOnlyTheFill()
    {
        QFETCH(QString, outlined);
        QFETCH(QString, filled);
        QFETCH(qreal, size);
        const Ink outline = inkOf(outlined, size);
        const Ink fill = inkOf(filled, size);
        QVERIFY(fill.pixels > 0);
        QVERIFY2(outline.pixels < fill.pixels * 0.8,
            qPrintable(u"%1 of %2"_s.arg(outline.pixels).arg(fill.pixels)));
        QVERIFY(outline.pixels > fill.pixels * 0.25);
        QVERIFY(qAbs(outline.box.left() - fill.box.left()) <= 1);
        QVERIFY(qAbs(outline.box.right() - fill.box.right()) <= 1);
        QVERIFY(qAbs(outline.box.top() - fill.box.top()) <= 1);
        QVERIFY(qAbs(outline.box.bottom() - fill.box.bottom()) <= 1);
    }

    // The chevrons read as firmly as a chevron set in text of their size: about as tall as a capital.
    void chevronsAreAsTallAsTheirText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("size");
        QTest::newRow("back button") << u"chevron.left"_s << 14.0;
        QTest::newRow("venue row") << u"chevron.right"_s << 10.0;
    }

    void chevronsAreAsTallAsTheirText()
    {
        QFETCH(QString, name);
        QFETCH(qreal, size);
        const Ink ink = inkOf(name, size);
        const qreal capital = QFontMetricsF(Fonts::system(size, Fonts::Weight::semibold)).capHeight();
        QVERIFY2(ink.box.height() >= capital, qPrintable(u"%1 high"_s.arg(ink.box.height())));
        QVERIFY(ink.box.width() >= ink.box.height() / 2);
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
