#include "App/FrostPanel.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(FrostPanel::Backdrop)

namespace {

constexpr qreal panelCornerRadius = 28;

struct GlassSettings {
    qreal blur = 0.78;
    qreal tintHue = 0.58;
    qreal tint = 0.10;
    qreal grain = 0.22;
    bool borderless = false;
};

// Stands in for the panel's views: a dark bar across the top corners shows where the content is clipped.
class SampleContent : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), 36), QColor(20, 40, 70, 200));
        painter.setPen(QColor(30, 30, 30));
        painter.drawText(rect().adjusted(16, 48, -16, -16), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
            u"Fixtures\n\n🇦🇺 Australia 2 – 0 Turkey 🇹🇷\n🇧🇷 Brazil 1 – 1 Spain 🇪🇸"_s);
    }
};

std::unique_ptr<FrostPanel> makePanel(
    FrostPanel::Backdrop backdrop, const GlassSettings& glass, QSize size, QWidget* content = new QWidget)
{
    auto panel = std::make_unique<FrostPanel>(content, panelCornerRadius, backdrop);
    panel->applyGlass(glass.blur, glass.tintHue, glass.tint, glass.grain, glass.borderless);
    panel->setPanelGeometry(QRect(QPoint(40, 40), size));
    return panel;
}

// The glass alone, as the window shows it, without the window's shadow margin.
QImage renderedGlass(FrostPanel& panel)
{
    const int margin = panel.shadowMargin();
    return panel.grab().toImage().copy(panel.rect().adjusted(margin, margin, -margin, -margin));
}

QImage renderedWindow(FrostPanel& panel)
{
    return panel.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage testBackground(QSize size)
{
    QImage background(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&background);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(18, 92, 168));
    sky.setColorAt(0.5, QColor(220, 80, 60));
    sky.setColorAt(1, QColor(30, 150, 90));
    painter.fillRect(background.rect(), sky);
    painter.setPen(Qt::NoPen);
    for (int stripe = 0; stripe < size.width(); stripe += 48) {
        painter.setBrush(QColor(255, 255, 255, 60));
        painter.drawRect(stripe, 0, 16, size.height());
    }
    painter.setPen(QColor(10, 10, 10));
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    for (int row = 60; row < size.height(); row += 120)
        painter.drawText(20, row, u"Desktop behind the panel"_s);
    return background;
}

} // namespace

class FrostPanelTest : public QObject {
    Q_OBJECT

private slots:
    void applyGlassDerivesTheLayers_data()
    {
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<qreal>("tintHue");
        QTest::addColumn<qreal>("tint");
        QTest::addColumn<qreal>("grain");
        QTest::addColumn<bool>("borderless");
        QTest::addColumn<qreal>("frostAlpha");
        QTest::addColumn<qreal>("tintAlpha");
        QTest::addColumn<qreal>("grainAlpha");
        QTest::addColumn<bool>("feathered");

        QTest::newRow("weakest: frost 0.3, no tint, no grain")
            << 0.0 << 0.0 << 0.0 << 0.0 << false << 0.3 << 0.0 << 0.0 << false;
        QTest::newRow("strongest: frost 0.7, tint 0.6, grain 0.5")
            << 1.0 << 1.0 << 1.0 << 1.0 << false << 0.7 << 0.6 << 0.5 << false;
        QTest::newRow("defaults") << 0.78 << 0.58 << 0.10 << 0.22 << false << 0.612 << 0.06 << 0.11 << false;
        QTest::newRow("feathered") << 0.5 << 0.3 << 0.5 << 0.5 << true << 0.5 << 0.3 << 0.25 << true;
        QTest::newRow("used unclamped") << 1.5 << 0.58 << -0.5 << 2.0 << false << 0.9 << -0.3 << 1.0 << false;
    }

