#include "Core/Theme/InkTheme.h"
#include "DesignSystem/ViewEnvironment.h"

#include <QTest>
#include <QWidget>

namespace {

// Counts how often it is painted, to see which environment changes reach it.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

InkPalette tinted()
{
    InkPalette palette = InkPalette::neutral();
    palette.accent = Qt::darkGreen;
    return palette;
}

} // namespace

class ViewEnvironmentTest : public QObject {
    Q_OBJECT

private slots:
    void nearestSetterWins()
    {
        QWidget root;
        auto* middle = new QWidget(&root);
        auto* leaf = new QWidget(middle);

        QCOMPARE(ViewEnvironment::glassSurface(leaf), 0.62);
        ViewEnvironment::setGlassSurface(&root, 0.3);
        QCOMPARE(ViewEnvironment::glassSurface(leaf), 0.3);
        ViewEnvironment::setGlassSurface(middle, 0.9);
        QCOMPARE(ViewEnvironment::glassSurface(leaf), 0.9);
        QCOMPARE(ViewEnvironment::glassSurface(&root), 0.3);
        ViewEnvironment::setGlassSurface(leaf, 0.0);
        QCOMPARE(ViewEnvironment::glassSurface(leaf), 0.0);

        ViewEnvironment::setInk(middle, tinted());
        QCOMPARE(ViewEnvironment::ink(leaf), tinted());
        QCOMPARE(ViewEnvironment::ink(&root), InkPalette::neutral());
    }

    void reparentedViewReadsItsNewAncestors()
    {
        QWidget first;
        QWidget second;
        ViewEnvironment::setGlassSurface(&first, 0.1);
        ViewEnvironment::setGlassSurface(&second, 0.8);
        auto* view = new QWidget(&first);
        QCOMPARE(ViewEnvironment::glassSurface(view), 0.1);
        view->setParent(&second);
        QCOMPARE(ViewEnvironment::glassSurface(view), 0.8);
    }

    // A view outside the panel reads the neutral palette whatever the current inks are.
    void defaultInkIsNeverRetinted()
    {
        InkTheme::apply(0.58, 0.5);
        QVERIFY(InkTheme::palette() != InkPalette::neutral());
        QWidget lone;
        QCOMPARE(ViewEnvironment::ink(&lone), InkPalette::neutral());
        QCOMPARE(ViewEnvironment::defaultInk(), InkPalette::neutral());
    }

    void onlyARealChangeRepaints_data()
    {
        QTest::addColumn<bool>("changeInk");
        QTest::addColumn<bool>("differs");
        QTest::newRow("equal palette") << true << false;
        QTest::newRow("other palette") << true << true;
        QTest::newRow("equal surface") << false << false;
        QTest::newRow("other surface") << false << true;
    }

    void onlyARealChangeRepaints()
    {
        QFETCH(bool, changeInk);
        QFETCH(bool, differs);

        QWidget root;
        root.resize(100, 100);
        auto* child = new PaintCounter(&root);
        child->resize(50, 50);
        ViewEnvironment::setInk(&root, InkPalette::neutral());
        ViewEnvironment::setGlassSurface(&root, 0.5);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QTRY_VERIFY(child->paints > 0);
        QTest::qWait(50);
        const int before = child->paints;

        if (changeInk) {
            // Equal colour by colour, though built anew.
            InkPalette palette;
            palette.primary = InkPalette::neutral().primary;
            palette.secondary = InkPalette::neutral().secondary;
            palette.tertiary = InkPalette::neutral().tertiary;
            palette.faint = InkPalette::neutral().faint;
            palette.accent = differs ? QColor(Qt::red) : InkPalette::neutral().accent;
            ViewEnvironment::setInk(&root, palette);
        } else {
            ViewEnvironment::setGlassSurface(&root, differs ? 0.7 : 0.5);
        }
        if (differs) {
            QTRY_VERIFY(child->paints > before);
        } else {
            QTest::qWait(100);
            QCOMPARE(child->paints, before);
        }
    }
};

QTEST_MAIN(ViewEnvironmentTest)
#include "tst_ViewEnvironment.moc"
