/*
 * Checks the panel header against a model: its status line, section title, live pill and two round
 * buttons. Tests that need a model fill the caches of a PanelFixture first, then call makeModel()
 * and build the header over the result, so later changes to the model have to reach the widgets
 * through the header. Where a load must be seen in progress, a LoopbackService holds its replies
 * until the test lets them go. Tests of geometry, clicks and repainting show the widget and wait
 * for its exposure before they measure.
 */
#include "DesignSystem/CircleIconButton.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/Pulse.h"
#include "Features/Shared/LivePill.h"
#include "Features/Shared/PanelHeader.h"

#include "LoopbackService.h"
#include "PaintRegions.h"
#include "PanelFixture.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives one finished match plus `live` running ones. The finished match is there for 0 as well, so
// a count of none is tested with a match loaded. For 3 the added ids are 10, 11 and 12, clear of
// the finished match's id 1, and their fifth argument is 20, 21 and 22 in place of "finished".
QJsonArray gamesWithLive(int live)
{
    QJsonArray games {
        PanelFixture::game(u"1"_s, u"1"_s, u"2"_s, u"06/11/2026 13:00"_s, u"finished"_s, u"2"_s, u"0"_s)};
    for (int i = 0; i < live; ++i)
        games.append(PanelFixture::game(QString::number(10 + i), u"3"_s, u"4"_s, u"06/12/2026 13:00"_s,
            QString::number(20 + i), u"1"_s, u"0"_s));
    return games;
}

// A model that has loaded one live match among the fixture's teams.
AppModel& modelWithOneLiveMatch(PanelFixture& fixture)
{
    // The caches have to be filled before makeModel(): the tests read the live pill straight after
    // building the header, without starting a load.
    fixture.cacheTeams(PanelFixture::teams());
    fixture.cacheStadiums(PanelFixture::stadiums());
    fixture.cacheGames(gamesWithLive(1));
    return fixture.makeModel();
}

} // namespace

class PanelHeaderTest : public QObject {
    Q_OBJECT

private slots:
    void statusLineRules_data()
    {
        // Column names and types must match the QFETCH calls in statusLineRules(), which runs once
        // for each row added here.
        QTest::addColumn<bool>("loading");
        QTest::addColumn<std::optional<QDateTime>>("lastUpdated");
        QTest::addColumn<QString>("expected");

        // A fixed UTC time keeps the expected 14:05 the same on a machine in another time zone.
        const QDateTime updated(QDate(2026, 6, 11), QTime(14, 5), QTimeZone::utc());
        // The loading text appears only while there is no earlier update. With a known time the
        // line keeps showing it, loading or not, so a refresh does not make it flicker.
        QTest::newRow("first load") << true << std::optional<QDateTime>() << u"Loading…"_s;
        QTest::newRow("load over the cached state") << true << std::optional(updated) << u"Updated 14:05"_s;
        QTest::newRow("after a load") << false << std::optional(updated) << u"Updated 14:05"_s;
        QTest::newRow("nothing ever loaded") << false << std::optional<QDateTime>() << u"World Cup 2026"_s;
    }

    void statusLineRules()
    {
        QFETCH(bool, loading);
        QFETCH(std::optional<QDateTime>, lastUpdated);
        QFETCH(QString, expected);
        // The rule is a static function of two values, so its four combinations are checked
        // without a model or a widget.
        QCOMPARE(PanelHeader::statusLine(loading, lastUpdated), expected);
    }

    // The line follows the model through a load that brings nothing: loading, then the fallback.
    void statusLineFollowsALoad()
    {
        // Declared before the fixture, so it is destroyed after the model that sends requests to
        // it.
        LoopbackService service;
        PanelFixture fixture(service.url());
        AppModel& model = fixture.makeModel();
        PanelHeader header(model);
        QCOMPARE(header.statusLabel().text(), u"World Cup 2026"_s);

        // Between the two helpers the load stays open, so the loading text can be compared at once
        // instead of being caught in passing.
        startHeldLoad(model, service);
        QCOMPARE(header.statusLabel().text(), u"Loading…"_s);

        finishHeldLoad(model, service);
        QCOMPARE(header.statusLabel().text(), u"World Cup 2026"_s);
    }