    void applyGlassDerivesTheLayers()
    {
        QFETCH(qreal, blur);
        QFETCH(qreal, tintHue);
        QFETCH(qreal, tint);
        QFETCH(qreal, grain);
        QFETCH(bool, borderless);
        QFETCH(qreal, frostAlpha);
        QFETCH(qreal, tintAlpha);
        QFETCH(qreal, grainAlpha);
        QFETCH(bool, feathered);

        FrostPanel panel(new QWidget, panelCornerRadius, FrostPanel::Backdrop::Translucent);
        panel.applyGlass(blur, tintHue, tint, grain, borderless);
        const FrostGlassLook& look = panel.glassLook();

        QCOMPARE(look.frostAlpha, frostAlpha);
        QCOMPARE(look.tintAlpha, tintAlpha);
        QCOMPARE(look.grainAlpha, grainAlpha);
        QCOMPARE(look.feathered, feathered);
        QCOMPARE(look.cornerRadius, feathered ? 0.0 : panelCornerRadius);
        QCOMPARE(look.borderWidth, feathered ? 0.0 : 1.0);
        QCOMPARE(look.shadow, !feathered);
        // The tint is the hue at saturation 0.65 and brightness 0.85, fully opaque.
        QVERIFY(qAbs(look.tintColor.hsvHueF() - qBound(0.0, tintHue, 1.0)) < 0.005 || tintHue >= 1.0);
        QVERIFY(qAbs(look.tintColor.hsvSaturationF() - 0.65) < 0.005);
        QVERIFY(qAbs(look.tintColor.valueF() - 0.85) < 0.005);
        QCOMPARE(look.tintColor.alphaF(), 1.0);
    }

    void borderlessOffRestoresTheBorderedLook()
    {
        FrostPanel panel(new QWidget, panelCornerRadius, FrostPanel::Backdrop::Translucent);
        panel.applyGlass(0.5, 0.5, 0.5, 0.5, false);
        QVERIFY(!panel.content()->mask().isEmpty());

        panel.applyGlass(0.5, 0.5, 0.5, 0.5, true);
        QVERIFY(panel.glassLook().feathered);
        QVERIFY(panel.content()->mask().isEmpty());

        panel.applyGlass(0.5, 0.5, 0.5, 0.5, false);
        const FrostGlassLook& look = panel.glassLook();
        QVERIFY(!look.feathered);
        QCOMPARE(look.cornerRadius, panelCornerRadius);
        QCOMPARE(look.borderWidth, 1.0);
        QVERIFY(look.shadow);
        QVERIFY(!panel.content()->mask().isEmpty());
        // The rounded clip leaves the corner pixel out and keeps the middle.
        QVERIFY(!panel.content()->mask().contains(QPoint(0, 0)));
        QVERIFY(panel.content()->mask().contains(QPoint(100, 100)));
    }

    void opaqueWindowTakesTheRoundedShape()
    {
        FrostPanel panel(new QWidget, panelCornerRadius, FrostPanel::Backdrop::Opaque);
        panel.applyGlass(0.5, 0.5, 0.5, 0.5, false);
        QVERIFY(!panel.mask().contains(QPoint(0, 0)));
        QVERIFY(panel.mask().contains(QPoint(194, 380)));
        QVERIFY(panel.mask().contains(QPoint(0, 380)));

        panel.applyGlass(0.5, 0.5, 0.5, 0.5, true);
        QVERIFY(panel.mask().isEmpty());
    }

    void panelGeometryLeavesRoomForTheShadow_data()
    {
        QTest::addColumn<FrostPanel::Backdrop>("backdrop");
        QTest::addColumn<int>("margin");

        QTest::newRow("blurred") << FrostPanel::Backdrop::Blurred << 12;
        QTest::newRow("translucent") << FrostPanel::Backdrop::Translucent << 12;
        QTest::newRow("opaque: nothing outside the glass") << FrostPanel::Backdrop::Opaque << 0;
    }

    void panelGeometryLeavesRoomForTheShadow()
    {
        QFETCH(FrostPanel::Backdrop, backdrop);
        QFETCH(int, margin);

        FrostPanel panel(new QWidget, panelCornerRadius, backdrop);
        QCOMPARE(panel.panelGeometry().size(), QSize(FrostPanel::defaultWidth, FrostPanel::defaultHeight));

        const QRect placed(1520, 12, 388, 1032);
        panel.setPanelGeometry(placed);

        QCOMPARE(panel.shadowMargin(), margin);
        QCOMPARE(panel.panelGeometry(), placed);
        QCOMPARE(panel.geometry(), placed.adjusted(-margin, -margin, margin, margin));
        QCOMPARE(panel.content()->geometry(), QRect(QPoint(margin, margin), placed.size()));
    }

