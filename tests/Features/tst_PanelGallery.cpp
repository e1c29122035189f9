// Pictures of the panel's main road, each taken in the shown panel and checked against what the panel
// is to draw there: the header in its states, the banners, the fixtures screen on match days of the
// sample service's data (one of shared kickoffs, with the cards' pins), an empty day, the loading state,
// and the match page of a live, a finished and an unknown match with its back chevron.

#include "Core/Theme/InkTheme.h"
#include "Core/Theme/Metrics.h"
#include "DesignSystem/CircleIconButton.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/FlagView.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/IconTile.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/SectionSwitcher.h"
#include "Features/BannerPresenter.h"
#include "Features/Detail/MatchDetailView.h"
#include "Features/Detail/MatchScoreboard.h"
#include "Features/Detail/TeamColumnButton.h"
#include "Features/Fixtures/DatePill.h"
#include "Features/Fixtures/DateStrip.h"
#include "Features/Fixtures/FixturesView.h"
#include "Features/PanelStrip.h"
#include "Features/RootPanelView.h"
#include "Features/SectionPage.h"
#include "Features/Shared/BannerView.h"
#include "Features/Shared/LivePill.h"
#include "Features/Shared/MatchCard.h"
#include "Features/Shared/MatchPinButton.h"
#include "Features/Shared/PanelHeader.h"
#include "Features/Shared/SkeletonRow.h"
#include "Features/Shared/SymbolLabel.h"
#include "Navigation/DetailScaffold.h"

#include "GalleryPanel.h"
#include "GalleryTournament.h"
#include "HeldFirstLoad.h"
#include "LayoutChecks.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Tournament time for the match day: game 4 is over, game 8 is in its second half, game 7 is to come.
const QString replayInstant = u"2026-06-13T20:30:00Z"_s;
const QString matchDay = u"2026-06-13"_s;
// A day of long names: Czech Republic – South Africa and Switzerland – Bosnia & Herzegovina.
const QString longNamesDay = u"2026-06-18"_s;
// A day of shared kickoffs, each card with its pin.
const QString sharedKickoffDay = u"2026-06-25"_s;

FixturesView& fixturesOf(const GalleryPanel& panel)
{
    return *qobject_cast<FixturesView*>(&panel.root().strip().sectionPage().screen());
}

} // namespace

class PanelGalleryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_tournament.load(replayInstant));
        m_model = &m_tournament.model();
        m_model->setSelectedDate(matchDay);
        m_model->applySelectedDateFilter();
    }

    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void matchDayHasEveryState()
    {
        QSet<MatchStatus> states;
        for (const Match& match : m_model->matches())
            states.insert(match.status);
        QVERIFY(states.contains(MatchStatus::finished));
        QVERIFY(states.contains(MatchStatus::inPlay));
        QVERIFY(states.contains(MatchStatus::scheduled));
    }

    // The header at the top of the section page: the title over the status line, the live pill and the
    // two round buttons, 16 points inside the panel, with the switcher 12 points below.
    void header_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::newRow("updated, with live pill") << u"header-live"_s << u"Updated \\d+:\\d\\d"_s;
        QTest::newRow("nothing loaded") << u"header-world-cup"_s << u"World Cup 2026"_s;
        QTest::newRow("loading") << u"header-loading"_s << u"Loading…"_s;
    }

    void header()
    {
        QFETCH(QString, name);
        QFETCH(QString, status);
        HeldFirstLoad empty(name == u"header-loading"_s);
        AppModel& model = name == u"header-live"_s ? *m_model : empty.model;
        GalleryPanel panel(model);
        QVERIFY(panel.showPanel());
        QTest::qWait(200);
        const SectionPage& page = panel.root().strip().sectionPage();
        const PanelHeader& header = page.header();
        panel.save(u"panel-"_s + name, header, 8);

        QVERIFY(QRegularExpression(u"^"_s + status + u"$"_s).match(header.statusLabel().text()).hasMatch());
        QCOMPARE(header.geometry().topLeft(), QPoint(16, 16));
        QCOMPARE(header.width(), GalleryPanel::panelSize.width() - 32);
        QCOMPARE(header.statusLabel().y(), header.titleLabel().geometry().bottom() + 1 + 2);
        QCOMPARE(header.height(), header.titleLabel().height() + 2 + header.statusLabel().height());
        QCOMPARE(page.switcher().y(), header.geometry().bottom() + 1 + 12);
        const bool live = !model.liveMatchesCache().isEmpty();
        QCOMPARE(header.livePill() != nullptr, live);
        const QRect buttons(header.settingsButton().mapTo(&header, QPoint()), QSize(32 + 6 + 32, 32));
        QCOMPARE(header.refreshButton().mapTo(&header, QPoint()).x(), buttons.x() + 32 + 6);
        QCOMPARE(buttons.right(), header.width() - 1);
        // The circles, not their tap squares, stand in the middle of the header's height.
        QVERIFY(qAbs(2 * buttons.top() + 32 - header.height()) <= 1);
        if (live) {
            QCOMPARE(header.livePill()->text(), u"%1 LIVE"_s.arg(model.liveMatchesCache().size()));
            QCOMPARE(header.livePill()->geometry().right() + 1 + 8, buttons.left());
        }
    }

    // Over the panel, 16 points in from its sides and 10 from its top; short texts keep to one line.
    void banner_data()
    {
        QTest::addColumn<BannerState>("banner");
        QTest::addColumn<int>("messageLines");
        QTest::newRow("kick-off") << BannerState {u"k"_s,
            u"Kick-off: Switzerland vs Bosnia and Herzegovina"_s, u"SoFi Stadium · Los Angeles"_s,
            BannerState::Kind::kickoff}
                                  << 1;
        QTest::newRow("goal") << BannerState {u"g"_s, u"Goal! Switzerland 1–1 Bosnia and Herzegovina"_s,
            u"Breel Embolo levels it in the 74th minute after a long spell of pressure from the visitors, "
            "who had led since the first half"_s,
            BannerState::Kind::goal}
                              << 2;
        QTest::newRow("full time") << BannerState {u"f"_s, u"Full time"_s, u"United States 4–1 Paraguay"_s,
            BannerState::Kind::fullTime}
                                   << 1;
        QTest::newRow("demonstration")
            << BannerState {u"demo"_s, u"Goal!"_s, u"Australia 2 – 0 Turkey"_s, BannerState::Kind::goal} << 1;
    }

    void banner()
    {
        QFETCH(BannerState, banner);
        QFETCH(int, messageLines);
        GalleryPanel panel(*m_model);
        QVERIFY(panel.showPanel());
        m_model->presentBanner(banner);
        QTRY_VERIFY(!panel.root().banners().isAnimating());
        const BannerView& view = *panel.root().banners().banner();
        panel.save(
            u"panel-banner-"_s + QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-'), view, 12);
        m_model->dismissBanner();

        QCOMPARE(view.geometry(), QRect(16, 10, 356, view.heightForWidth(356)));
        // Beside the tile (11 in, 36 wide, 11 apart) and the spacer's 4 points.
        const qreal room = 356 - 11 - 36 - 11 - 4 - 11;
        VERIFY_NO_FAULT(LayoutChecks::oneLine(view.title(), room));
        VERIFY_NO_FAULT(LayoutChecks::oneLine(view.message(), room));
        QCOMPARE(view.message().currentLayout().lines.size(), messageLines);
        QCOMPARE(view.message().currentLayout().truncated, messageLines == 2);
        QCOMPARE(view.tile().geometry().topLeft().x(), 11);
        QVERIFY(view.title().height() + 1 + view.message().height() <= view.height() - 22);
    }

    void screens_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("match");
        QTest::addColumn<bool>("banner");
        QTest::newRow("fixtures-match-day") << matchDay << QString() << false;
        QTest::newRow("fixtures-long-names") << longNamesDay << QString() << false;
        QTest::newRow("fixtures-shared-kickoff") << sharedKickoffDay << QString() << false;
        QTest::newRow("fixtures-empty-day") << u"2026-08-01"_s << QString() << false;
        QTest::newRow("match-live") << matchDay << u"8"_s << false;
        QTest::newRow("match-finished") << matchDay << u"4"_s << false;
        QTest::newRow("match-unknown") << matchDay << u"none"_s << false;
        QTest::newRow("fixtures-with-banner") << matchDay << QString() << true;
    }

    void screens()
    {
        QFETCH(QString, day);
        QFETCH(QString, match);
        QFETCH(bool, banner);
        m_model->setSelectedDate(day);
        m_model->applySelectedDateFilter();
        GalleryPanel panel(*m_model);
        QVERIFY(panel.showPanel());
        // Opened on the shown panel, as a tap would.
        if (!match.isEmpty())
            m_model->open(PanelRoute::match(match));
        if (banner)
            m_model->presentBanner({u"g"_s, u"Goal! Switzerland 1–1 Bosnia and Herzegovina"_s,
                u"Breel Embolo, 74'"_s, BannerState::Kind::goal});
        const auto closePages = qScopeGuard([this] {
            m_model->dismissBanner();
            while (!m_model->detailStack().isEmpty())
                m_model->back();
        });
        panel.settle();
        panel.save(u"panel-"_s + QString::fromUtf8(QTest::currentDataTag()));

        VERIFY_NO_FAULT(LayoutChecks::cardInsets(panel.root(), LayoutChecks::cardPaddings()));
        VERIFY_NO_FAULT(LayoutChecks::hints(panel.root()));
        VERIFY_NO_FAULT(LayoutChecks::names(panel.root()));
        if (!match.isEmpty()) {
            checkMatchPage(panel, match);
            return;
        }
        const FixturesView& fixtures = fixturesOf(panel);
        QCOMPARE(fixtures.list().y(), fixtures.dateStrip().geometry().bottom() + 1 + 12);
        for (const DatePill* pill : fixtures.dateStrip().pills())
            QCOMPARE(pill->size(), QSize(42, 54));
        QCOMPARE(fixtures.cards().size(), m_model->matches().size());
        if (fixtures.cards().isEmpty()) {
            QVERIFY(fixtures.hint());
            QCOMPARE(fixtures.hint()->mapTo(fixtures.list().content(), QPoint()).y(), 8);
            return;
        }
        if (banner) {
            const BannerView* shown = panel.root().banners().banner();
            QVERIFY(shown);
            QCOMPARE(shown->geometry().topLeft(), QPoint(16, 10));
            // Over the page: what lies under its middle is the banner.
            const QWidget* top = panel.root().childAt(shown->geometry().center());
            QVERIFY(top == shown || shown->isAncestorOf(top));
        }
        int top = 0;
        for (const MatchCard* card : fixtures.cards()) {
            QCOMPARE(card->y(), top);
            QCOMPARE(card->width(), 356);
            top += card->height() + int(Metrics::rowSpacing);
        }
        if (day == sharedKickoffDay)
            checkPins(fixtures);
    }

    // The first load still on its way: the skeleton rows, 74 high and 10 apart.
    void loadingState()
    {
        HeldFirstLoad waiting;
        GalleryPanel panel(waiting.model);
        QVERIFY(panel.showPanel());
        QTest::qWait(300);
        panel.save(u"panel-fixtures-loading"_s);
        const QList<SkeletonRow*>& rows = fixturesOf(panel).placeholders();
        QCOMPARE(rows.size(), 4);
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i)->geometry(), QRect(0, int(i) * (74 + 10), 356, 74));
    }

    // A match page opened on a shown panel before the first load has brought anything: the hint.
    void matchPageBeforeTheFirstLoad()
    {
        HeldFirstLoad waiting;
        GalleryPanel panel(waiting.model);
        QVERIFY(panel.showPanel());
        waiting.model.open(PanelRoute::match(u"7"_s));
        panel.settle();
        panel.save(u"panel-match-before-first-load"_s);
        checkMatchPage(panel, u"7"_s, &waiting.model);
    }

