/*
 * Drives a PanelController with an AppModel and shown windows, and checks where its panel goes,
 * how it fades, what closes it and how its glass follows the model. init() builds the fixture, the
 * model and the controller afresh for each test. The controller reads the time through a callback
 * on m_now, so a test passes a grace period by adding to that field, while the fades run in real
 * time and are waited for. Placement and the parsing of the work area are called without a
 * controller instance, from tables of rectangles and numbers.
 */
#include "App/DesktopWorkArea.h"
#include "App/FrostPanel.h"
#include "App/PanelController.h"
#include "ModelFixture.h"
#include "ScopedVariable.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using ScreenAreas = QList<PanelController::ScreenArea>;

// Data columns are stored as metatypes, so the types that addColumn and QFETCH use must be known
// to Qt. The macro has to stand at global scope, before the first use of the type.
Q_DECLARE_METATYPE(std::optional<QPoint>)
Q_DECLARE_METATYPE(std::optional<QRect>)
Q_DECLARE_METATYPE(std::vector<uint32_t>)

namespace {

// Stands in for the panel's views: a focusable view that records the keys it receives.
class KeyRecorder : public QWidget {
public:
    KeyRecorder() { setFocusPolicy(Qt::StrongFocus); }
    QList<int> keys;

protected:
    // The base class is not called, so the event stays accepted and does not travel on to a parent
    // widget.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

} // namespace

class PanelControllerTest : public QObject {
    Q_OBJECT

private:
    // The three owners are declared in order of dependence: the fixture makes the model, and the
    // controller works on the model.
    std::unique_ptr<ModelFixture> m_fixture;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<PanelController> m_controller;
    // A raw pointer because this class never deletes the view. It is handed to the controller as
    // soon as it is made, and is renewed together with it.
    KeyRecorder* m_content = nullptr;
    // The controller's idea of now. It stands still unless a test moves it, so real delays while
    // windows open do not use up the grace.
    std::chrono::steady_clock::time_point m_now;
    // Kept as a member so that the window stays open, with the activation, after clickElsewhere()
    // returns and while the test looks at the result.
    std::unique_ptr<QWidget> m_otherWindow;

    void makeController()
    {
        m_content = new KeyRecorder;
        // The lambda captures this and reads m_now at each call, so a later change of the field
        // reaches a controller that already exists.
        m_controller = std::make_unique<PanelController>(*m_model, m_content, [this] { return m_now; });
    }

    FrostPanel& panel() const { return m_controller->panel(); }

    void showAndActivate()
    {
        m_controller->show(std::nullopt);
        // The panel must really have the activation first: a window that is not active cannot lose
        // it, and the tests of outside clicks depend on that loss.
        QVERIFY(QTest::qWaitForWindowActive(&panel()));
        m_content->setFocus();
    }

