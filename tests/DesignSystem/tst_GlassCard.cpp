#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/GlassCard.h"
#include "DesignSystem/IconTile.h"
#include "DesignSystem/SectionCaption.h"
#include "DesignSystem/ViewEnvironment.h"

#include "PaintCounter.h"

#include <QFontMetricsF>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The colour the card leaves over a known backdrop at a point, to see its fill.
QColor renderedAt(QWidget& view, QPoint point)
{
    QWidget backdrop;
    backdrop.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    backdrop.setPalette(palette);
    backdrop.resize(view.size() + QSize(80, 80));
    view.setParent(&backdrop);
    view.move(40, 40);
    view.show();
    const QImage image = backdrop.grab().toImage();
    view.setParent(nullptr);
    return image.pixelColor(point + QPoint(40, 40));
}

} // namespace

class GlassCardTest : public QObject {
    Q_OBJECT

private slots:
    void fill_data()
    {
        QTest::addColumn<double>("surface");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<double>("expected");

        QTest::newRow("default surface, 0.4") << 0.62 << 0.4 << false << 0.4356;
        QTest::newRow("default surface, 0.52") << 0.62 << 0.52 << false << 0.56628;
        QTest::newRow("default surface, 0.5") << 0.62 << 0.5 << false << 0.5445;
        QTest::newRow("highlighted 0.74 reaches its cap") << 0.62 << 0.74 << true << 0.97;
        QTest::newRow("highlighted below the cap") << 0.62 << 0.4 << true << 0.6356;
        QTest::newRow("surface 0") << 0.0 << 0.5 << false << 0.25;
        QTest::newRow("surface 1") << 1.0 << 0.5 << false << 0.725;
        QTest::newRow("opaque card caps at 0.96") << 1.0 << 1.0 << false << 0.96;
        QTest::newRow("opaque highlighted caps at 0.97") << 1.0 << 1.0 << true << 0.97;
    }

    void fill()
    {
        QFETCH(double, surface);
        QFETCH(double, opacity);
        QFETCH(bool, highlighted);
        QFETCH(double, expected);
        QVERIFY2(qAbs(GlassCard::fill(surface, opacity, highlighted) - expected) < 1e-9,
            qPrintable(QString::number(GlassCard::fill(surface, opacity, highlighted), 'g', 10)));
    }

    void cardReadsItsEnvironment()
    {
        QWidget root;
        auto* view = new QWidget(&root);
        auto* card = GlassCard::apply(view, 22, 14, 0.5);
        // Outside the panel's environment: the default surface.
        QVERIFY(qAbs(card->currentFill() - 0.5445) < 1e-9);
        ViewEnvironment::setGlassSurface(&root, 0.0);
        QVERIFY(qAbs(card->currentFill() - 0.25) < 1e-9);
        card->setHighlighted(true);
        QVERIFY(qAbs(card->currentFill() - 0.45) < 1e-9);
        QCOMPARE(view->contentsMargins(), QMargins(14, 14, 14, 14));
    }

    // The white fill over black shows the fill opacity as the grey level, away from the border.
    void cardPaintsItsFill_data()
    {
        QTest::addColumn<double>("surface");
        QTest::addColumn<double>("expected");
        QTest::newRow("surface 0") << 0.0 << 0.25;
        QTest::newRow("surface 1") << 1.0 << 0.725;
    }

    void cardPaintsItsFill()
    {
        QFETCH(double, surface);
        QFETCH(double, expected);
        QWidget view;
        view.resize(120, 80);
        GlassCard::apply(&view, 22, 14, 0.5);
        ViewEnvironment::setGlassSurface(&view, surface);
        const QColor centre = renderedAt(view, QPoint(60, 40));
        QVERIFY2(qAbs(centre.redF() - expected) < 0.02, qPrintable(QString::number(centre.redF())));
        // Rounded: the very corner stays clear of the fill (only the faint shadow reaches it).
        QVERIFY(renderedAt(view, QPoint(1, 1)).redF() < 0.1);
    }