private:
    // An unpinned pin is the outline of the pinned one: the same shape, hollow where the pinned one is
    // filled (at 11 points its head). Each card is pinned in turn, as a tap would, and let go again.
    void checkPins(const FixturesView& fixtures)
    {
        // The cards in full view: none under the list's bottom fade or beyond it.
        const FadingScrollView& list = fixtures.list();
        const QRect inView = list.viewport()->rect().adjusted(0, 0, 0, -18);
        int pins = 0;
        for (const MatchCard* card : QList<MatchCard*>(fixtures.cards())) {
            const MatchPinButton& pin = card->pinButton();
            if (!pin.isVisible()
                || !inView.contains(QRect(card->mapTo(list.viewport(), QPoint()), card->size())))
                continue;
            ++pins;
            const QPoint ground(3, pin.height() / 2);
            const LayoutChecks::Ink outline = LayoutChecks::inkIn(pin, InkTheme::faint(), ground);
            m_model->togglePinnedMatch(card->match().id);
            const LayoutChecks::Ink fill = LayoutChecks::inkIn(pin, InkTheme::accent(), ground);
            m_model->togglePinnedMatch(card->match().id);
            QVERIFY(fill.pixels > 0);
            QVERIFY2(outline.pixels < fill.pixels * 0.9 && outline.pixels > fill.pixels / 2,
                qPrintable(u"the unpinned pin has %1 pixels of ink, the pinned one %2"_s.arg(outline.pixels)
                               .arg(fill.pixels)));
            QVERIFY(qAbs(outline.box.height() - fill.box.height()) <= 1);
        }
        QVERIFY(pins >= 2);
    }

    // The back chevron reads as a chevron set in its 14-point text: at least as tall as a capital.
    void checkBackChevron(const DetailScaffold& scaffold)
    {
        const CircleIconButton& back = scaffold.backButton();
        const LayoutChecks::Ink chevron = LayoutChecks::inkIn(back, back.tint(), QPoint(4, 16));
        const qreal capital = QFontMetricsF(Fonts::system(14, Fonts::Weight::semibold)).capHeight();
        QVERIFY2(chevron.box.height() >= capital && chevron.box.width() * 2 >= chevron.box.height(),
            qPrintable(u"the back chevron is %1×%2, a capital %3 high"_s.arg(chevron.box.width())
                           .arg(chevron.box.height())
                           .arg(capital)));
    }

    void checkMatchPage(const GalleryPanel& panel, const QString& matchID, const AppModel* model = nullptr)
    {
        const MatchDetailView& page = *panel.root().findChild<MatchDetailView*>();
        VERIFY_NO_FAULT(LayoutChecks::pageBlocks(page.scaffold()));
        checkBackChevron(page.scaffold());
        const bool known = std::any_of((model ? model : m_model)->allMatches().cbegin(),
            (model ? model : m_model)->allMatches().cend(),
            [&matchID](const Match& match) { return match.id == matchID; });
        QCOMPARE(page.missingHint() != nullptr, !known);
        if (!known) {
            QCOMPARE(page.scaffold().titleLabel().text(), u"Match"_s);
            QVERIFY(page.missingHint()->isVisible());
            return;
        }
        // The flags 16 points down from the scoreboard's top, the names under them 9 points lower.
        const MatchScoreboard& board = *page.scoreboard();
        for (const TeamColumnButton* column : {&board.homeButton(), &board.awayButton()}) {
            QCOMPARE(column->flag().mapTo(&board, QPoint()).y(), 16);
            QCOMPARE(column->flag().size(), QSize(48, 32));
            QCOMPARE(column->name().mapTo(&board, QPoint()).y(), 16 + 32 + 9);
        }
        QCOMPARE(board.centre().width(), 104);
    }

    GalleryTournament m_tournament;
    AppModel* m_model = nullptr;
};

PANEL_TEST_MAIN(PanelGalleryTest)
#include "tst_PanelGallery.moc"