    // Another window takes the activation, as a click on another program's window does.
    void activateAnotherWindow(QWidget& other)
    {
        other.setGeometry(10, 10, 200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }

    // A click elsewhere: the pointer outside the panel (or inside it, on a window of its own), and
    // another window takes the activation.
    void clickElsewhere(bool pointerInPanel = false)
    {
        const QRect glass = panel().panelGeometry();
        // The pointer is moved before the activation changes, because its place at that moment
        // decides whether the panel closes. Outside means 40 pixels left of the panel's top left
        // corner.
        QCursor::setPos(pointerInPanel ? glass.center() : glass.topLeft() - QPoint(40, 0));
        m_otherWindow = std::make_unique<QWidget>();
        activateAnotherWindow(*m_otherWindow);
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<ModelFixture>();
        m_model = m_fixture->makeModel();
        m_now = std::chrono::steady_clock::now();
        makeController();
    }

    void cleanup()
    {
        // Taken down from the user to the used: the controller goes before the model it was given,
        // and the model before the fixture that made it.
        m_otherWindow.reset();
        m_controller.reset();
        m_model.reset();
        m_fixture.reset();
    }

    void placesThePanelOnTheAnchorsScreen_data()
    {
        QTest::addColumn<ScreenAreas>("screens");
        QTest::addColumn<std::optional<QPoint>>("anchor");
        QTest::addColumn<std::optional<QRect>>("workArea");
        QTest::addColumn<std::optional<QRect>>("expected");

        // The first rectangle is the whole screen and the second the part Qt reports as available.
        // Here a bar takes the top 27 pixels, so 1053 of 1080 remain.
        const PanelController::ScreenArea laptop {QRect(0, 0, 1920, 1080), QRect(0, 27, 1920, 1053)};
        const PanelController::ScreenArea rightMonitor {
            QRect(1920, 0, 2560, 1440), QRect(1920, 0, 2560, 1400)};
        const PanelController::ScreenArea leftMonitor {
            QRect(-1280, 0, 1280, 1024), QRect(-1280, 0, 1280, 1024)};

        const std::optional<QRect> none;
        // The right edge is 1920, so x is 1920 - 12 - 388 = 1520. The top is 27 + 12 = 39, and the
        // height is 1053 less 12 above and below, 1029.
        QTest::newRow("top bar: 388 wide, 12 from the right and under the bar") << ScreenAreas {
            laptop} << std::optional(QPoint(1800, 10)) << none << std::optional(QRect(1520, 39, 388, 1029));
        QTest::newRow("secondary screen of the click")
            << ScreenAreas {laptop, rightMonitor} << std::optional(QPoint(4000, 20)) << none
            << std::optional(QRect(4080, 12, 388, 1376));
        // The screen ends at x = 0, so the panel starts at 0 - 400 = -400. The sum must hold for
        // negative coordinates too.
        QTest::newRow("screen left of the primary one")
            << ScreenAreas {laptop, leftMonitor} << std::optional(QPoint(-20, 5)) << none
            << std::optional(QRect(-400, 12, 388, 1000));
        // The first entry of the list counts as the primary screen. That is why the right monitor
        // is listed first here and the result lies on it, although it does not start at the
        // origin.
        QTest::newRow("no anchor: the primary screen") << ScreenAreas {rightMonitor,
            laptop} << std::optional<QPoint>() << none << std::optional(QRect(4080, 12, 388, 1376));
        QTest::newRow("anchor on no screen: the primary screen")
            << ScreenAreas {laptop, rightMonitor} << std::optional(QPoint(9000, 9000)) << none
            << std::optional(QRect(1520, 39, 388, 1029));
        // Without a screen there is nothing to place against, and the result is an empty optional,
        // not an empty rectangle.
        QTest::newRow("no screen: not moved")
            << ScreenAreas {} << std::optional(QPoint(5, 5)) << none << std::optional<QRect>();

        // Two monitors side by side: Qt leaves each whole, the work area has a 30 pixel top bar.
        const PanelController::ScreenArea left {QRect(0, 0, 1280, 900), QRect(0, 0, 1280, 900)};
        const PanelController::ScreenArea right {QRect(1280, 0, 1280, 900), QRect(1280, 0, 1280, 900)};
        const std::optional<QRect> topBar(QRect(0, 30, 2560, 870));
        // The work area spans both screens, so it is cut to the anchor's screen first: 0 to 1280
        // across and 30 to 900 down. That gives x = 1280 - 400 = 880 and y = 30 + 12 = 42.
        QTest::newRow("two screens, top bar: under it on the left one") << ScreenAreas {left,
            right} << std::optional(QPoint(1200, 10)) << topBar << std::optional(QRect(880, 42, 388, 846));
        QTest::newRow("two screens, top bar: under it on the right one") << ScreenAreas {left,
            right} << std::optional(QPoint(2500, 10)) << topBar << std::optional(QRect(2160, 42, 388, 846));
        // The dock takes 64 pixels of the right screen, whose usable part ends at 2496, so x is
        // 2496 - 400 = 2096.
        QTest::newRow("two screens, dock on the right edge of the right one")
            << ScreenAreas {left, right} << std::optional(QPoint(2500, 10))
            << std::optional(QRect(0, 0, 2496, 900)) << std::optional(QRect(2096, 12, 388, 876));
        // Each source takes something the other does not: the work area ends at 1900, which gives
        // x = 1500, and Qt's area starts at 27, which gives y = 39.
        QTest::newRow("work area smaller than Qt's: both apply")
            << ScreenAreas {laptop} << std::optional(QPoint(1800, 10))
            << std::optional(QRect(0, 0, 1900, 1080)) << std::optional(QRect(1500, 39, 388, 1029));
        // The work area ends at 1280, where the right screen begins, so the two share nothing. The
        // top is then 12 and not 42.
        QTest::newRow("work area missing the screen: Qt's")
            << ScreenAreas {left, right} << std::optional(QPoint(2500, 10))
            << std::optional(QRect(0, 30, 1280, 870)) << std::optional(QRect(2160, 12, 388, 876));
        // At twice the density the work area's device pixels halve about the screen's corner.
        const PanelController::ScreenArea dense {QRect(1280, 0, 1280, 900), QRect(1280, 0, 1280, 900), 2};
        // Measured from the screen's corner at 1280, the right edge is (3840 - 1280) / 2 = 1280
        // further on, at 2560, and the top is 60 / 2 = 30. The panel lands where it does at single
        // density.
        QTest::newRow("twice the density: the bar in device pixels")
            << ScreenAreas {left, dense} << std::optional(QPoint(2500, 10))
            << std::optional(QRect(0, 60, 3840, 1740)) << std::optional(QRect(2160, 42, 388, 846));
    }

    void placesThePanelOnTheAnchorsScreen()
    {
        QFETCH(ScreenAreas, screens);
        QFETCH(std::optional<QPoint>, anchor);
        QFETCH(std::optional<QRect>, workArea);
        QFETCH(std::optional<QRect>, expected);

        QCOMPARE(PanelController::panelRect(anchor, screens, workArea), expected);
    }

    void readsTheWorkAreaOfTheCurrentDesktop_data()
    {
        QTest::addColumn<std::vector<uint32_t>>("values");
        QTest::addColumn<uint32_t>("desktop");
        QTest::addColumn<std::optional<QRect>>("expected");

        // Four numbers for each desktop: x, y, width and height. Desktop 1 therefore starts at the
        // fifth number.
        const std::vector<uint32_t> twoDesktops {0, 30, 2560, 870, 0, 0, 2560, 900};
        QTest::newRow("first desktop") << twoDesktops << 0u << std::optional(QRect(0, 30, 2560, 870));
        QTest::newRow("second desktop") << twoDesktops << 1u << std::optional(QRect(0, 0, 2560, 900));
        // Desktop 3 would need sixteen numbers. With a single area in the list, that area is used
        // whatever the desktop.
        QTest::newRow("one area for all desktops")
            << std::vector<uint32_t> {0, 30, 2560, 870} << 3u << std::optional(QRect(0, 30, 2560, 870));
        // The numbers arrive unsigned, so a negative x comes as its 32-bit wrap and has to be read
        // back as signed.
        QTest::newRow("left of the origin") << std::vector<uint32_t> {uint32_t(-1280), 0, 2560, 900} << 0u
                                            << std::optional(QRect(-1280, 0, 2560, 900));
        QTest::newRow("missing") << std::vector<uint32_t> {} << 0u << std::optional<QRect>();
        QTest::newRow("cut short") << std::vector<uint32_t> {0, 30, 2560} << 0u << std::optional<QRect>();
        QTest::newRow("empty") << std::vector<uint32_t> {0, 30, 0, 870} << 0u << std::optional<QRect>();
        // A width no coordinate can hold gives no area, as do the missing, short and zero-width
        // lists above.
        QTest::newRow("beyond the coordinates")
            << std::vector<uint32_t> {0, 0, 0xFFFFFFFF, 900} << 0u << std::optional<QRect>();
    }

    void readsTheWorkAreaOfTheCurrentDesktop()
    {
        QFETCH(std::vector<uint32_t>, values);
        QFETCH(uint32_t, desktop);
        QFETCH(std::optional<QRect>, expected);

        QCOMPARE(DesktopWorkArea::fromProperty(values, desktop), expected);
    }

    void showPlacesAndFadesIn()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        m_controller->show(std::nullopt);
        QVERIFY(m_controller->isVisible());
        const QRect visible = screen->availableGeometry();
        // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge.
        // The 400 is the panel's 388 plus the gap of 12.
        QCOMPARE(panel().panelGeometry(),
            QRect(visible.right() + 1 - 400, visible.top() + 12, 388, visible.height() - 24));
        // Checked straight after show(), while the fade has hardly begun. The next line waits for
        // it to finish.
        QVERIFY(panel().windowOpacity() < 1);
        QTRY_COMPARE(panel().windowOpacity(), 1.0);
    }

