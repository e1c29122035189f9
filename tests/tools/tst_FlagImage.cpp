#include "sample-service/FlagImage.h"

#include <QImage>
#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The colours met walking along one edge, each run counted once.
QList<QRgb> runs(const QImage& image, bool acrossWidth)
{
    QList<QRgb> colours;
    const int length = acrossWidth ? image.width() : image.height();
    for (int step = 0; step < length; ++step) {
        const QRgb colour = acrossWidth ? image.pixel(step, 0) : image.pixel(0, step);
        if (colours.isEmpty() || colours.constLast() != colour)
            colours.append(colour);
    }
    return colours;
}

// Two or three equal bands running one way, neighbours never alike.
bool isBanded(const QImage& image)
{
    const QList<QRgb> across = runs(image, true);
    const QList<QRgb> down = runs(image, false);
    if (across.size() != 1 && down.size() != 1)
        return false;
    const bool vertical = down.size() == 1;
    const QList<QRgb> bands = vertical ? across : down;
    if (bands.size() != 2 && bands.size() != 3)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const auto band = vertical ? x * bands.size() / image.width() : y * bands.size() / image.height();
            if (image.pixel(x, y) != bands[band])
                return false;
        }
    }
    return true;
}

} // namespace

class FlagImageTest : public QObject {
    Q_OBJECT

private slots:
    void everyDesignIsADistinctBandedFlag()
    {
        QSet<QByteArray> seen;
        for (int design = 0; design < FlagImage::designCount(); ++design) {
            const QByteArray png = FlagImage::png(design);
            const QImage image = QImage::fromData(png, "PNG");
            QCOMPARE(image.size(), QSize(FlagImage::width, FlagImage::height));
            QVERIFY2(isBanded(image), qPrintable(QString::number(design)));
            QVERIFY2(!seen.contains(png), qPrintable(QString::number(design)));
            seen.insert(png);
        }
    }

    void codesSuggestAStableDesign_data()
    {
        QTest::addColumn<QString>("code");
        for (const char* code : {"mx", "za", "gb-eng", "gb-sct", ""})
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    void codesSuggestAStableDesign()
    {
        QFETCH(QString, code);
        const int design = FlagImage::designFor(code);
        QVERIFY(design >= 0 && design < FlagImage::designCount());
        QCOMPARE(FlagImage::designFor(code), design);
        QCOMPARE(FlagImage::png(design), FlagImage::png(design + FlagImage::designCount()));
    }
};

QTEST_GUILESS_MAIN(FlagImageTest)
#include "tst_FlagImage.moc"