    // A card kept while its base opacity changes (a match going live) repaints with the new fill.
    void opacityChangeRepaints_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<double>("expected");
        QTest::newRow("brighter") << 0.3 << 0.5 << false << 0.725;
        QTest::newRow("dimmer") << 0.5 << 0.3 << false << 0.435;
        QTest::newRow("highlighted keeps its extra") << 0.3 << 0.5 << true << 0.925;
    }

    void opacityChangeRepaints()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, highlighted);
        QFETCH(double, expected);
        QWidget view;
        view.resize(120, 80);
        GlassCard* card = GlassCard::apply(&view, 22, 14, from, highlighted);
        ViewEnvironment::setGlassSurface(&view, 1.0);
        const PaintCounter paints(view);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(paints.count > 0);
        QTest::qWait(50);
        const int before = paints.count;

        card->setOpacity(to);
        QCOMPARE(card->opacity(), to);
        QVERIFY(qAbs(card->currentFill() - expected) < 1e-9);
        QTRY_VERIFY(paints.count > before);
        const QColor centre = renderedAt(view, QPoint(60, 40));
        QVERIFY2(qAbs(centre.redF() - expected) < 0.02, qPrintable(QString::number(centre.redF())));
    }

    void iconTileSizes_data()
    {
        QTest::addColumn<qreal>("size");
        QTest::addColumn<qreal>("symbol");
        QTest::addColumn<qreal>("corner");
        QTest::newRow("36") << 36.0 << 16.56 << 10.8;
        QTest::newRow("32") << 32.0 << 14.72 << 9.6;
        QTest::newRow("28") << 28.0 << 12.88 << 8.4;
    }

    void iconTileSizes()
    {
        QFETCH(qreal, size);
        QFETCH(qreal, symbol);
        QFETCH(qreal, corner);
        QVERIFY(qAbs(IconTile::symbolSize(size) - symbol) < 1e-9);
        QVERIFY(qAbs(IconTile::cornerRadius(size) - corner) < 1e-9);
        const IconTile tile(u"bell.fill"_s, Qt::blue, size);
        QCOMPARE(tile.size(), QSize(int(size), int(size)));
    }

    void captionIsUpperCased()
    {
        SectionCaption caption(u"Group a Standings"_s);
        QCOMPARE(caption.displayText(), u"GROUP A STANDINGS"_s);
        QCOMPARE(SectionCaption::font().pixelSize(), 11);
        QCOMPARE(SectionCaption::font().weight(), QFont::DemiBold);
        // Tracking widens the caption beyond its plain width.
        const QFontMetricsF plain(Fonts::system(11, Fonts::Weight::semibold));
        QVERIFY(caption.sizeHint().width() > plain.horizontalAdvance(caption.displayText()));
    }

    void emptyHintWrapsLongMessages()
    {
        EmptyHint hint(u"star"_s,
            u"No favorite teams yet. Tap the star on any team to follow them — their matches pin to the top "
            u"of "
            "fixtures, and you can turn on match alerts."_s);
        const QRectF wide = hint.messageRect(2000);
        const QRectF narrow = hint.messageRect(300);
        const qreal line = QFontMetricsF(Fonts::system(12)).height();
        QVERIFY(wide.height() < line * 1.5);
        QVERIFY(narrow.height() > line * 2.5);
        // Inside the card's padding and the hint's own insets on both sides.
        QCOMPARE(narrow.left(), 28.0);
        QCOMPARE(narrow.width(), 300.0 - 56.0);
        QVERIFY(hint.heightForWidth(300) > hint.heightForWidth(2000));
        QCOMPARE(hint.heightForWidth(2000), int(std::ceil(wide.bottom() + 22 + 14)));
        // Its minimum must not be the height of a word-per-line column, or every list around it grows.
        QVERIFY(hint.minimumSizeHint().height() <= hint.heightForWidth(300));
        QVERIFY(hint.minimumSizeHint().width() <= 56);
    }
};

QTEST_MAIN(GlassCardTest)
#include "tst_GlassCard.moc"