    void cachedStateShowsItsTime()
    {
        PanelFixture fixture;
        fixture.cacheTeams(PanelFixture::teams());
        AppModel& model = fixture.makeModel();
        // Guards the dereference below, as a failed QVERIFY leaves the test. It also shows that
        // cached teams alone are enough to give the model an update time.
        QVERIFY(model.lastUpdated());
        PanelHeader header(model);
        // The time depends on when the test runs, so the expected text is built from the model's
        // own value, in UTC like the header's.
        const QString time = model.lastUpdated()->toUTC().toString(u"HH:mm"_s);
        QCOMPARE(header.statusLabel().text(), u"Updated "_s + time);
    }

    void titleFollowsSection_data()
    {
        QTest::addColumn<AppModel::Section>("section");
        QTest::addColumn<QString>("title");
        QTest::newRow("fixtures") << AppModel::Section::fixtures << u"Fixtures"_s;
        QTest::newRow("standings") << AppModel::Section::standings << u"Standings"_s;
        QTest::newRow("teams") << AppModel::Section::teams << u"Teams"_s;
        QTest::newRow("stadiums") << AppModel::Section::stadiums << u"Stadiums"_s;
        QTest::newRow("favorites") << AppModel::Section::favorites << u"Favorites"_s;
    }

    void titleFollowsSection()
    {
        QFETCH(AppModel::Section, section);
        QFETCH(QString, title);
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        PanelHeader header(model);
        // The section is set after the header was built, so a title read only in the constructor
        // would fail on a change of section.
        model.setSection(section);
        QCOMPARE(header.titleLabel().text(), title);
    }

    void livePillCountsLiveMatches_data()
    {
        QTest::addColumn<int>("live");
        QTest::addColumn<QString>("text");
        // The text of this row is never compared, because no pill exists then.
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one, no singular form") << 1 << u"1 LIVE"_s;
        QTest::newRow("three") << 3 << u"3 LIVE"_s;
    }

    void livePillCountsLiveMatches()
    {
        QFETCH(int, live);
        QFETCH(QString, text);
        PanelFixture fixture;
        fixture.cacheTeams(PanelFixture::teams());
        fixture.cacheStadiums(PanelFixture::stadiums());
        fixture.cacheGames(gamesWithLive(live));
        AppModel& model = fixture.makeModel();
        PanelHeader header(model);
        // With no live match the pill is absent, not just empty: 0 expects a null pointer, 3
        // expects a pill reading "3 LIVE".
        QCOMPARE(header.livePill() != nullptr, live > 0);
        if (header.livePill())
            QCOMPARE(header.livePill()->text(), text);
    }

    // Squeezed, the header keeps the spacer's 4 points, with the row's spacing of 8 on either side of
    // it, between the texts and the buttons.
    void narrowHeaderKeepsTheGap()
    {
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        model.setSection(AppModel::Section::favorites);
        PanelHeader header(model);
        // The minimum width leaves no slack, so any spacing that can collapse does so here.
        header.resize(header.minimumSizeHint().width(), header.sizeHint().height());
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1 subtracted
        // below. With a text ending at pixel 99 and the buttons starting at 120 the gap is 120 -
        // 99 - 1 = 20, just the 8 + 4 + 8 required.
        const int textsEnd
            = std::max(header.titleLabel().geometry().right(), header.statusLabel().geometry().right());
        const int buttonsStart = header.settingsButton().mapTo(&header, QPoint(0, 0)).x();
        QVERIFY2(buttonsStart - textsEnd - 1 >= 8 + 4 + 8,
            qPrintable(u"gap %1"_s.arg(buttonsStart - textsEnd - 1)));
        // The circles end at the header's edge, 6 points apart.
        const int refreshStart = header.refreshButton().mapTo(&header, QPoint(0, 0)).x();
        QCOMPARE(refreshStart + CircleIconButton::circleSize, header.width());
        QCOMPARE(refreshStart - buttonsStart, CircleIconButton::circleSize + 6);
    }

