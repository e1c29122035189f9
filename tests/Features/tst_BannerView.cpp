/*
 * Checks the banner card both on its own and as the presenter lays it over a host widget standing
 * in for the panel. The stand-alone tests build a card from a BannerState and read back its tile,
 * labels or dismiss signal, sizing it with heightForWidth where layout or clicks matter. The
 * others hand a BannerState to the model and look at the card the presenter makes from it. The
 * card moves in and out over time, so tests that need its resting place wait until the presenter
 * stops animating. The ink theme is set once and shared by the whole run.
 */
#include "Core/Theme/Color.h"
#include "Core/Theme/InkTheme.h"
#include "DesignSystem/IconTile.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/ViewEnvironment.h"
#include "Features/BannerPresenter.h"
#include "Features/Shared/BannerView.h"

#include "PanelFixture.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The id and title are fixed, so two calls differ only in their message.
BannerState goal(const QString& message = u"Mexico 1–0 South Africa"_s)
{
    return {u"goal-1"_s, u"Goal for Mexico"_s, message, BannerState::Kind::goal};
}

// A stand-in for the panel, shown, with the banner presenter over it.
struct BannerHost {
    // The order of these members matters: the model comes from the fixture, and the presenter is
    // built from the model and the host. Destruction runs the other way, so the presenter goes
    // while both still exist.
    PanelFixture fixture;
    AppModel& model = fixture.makeModel();
    QWidget host;
    BannerPresenter presenter {model, host};

    BannerHost()
    {
        // 388 leaves a card of 356 after 16 points on either side, the same width the stand-alone
        // tests use.
        host.resize(388, 600);
        host.show();
        // A missed exposure is only logged, so the test body still runs and its own checks decide
        // the result.
        if (!QTest::qWaitForWindowExposed(&host))
            qWarning("The host was never exposed.");
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table for the slot of
// the same name without the ending, which then runs once per row and fetches the columns by name.
class BannerViewTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first data table is built, so the colours that kindLook_data reads from
    // InkTheme are already the tinted ones.
    void initTestCase()
    {
        // A tinted theme, so that the accent and secondary inks differ from the neutral palette.
        InkTheme::apply(0.3, 0.5);
    }

    void kindLook_data()
    {
        QTest::addColumn<BannerState::Kind>("kind");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QColor>("tint");
        QTest::newRow("kick-off") << BannerState::Kind::kickoff << u"sportscourt.fill"_s
                                  << InkTheme::accent();
        // This tint comes from Color and not from InkTheme, unlike the other two kinds.
        QTest::newRow("goal") << BannerState::Kind::goal << u"soccerball"_s << Color::qualGreen();
        QTest::newRow("full time") << BannerState::Kind::fullTime << u"flag.checkered"_s
                                   << InkTheme::secondary();
    }

    void kindLook()
    {
        QFETCH(BannerState::Kind, kind);
        QFETCH(QString, symbol);
        QFETCH(QColor, tint);
        BannerView banner({u"b"_s, u"Title"_s, u"Message"_s, kind});
        QCOMPARE(banner.tile().systemName(), symbol);
        QCOMPARE(banner.tile().tint(), tint);
        // The static function must agree with the tile, so that a caller without a card gets the
        // same colour.
        QCOMPARE(BannerView::tint(kind), tint);
    }

    void newKindReplacesTheTile()
    {
        BannerView banner(goal());
        banner.setBanner(
            {u"ft"_s, u"Full time"_s, u"Mexico 2–0 South Africa"_s, BannerState::Kind::fullTime});
        QCOMPARE(banner.tile().systemName(), u"flag.checkered"_s);
        QCOMPARE(banner.title().text(), u"Full time"_s);
        // findChildren searches the whole tree and would still count an old tile waiting for
        // deleteLater, so a second tile may not linger even for a moment.
        QCOMPARE(banner.findChildren<IconTile*>().size(), 1);
    }

    void messageStopsAfterTwoLinesTitleWraps()
    {
        // One text serves as title and message, so any difference in wrapping comes from the
        // labels' own rules and not from the words.
        const QString longText
            = u"Julián Quiñones scores from the edge of the box after a long spell of pressure "
              "by Mexico, and the stadium erupts as the home side take the lead at last"_s;
        BannerView banner({u"g"_s, longText, longText, BannerState::Kind::goal});
        // No layout surrounds the card here, so it is given the height it asks for at this width.
        banner.resize(356, banner.heightForWidth(356));
        banner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banner));