    void paintsTheGlass_data()
    {
        QTest::addColumn<FrostPanel::Backdrop>("backdrop");
        QTest::addColumn<bool>("borderless");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("probe"); // in the glass; negative coordinates count from the far edge
        QTest::addColumn<int>("minAlpha");
        QTest::addColumn<int>("maxAlpha");

        const auto translucent = FrostPanel::Backdrop::Translucent;
        const QSize tall(388, 760);
        const QSize wide(600, 300);
        QTest::newRow("bordered: rounded corner is clear")
            << translucent << false << tall << QPoint(2, 2) << 0 << 0;
        QTest::newRow("bordered: middle is covered")
            << translucent << false << tall << QPoint(194, 380) << 230 << 255;
        QTest::newRow("bordered: straight edge is covered")
            << translucent << false << tall << QPoint(0, 380) << 230 << 255;
        QTest::newRow("feathered: corner is clear") << translucent << true << tall << QPoint(0, 0) << 0 << 8;
        QTest::newRow("feathered: edge has faded")
            << translucent << true << tall << QPoint(0, 380) << 0 << 60;
        QTest::newRow("feathered: far edge has faded")
            << translucent << true << tall << QPoint(-1, 380) << 0 << 60;
        QTest::newRow("feathered: full inside the band")
            << translucent << true << tall << QPoint(22, 380) << 215 << 255;
        QTest::newRow("feathered wide: edge has faded")
            << translucent << true << wide << QPoint(300, 0) << 0 << 60;
        QTest::newRow("feathered wide: full inside the band")
            << translucent << true << wide << QPoint(300, 22) << 215 << 255;
        QTest::newRow("opaque: middle is opaque")
            << FrostPanel::Backdrop::Opaque << false << tall << QPoint(194, 380) << 255 << 255;
        QTest::newRow("opaque feathered: edge stays opaque")
            << FrostPanel::Backdrop::Opaque << true << tall << QPoint(0, 380) << 255 << 255;
    }