    void hideFadesOutBeforeLeaving()
    {
        showAndActivate();
        // Waits for the fade in to end, so that the fade out starts from full opacity.
        QTRY_COMPARE(panel().windowOpacity(), 1.0);
        m_controller->hide();
        // Still there while it fades, so a status item click in that time sees it open.
        QVERIFY(m_controller->isVisible());
        QTRY_VERIFY(!m_controller->isVisible());
        QCOMPARE(panel().windowOpacity(), 0.0);
    }

    void showDuringTheFadeOutStaysShown()
    {
        showAndActivate();
        m_controller->hide();
        m_controller->show(std::nullopt);
        // Waits in real time until after the moment the cancelled fade would have ended. If its
        // end still hid the panel, the checks below would see it.
        QTest::qWait(int(PanelController::fadeOutDuration.count()) + 100);
        QVERIFY(m_controller->isVisible());
        QTRY_COMPARE(panel().windowOpacity(), 1.0);
    }

    void outsideActivationClosesAfterTheGrace_data()
    {
        QTest::addColumn<int>("elapsedMs");
        QTest::addColumn<QString>("pinned");
        QTest::addColumn<bool>("pointerInPanel");
        QTest::addColumn<bool>("closes");

        // 300 and 350 ms fall within the grace and 400 ms outside it, so these three rows fence in
        // the limit between 350 and 400.
        QTest::newRow("0.3 s after the show: stays") << 300 << QString() << false << false;
        QTest::newRow("0.35 s: still the grace") << 350 << QString() << false << false;
        QTest::newRow("0.4 s: closes") << 400 << QString() << false << true;
        // Of the values tried, just "1" pins the panel; "true" and "0" leave it closing as usual.
        // The 4000 ms rule out the grace as the reason for staying.
        QTest::newRow("pinned 1: stays") << 4000 << u"1"_s << false << false;
        QTest::newRow("pinned true: closes") << 4000 << u"true"_s << false << true;
        QTest::newRow("pinned 0: closes") << 4000 << u"0"_s << false << true;
        QTest::newRow("pointer inside the panel: stays") << 4000 << QString() << true << false;
    }