    void buttonsOpenSettingsAndRefresh()
    {
        LoopbackService service;
        // Requests are held before the click, so the load it starts cannot end before isLoading()
        // is polled.
        service.holdRequests();
        PanelFixture fixture(service.url());
        AppModel& model = fixture.makeModel();
        PanelHeader header(model);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));

        QTest::mouseClick(&header.settingsButton(), Qt::LeftButton, {}, QPoint(16, 16));
        QCOMPARE(model.detailStack(), QList<PanelRoute> {PanelRoute::settings()});

        QTest::mouseClick(&header.refreshButton(), Qt::LeftButton, {}, QPoint(16, 16));
        QTRY_VERIFY(model.isLoading());
        // Lets the held load end while the model and the service still exist.
        finishHeldLoad(model, service);
    }

    // The circles stand in the middle of the header's height; a press where a user puts it, beside
    // and below a circle inside its tap square, reaches the button over the header.
    void circlesCentredTheirSquaresReachBeyond_data()
    {
        QTest::addColumn<QPoint>("offset"); // from the settings circle's top-left corner
        QTest::addColumn<bool>("settings");
        // The next circle starts circleSize + 6 to the right of the first, so x = 35 falls between
        // the two and still belongs to settings, while x = 39 is already on refresh.
        QTest::newRow("on the circle") << QPoint(16, 16) << true;
        QTest::newRow("below the circle, inside its square") << QPoint(16, 36) << true;
        QTest::newRow("beside it, before the next circle") << QPoint(35, 10) << true;
        QTest::newRow("on the next circle") << QPoint(39, 16) << false;
    }

    void circlesCentredTheirSquaresReachBeyond()
    {
        QFETCH(QPoint, offset);
        QFETCH(bool, settings);
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        // The header is a child of a larger window, since the tap squares reach outside the row of
        // circles. The width splits into 16 + 356 + 16 = 388.
        QWidget window;
        auto* header = new PanelHeader(model, &window);
        window.resize(388, 120);
        header->setGeometry(16, 16, 356, header->sizeHint().height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint circle = header->settingsButton().mapTo(header, QPoint());
        // Integer halves can differ by one pixel when a height is odd, hence the tolerance of 1.
        QVERIFY(qAbs(circle.y() + CircleIconButton::circleSize / 2 - header->height() / 2) <= 1);
        QCOMPARE(header->refreshButton().mapTo(header, QPoint()).y(), circle.y());

        const QPoint at = header->mapTo(&window, circle + offset);
        QCOMPARE(window.childAt(at), settings ? &header->settingsButton() : &header->refreshButton());
        // The click goes to the native window, not to a button, so Qt's own hit testing picks the
        // receiver, as it does for a user's press.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(model.detailStack().size(), settings ? 1 : 0);
        // Read without waiting: the click itself must put the model into loading, and a click on
        // settings must not.
        QCOMPARE(model.isLoading(), !settings);
        // The refresh reaches no service; it ends before the model goes.
        QTRY_VERIFY_WITH_TIMEOUT(!model.isLoading(), 15000);
    }

    // Moving the tint sliders retints the buttons of a header that stays on screen.
    void buttonsFollowTheRetint()
    {
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        PanelHeader header(model);
        // An empty string means that both buttons followed the tint; otherwise it serves as the
        // failure message.
        const QString mismatch = retintMismatch(model, {&header.settingsButton(), &header.refreshButton()});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A frame of the pill's pulse repaints its dot and the pixel around it, nothing else of the header.
    void pillPulseRepaintsOnlyTheDot()
    {
        PanelFixture fixture;
        PanelHeader header(modelWithOneLiveMatch(fixture));
        header.resize(356, 44);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        // Lets the paints caused by showing the header pass before recording starts.
        QTest::qWait(100);
        const PaintRegions painted(header);
        // Long enough for several of the dot's steps on the way down.
        QTest::qWait(600);
        // Without this the loop below would pass on an empty list, with a pulse that never ran.
        QVERIFY(painted.regions.size() > 5);
        const LivePill* pill = header.livePill();
        const QRect area(pill->mapTo(&header, QPoint(0, 0)), pill->size());
        for (const QRegion& region : painted.regions) {
            const QRect bounds = region.boundingRect();
            QVERIFY(area.contains(bounds));
            QVERIFY2(bounds.width() <= 10 && bounds.height() <= 10,
                qPrintable(u"%1x%2"_s.arg(bounds.width()).arg(bounds.height())));
        }
    }

    // The pill breathes only while it is on screen, and a pill that comes back starts afresh.
    void pillPulsesOnlyWhileShown()
    {
        PanelFixture fixture;
        PanelHeader header(modelWithOneLiveMatch(fixture));
        QVERIFY(header.livePill());
        QVERIFY(!header.livePill()->pulse().isRunning());
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        QVERIFY(header.livePill()->pulse().isRunning());
        // The opacity must have left 1.0 before the header is hidden; only then does the 1.0 read
        // afterwards prove a reset.
        QTRY_VERIFY(header.livePill()->dotOpacity() < 0.99);
        header.hide();
        QVERIFY(!header.livePill()->pulse().isRunning());
        QCOMPARE(header.livePill()->dotOpacity(), 1.0);
    }
};

PANEL_TEST_MAIN(PanelHeaderTest)
#include "tst_PanelHeader.moc"