    void paintsTheGlass()
    {
        QFETCH(FrostPanel::Backdrop, backdrop);
        QFETCH(bool, borderless);
        QFETCH(QSize, size);
        QFETCH(QPoint, probe);
        QFETCH(int, minAlpha);
        QFETCH(int, maxAlpha);

        GlassSettings glass;
        glass.borderless = borderless;
        const auto panel = makePanel(backdrop, glass, size);
        const QImage image = renderedGlass(*panel).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), size);

        const QPoint at(probe.x() < 0 ? size.width() + probe.x() : probe.x(),
            probe.y() < 0 ? size.height() + probe.y() : probe.y());
        const int alpha = qAlpha(image.pixel(at));
        QVERIFY2(alpha >= minAlpha && alpha <= maxAlpha,
            qPrintable(u"alpha %1 at %2,%3"_s.arg(alpha).arg(at.x()).arg(at.y())));
    }

    void bordersTheBorderedLook()
    {
        GlassSettings glass;
        glass.blur = 0;
        glass.tint = 0.6;
        glass.grain = 0;
        const auto panel = makePanel(FrostPanel::Backdrop::Translucent, glass, QSize(388, 760));
        const QImage image = renderedGlass(*panel).convertToFormat(QImage::Format_ARGB32);
        // The white border is lighter than the tinted glass just inside it.
        const QColor edge = image.pixelColor(194 + 0, 0);
        const QColor inside = image.pixelColor(194, 6);
        QVERIFY2(edge.lightnessF() > inside.lightnessF() + 0.02,
            qPrintable(u"%1 vs %2"_s.arg(edge.lightnessF()).arg(inside.lightnessF())));
    }

    void castsAShadowOnlyInTheBorderedLook_data()
    {
        QTest::addColumn<bool>("borderless");
        QTest::addColumn<bool>("shadow");

        QTest::newRow("bordered") << false << true;
        QTest::newRow("feathered") << true << false;
    }

    void castsAShadowOnlyInTheBorderedLook()
    {
        QFETCH(bool, borderless);
        QFETCH(bool, shadow);

        GlassSettings glass;
        glass.borderless = borderless;
        const auto panel = makePanel(FrostPanel::Backdrop::Translucent, glass, QSize(388, 760));
        const QImage window = renderedWindow(*panel);
        const int margin = panel->shadowMargin();
        // Just below the middle of the glass's bottom edge, in the window's margin.
        const int alpha = qAlpha(window.pixel(margin + 194, margin + 760 + 3));
        QCOMPARE(alpha > 10, shadow);
    }

    void clipsTheContentInTheBorderedLook_data()
    {
        QTest::addColumn<bool>("borderless");
        QTest::addColumn<int>("cornerAlpha");

        QTest::newRow("bordered: clipped to the rounded glass") << false << 0;
        QTest::newRow("feathered: unclipped") << true << 200;
    }

    void clipsTheContentInTheBorderedLook()
    {
        QFETCH(bool, borderless);
        QFETCH(int, cornerAlpha);

        GlassSettings glass;
        glass.borderless = borderless;
        const auto panel
            = makePanel(FrostPanel::Backdrop::Translucent, glass, QSize(300, 500), new SampleContent);
        const QImage image = renderedGlass(*panel).convertToFormat(QImage::Format_ARGB32);
        // The sample content's bar runs across both top corners.
        QCOMPARE(qAlpha(image.pixel(1, 1)), cornerAlpha);
        QCOMPARE(qAlpha(image.pixel(298, 1)), cornerAlpha);
    }

    void texturesAreMadeAsSpecified()
    {
        const QImage feather = FrostPanel::makeFeatherMask();
        QCOMPARE(feather.size(), QSize(FrostPanel::maskDim, FrostPanel::maskDim));
        const auto alphaAt = [&](int x, int y) { return qAlpha(feather.pixel(x, y)); };
        QCOMPARE(alphaAt(75, 75), 255);
        QCOMPARE(alphaAt(0, 0), 0);
        QVERIFY(alphaAt(0, 75) < 30);
        QVERIFY(alphaAt(7, 75) > 100 && alphaAt(7, 75) < 155);
        QVERIFY(alphaAt(FrostPanel::maskCap, 75) > 240);

        const QImage noise = FrostPanel::makeNoiseTile();
        QCOMPARE(noise.size(), QSize(FrostPanel::noiseTileSize, FrostPanel::noiseTileSize));
        QSet<int> greys;
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x) {
                const QRgb pixel = noise.pixel(x, y);
                QCOMPARE(qRed(pixel), qGreen(pixel));
                QCOMPARE(qGreen(pixel), qBlue(pixel));
                QCOMPARE(qAlpha(pixel), 255);
                greys.insert(qRed(pixel));
            }
        }
        QVERIFY(greys.size() > 100);
    }

    // Writes bin/../gallery/FrostPanel.png: the glass in its looks over a busy background, for people.
    void writesGallery()
    {
        struct Sample {
            QString caption;
            FrostPanel::Backdrop backdrop;
            GlassSettings glass;
        };
        const auto translucent = FrostPanel::Backdrop::Translucent;
        const QList<Sample> samples {
            {u"defaults"_s, translucent, {}},
            {u"frost 0.3"_s, translucent, {0.0, 0.58, 0.10, 0.22, false}},
            {u"frost 0.7"_s, translucent, {1.0, 0.58, 0.10, 0.22, false}},
            {u"tint 0.6 (hue 0.95)"_s, translucent, {0.78, 0.95, 1.0, 0.22, false}},
            {u"grain 0.5"_s, translucent, {0.78, 0.58, 0.10, 1.0, false}},
            {u"feathered"_s, translucent, {0.78, 0.58, 0.10, 0.22, true}},
            {u"blurred backdrop"_s, FrostPanel::Backdrop::Blurred, {}},
            {u"no compositor"_s, FrostPanel::Backdrop::Opaque, {}},
        };
        const QSize tile(300, 420);
        const int gap = 24;
        const int columns = 4;
        const int rows = int((samples.size() + columns - 1) / columns);
        const QSize canvasSize(columns * (tile.width() + gap) + gap, rows * (tile.height() + gap + 24) + gap);
        QImage canvas = testBackground(canvasSize);
        QPainter painter(&canvas);
        for (int index = 0; index < samples.size(); ++index) {
            const Sample& sample = samples.at(index);
            const auto panel = makePanel(sample.backdrop, sample.glass, tile, new SampleContent);
            const QPoint origin(gap + (index % columns) * (tile.width() + gap),
                gap + 24 + (index / columns) * (tile.height() + gap + 24));
            const int margin = panel->shadowMargin();
            painter.drawImage(origin - QPoint(margin, margin), renderedWindow(*panel));
            painter.setPen(Qt::white);
            painter.drawText(origin + QPoint(4, -8), sample.caption);
        }
        painter.end();

        const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(u"../gallery"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(u"FrostPanel.png"_s);
        QVERIFY(canvas.save(path));
        qInfo("%s", qPrintable(path));
    }
};

QTEST_MAIN(FrostPanelTest)
#include "tst_FrostPanel.moc"