    void outsideActivationClosesAfterTheGrace()
    {
        QFETCH(int, elapsedMs);
        QFETCH(QString, pinned);
        QFETCH(bool, pointerInPanel);
        QFETCH(bool, closes);

        const ScopedVariable pin("VORNHELM_PINNED", pinned);
        showAndActivate();
        // The clock moves between the show and the click, so elapsedMs is exactly the age of the
        // panel when it loses the activation.
        m_now += std::chrono::milliseconds(elapsedMs);
        clickElsewhere(pointerInPanel);
        // The outside close is noted as soon as the activation goes, while the panel counts as
        // visible until it has faded. So this is compared at once and the visibility is waited
        // for.
        QCOMPARE(m_controller->wasJustClosedByOutsideClick(), closes);
        QTRY_COMPARE(m_controller->isVisible(), !closes);
        QCOMPARE(m_controller->isVisible(), !closes);
    }

    void outsideCloseCountsForTheStatusItemClickOnlyBriefly()
    {
        showAndActivate();
        m_now += 1s;
        clickElsewhere();
        QVERIFY(m_controller->wasJustClosedByOutsideClick());
        // The limit itself still counts. One millisecond more, below, and the moment is over.
        m_now += PanelController::statusItemClickWindow;
        QVERIFY(m_controller->wasJustClosedByOutsideClick());
        m_now += 1ms;
        QVERIFY(!m_controller->wasJustClosedByOutsideClick());
    }

    void closingThroughTheStatusItemEndsTheMoment()
    {
        showAndActivate();
        m_now += 1s;
        clickElsewhere();
        QVERIFY(m_controller->wasJustClosedByOutsideClick());
        // The clock has not moved since the outside close, so it is the call to hide() that ends
        // the moment.
        m_controller->hide();
        QVERIFY(!m_controller->wasJustClosedByOutsideClick());
    }

    void closingPanelStopsWatchingOutsideClicks()
    {
        showAndActivate();
        // Past the grace, so that an outside click would count if the panel were still watching
        // when it starts to close.
        m_now += 1s;
        m_controller->hide();
        clickElsewhere();
        QVERIFY(!m_controller->wasJustClosedByOutsideClick());
    }

    void escapeClosesAndIsSwallowed_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");

        QTest::newRow("escape") << int(Qt::Key_Escape) << true;
        QTest::newRow("a letter reaches the views") << int(Qt::Key_A) << false;
        QTest::newRow("return reaches the views") << int(Qt::Key_Return) << false;
    }