        const PlainTextLabel::Layout message = banner.message().currentLayout();
        QCOMPARE(message.lines.size(), 2);
        QVERIFY(message.truncated);
        QVERIFY(message.lines.last().endsWith(u"…"_s));
        const PlainTextLabel::Layout title = banner.title().currentLayout();
        // More than two lines shows that the message's limit does not apply to the title.
        QVERIFY(title.lines.size() > 2);
        QVERIFY(!title.truncated);
        // The card grows with the title and holds both blocks, each as high as its lines.
        QCOMPARE(banner.title().height(), banner.title().heightForWidth(banner.title().width()));
        QCOMPARE(banner.message().height(), banner.message().heightForWidth(banner.message().width()));
        // QRect::bottom() is the last row inside the rectangle, so a strict comparison is enough
        // to rule out an overlap.
        QVERIFY(banner.title().geometry().bottom() < banner.message().geometry().top());
        QVERIFY(banner.message().geometry().bottom() <= banner.height() - 11);
        // The texts end before the spacer's 4 points with the row's spacing of 11, inside the padding.
        const int textsEnd = banner.title().mapTo(&banner, QPoint(banner.title().width(), 0)).x();
        // At a width of 356 the texts may reach x = 356 − 11 − 4 − 11 = 330 at most.
        QVERIFY2(textsEnd <= banner.width() - 11 - 4 - 11, qPrintable(QString::number(textsEnd)));
    }

    // Short texts keep to one line each beside the tile, with the room the card leaves beside them.
    void shortTextsKeepToOneLine_data()
    {
        QTest::addColumn<BannerState>("banner");
        QTest::newRow("demonstration goal")
            << BannerState {u"demo"_s, u"Goal!"_s, u"Australia 2 – 0 Turkey"_s, BannerState::Kind::goal};
        QTest::newRow("full time") << BannerState {
            u"f"_s, u"Full time"_s, u"USA 4 – 1 Paraguay"_s, BannerState::Kind::fullTime};
        QTest::newRow("kick-off") << BannerState {u"k"_s, u"Kick-off: Mexico vs South Africa"_s,
            u"Estadio Azteca · Mexico City"_s, BannerState::Kind::kickoff};
    }

    void shortTextsKeepToOneLine()
    {
        QFETCH(BannerState, banner);
        BannerHost panel;
        // Presenting through the model gives the card the width it really has on the panel,
        // instead of one chosen by the test.
        panel.model.presentBanner(banner);
        QTRY_VERIFY(!panel.presenter.isAnimating());
        const BannerView& view = *panel.presenter.banner();
        // Comparing with a list of one whole string shows two things at once: the text did not
        // wrap and nothing was cut from it.
        QCOMPARE(view.title().currentLayout().lines, QStringList {banner.title});
        QCOMPARE(view.message().currentLayout().lines, QStringList {banner.message});
        const int texts = view.title().height() + 1 + view.message().height();
        // The row is at least 36 high. Texts of 30 together give 11 + 36 + 11 = 58, while texts of
        // 40 give 62.
        QCOMPARE(view.height(), 11 + qMax(36, texts) + 11);
        // The two lines stand 1 point apart, centred beside the tile.
        QCOMPARE(view.message().mapTo(&view, QPoint()).y(),
            view.title().mapTo(&view, QPoint()).y() + view.title().height() + 1);
        // Doubling the top edge avoids halves. With a height of 58 and texts of 33, the 25 left
        // over put the top at 12, and 24 + 33 − 58 = −1, so a difference of one still counts as
        // centred.
        QVERIFY(qAbs(2 * view.title().mapTo(&view, QPoint()).y() + texts - view.height()) <= 1);
        // Line spacing can be a fraction while widget heights are whole, so it is rounded up: 13.6
        // needs 14.
        QCOMPARE(view.message().height(), int(std::ceil(QFontMetricsF(view.message().font()).lineSpacing())));
    }

    void tapAnywhereDismisses_data()
    {
        // Shares keep the points valid whatever height the font gives the card. At 356 wide, 0.06
        // lands on x = 21 and 0.95 on x = 338.
        QTest::addColumn<QPointF>("where"); // as a share of the card's size
        QTest::newRow("on the tile") << QPointF(0.06, 0.5);
        QTest::newRow("on the title") << QPointF(0.3, 0.3);
        QTest::newRow("empty space beside the texts") << QPointF(0.95, 0.5);
        QTest::newRow("padding at the bottom edge") << QPointF(0.5, 0.97);
    }

    void tapAnywhereDismisses()
    {
        QFETCH(QPointF, where);
        BannerView banner(goal(u"Short"_s));
        banner.resize(356, banner.heightForWidth(356));
        banner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banner));
        QSignalSpy dismissed(&banner, &BannerView::dismissRequested);
        const QPoint point(int(where.x() * banner.width()), int(where.y() * banner.height()));
        // The click is sent straight to the named widget, so the test looks up what lies under the
        // point itself. childAt returns null over bare card, which then takes the click; a child
        // needs the point in its own coordinates.
        QTest::mouseClick(banner.childAt(point) ? banner.childAt(point) : &banner, Qt::LeftButton, {},
            banner.childAt(point) ? banner.childAt(point)->mapFrom(&banner, point) : point);
        // Exactly one, so a click passed on from a child must not be reported twice.
        QCOMPARE(dismissed.size(), 1);
    }

    // Laid over the panel with the default palette; a tap clears it in the model and it slides away.
    void bannerOnThePanelDismissesThroughTheModel()
    {
        BannerHost panel;
        AppModel& model = panel.model;
        QWidget& host = panel.host;
        BannerPresenter& presenter = panel.presenter;

        model.presentBanner(goal());
        BannerView* banner = presenter.banner();
        QVERIFY(banner);
        QCOMPARE(banner->parentWidget(), &host);
        // The theme was tinted in initTestCase, so this shows that the banner uses the neutral
        // palette in spite of it.
        QCOMPARE(ViewEnvironment::ink(banner), InkPalette::neutral());
        QTRY_VERIFY(!presenter.isAnimating());
        QCOMPARE(banner->geometry(), QRect(16, 10, 388 - 32, banner->heightForWidth(388 - 32)));

        // 8 points from the right edge is inside the padding of 11, clear of the tile and the
        // texts.
        QTest::mouseClick(banner, Qt::LeftButton, {}, QPoint(banner->width() - 8, banner->height() / 2));
        QVERIFY(!model.activeBanner());
        QVERIFY(!presenter.banner());
        // The presenter lets go of the card at once, but the widget lives on while it slides away.
        // QPointer turns null when the widget is destroyed, which ends the wait below.
        QPointer<BannerView> leaving(banner);
        QTRY_VERIFY(!leaving);
        QVERIFY(presenter.views().isEmpty());
    }

    void newBannerReplacesTheShownCard()
    {
        // Built by hand instead of with BannerHost because the host need not be shown: nothing
        // here depends on exposure or on the slide.
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        QWidget host;
        host.resize(388, 600);
        BannerPresenter presenter(model, host);
        model.presentBanner(goal());
        BannerView* first = presenter.banner();
        model.presentBanner(
            {u"ft"_s, u"Full time"_s, u"Mexico 2–0 South Africa"_s, BannerState::Kind::fullTime});
        // The same pointer means that the shown card took the new content, and no second card was
        // stacked on it.
        QCOMPARE(presenter.banner(), first);
        QCOMPARE(presenter.views().size(), 1);
        QCOMPARE(first->banner().title, u"Full time"_s);
    }
};

// The test class is declared in a .cpp file, so its moc output must be included after it to define
// the meta-object.
PANEL_TEST_MAIN(BannerViewTest)
#include "tst_BannerView.moc"