    void escapeClosesAndIsSwallowed()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);

        int shortcutRuns = 0;
        // A rival for the key inside the content. Escape must be taken before Qt's shortcuts see
        // it, or the count would rise.
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), m_content);
        connect(shortcut, &QShortcut::activated, this, [&shortcutRuns] { ++shortcutRuns; });
        showAndActivate();
        // Sent to the window and not to the widget, so the key takes the usual road through the
        // application, past shortcuts and on to the focused view.
        QTest::keyClick(panel().windowHandle(), Qt::Key(key));

        QCOMPARE(m_content->keys, closes ? QList<int>() : QList<int> {key});
        QCOMPARE(shortcutRuns, 0);
        QTRY_COMPARE(m_controller->isVisible(), !closes);
    }

    void escapeInAnotherWindowIsLeftAlone()
    {
        // The clock stays still, so the other window takes the activation within the grace and the
        // panel is still open when Escape is pressed there.
        showAndActivate();
        KeyRecorder other;
        activateAnotherWindow(other);
        other.setFocus();
        QTest::keyClick(other.windowHandle(), Qt::Key_Escape);
        QCOMPARE(other.keys, QList<int> {Qt::Key_Escape});
    }

    void glassFollowsTheModelAlsoWhileHidden_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("frostAlpha");
        QTest::addColumn<double>("tintAlpha");
        QTest::addColumn<double>("grainAlpha");
        QTest::addColumn<bool>("feathered");

        // The model's defaults: blur 0.78, tint 0.10, grain 0.22, bordered.
        QTest::newRow("blur 1: frost 0.7") << u"blur"_s << 1.0 << 0.7 << 0.06 << 0.11 << false;
        QTest::newRow("blur 0: frost 0.3") << u"blur"_s << 0.0 << 0.3 << 0.06 << 0.11 << false;
        // Each row changes one setting and expects the rest at their defaults: frost 0.78 * 0.4 +
        // 0.3 = 0.612, tint 0.10 * 0.6 = 0.06, grain 0.22 * 0.5 = 0.11.
        QTest::newRow("tint 1: 0.6") << u"tint"_s << 1.0 << 0.612 << 0.6 << 0.11 << false;
        QTest::newRow("grain 1: 0.5") << u"grain"_s << 1.0 << 0.612 << 0.06 << 0.5 << false;
        QTest::newRow("floating cards: feathered") << u"floating"_s << 1.0 << 0.612 << 0.06 << 0.11 << true;
    }

    void glassFollowsTheModelAlsoWhileHidden()
    {
        QFETCH(QString, setting);
        QFETCH(double, value);
        QFETCH(double, frostAlpha);
        QFETCH(double, tintAlpha);
        QFETCH(double, grainAlpha);
        QFETCH(bool, feathered);

        // Nothing has been shown yet, so the look must be updated by the model's change itself and
        // not by the next show().
        QVERIFY(!m_controller->isVisible());
        if (setting == u"blur"_s)
            m_model->setGlassBlur(value);
        else if (setting == u"tint"_s)
            m_model->setGlassTint(value);
        else if (setting == u"grain"_s)
            m_model->setGlassGrain(value);
        else
            m_model->setFloatingCards(value != 0);

        const FrostGlassLook& look = panel().glassLook();
        QVERIFY(qAbs(look.frostAlpha - frostAlpha) < 1e-9);
        QVERIFY(qAbs(look.tintAlpha - tintAlpha) < 1e-9);
        QVERIFY(qAbs(look.grainAlpha - grainAlpha) < 1e-9);
        QCOMPARE(look.feathered, feathered);
    }

    void tintHueFollowsTheModel()
    {
        m_model->setGlassTintHue(0.3);
        // The hue is read back from a QColor, which keeps its parts in limited precision, hence a
        // wider margin than for the alphas.
        QVERIFY(qAbs(panel().glassLook().tintColor.hsvHueF() - 0.3) < 0.005);
    }

    void glassIsAppliedBeforeTheFirstShow()
    {
        const FrostGlassLook& look = panel().glassLook();
        QVERIFY(look.tintColor.isValid());
        QVERIFY(qAbs(look.frostAlpha - (0.78 * 0.4 + 0.3)) < 1e-9);
    }
};

// Builds a QApplication, which the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(PanelControllerTest)
#include "tst_PanelController.moc"
