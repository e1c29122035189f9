#include "Core/Updates/UpdateController.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/Detail/MatchDetailView.h"
#include "Features/Detail/MatchInfoCard.h"
#include "Features/Favorites/FavoritesView.h"
#include "Features/Fixtures/FixturesView.h"
#include "Features/PanelStrip.h"
#include "Features/RootPanelView.h"
#include "Features/SectionPage.h"
#include "Features/Shared/MatchCard.h"
#include "Features/Shared/MatchPinButton.h"
#include "Features/Teams/TeamList.h"
#include "Features/Teams/TeamRow.h"
#include "Navigation/DetailRouter.h"
#include "Navigation/DetailScaffold.h"

#include "LayoutChecks.h"
#include "LoopbackService.h"
#include "PanelFixture.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize panelSize {388, 640};

// The shown panel over a model on a loopback service. Its loads rebuild the caches without a live
// match, so the tray title stays absent throughout.
struct Panel {
    LoopbackService service;
    PanelFixture fixture {service.url()};
    AppModel* model = nullptr;
    std::unique_ptr<UpdateController> updates;
    std::unique_ptr<RootPanelView> root;

    void show(AppModel::Section section)
    {
        // An updater without a feed says once that it does not start; this panel needs none.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(u"^SelfUpdater failed to start"_s));
        updates = std::make_unique<UpdateController>(SelfUpdateConfiguration {});
        model->setSection(section);
        root = std::make_unique<RootPanelView>(*model, *updates);
        root->resize(panelSize);
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root.get()));
    }

    template <typename Screen> const Screen* screen() const
    {
        return qobject_cast<const Screen*>(&root->strip().sectionPage().screen());
    }

    // One load from the service, waited for.
    void load()
    {
        model->refresh();
        QTRY_VERIFY(model->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!model->isLoading(), 15000);
    }

    // The frame of the page on top of the strip.
    const DetailScaffold* topPage() const
    {
        const QList<DetailRouter*>& pages = root->strip().pages();
        return pages.isEmpty() ? nullptr : pages.last()->page().findChild<DetailScaffold*>();
    }

    // A load whose rebuild keeps the tray title, with the title's signal heard by nobody: as it would be
    // if the title announced only real changes.
    void loadKeepingTheTitle()
    {
        QCOMPARE(model->trayTitle(), std::nullopt);
        QObject::disconnect(model, &AppModel::trayTitleChanged, nullptr, nullptr);
        model->refresh();
        QTRY_VERIFY(model->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!model->isLoading(), 15000);
        QCOMPARE(model->trayTitle(), std::nullopt);
    }
};

QStringList pinnedIDs(const FixturesView& view)
{
    QStringList ids;
    for (const MatchCard* card : view.cards()) {
        if (card->pinButton().isVisibleTo(card))
            ids.append(card->match().id);
    }
    return ids;
}

} // namespace

class PanelRebuildTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    // The pin of a shared kickoff follows the contested kickoffs, a cache; the card that was already
    // shown keeps its match unchanged, so only the rebuild tells it.
    void cardsShowThePinOnceAKickoffIsShared()
    {
        Panel panel;
        panel.fixture.cacheTeams(PanelFixture::teams());
        panel.fixture.cacheStadiums(PanelFixture::stadiums());
        const QJsonObject first = PanelFixture::game(u"1"_s, u"1"_s, u"2"_s, u"06/11/2026 13:00"_s);
        panel.fixture.cacheGames({first});
        panel.model = &panel.fixture.makeModel();
        panel.model->setSelectedDate(u"2026-06-11"_s);
        panel.model->applySelectedDateFilter();
        panel.show(AppModel::Section::fixtures);
        const FixturesView* shown = panel.screen<FixturesView>();
        QVERIFY(shown);
        const FixturesView& view = *shown;
        QCOMPARE(view.cards().size(), 1);
        QCOMPARE(pinnedIDs(view), QStringList());

        panel.service.setBody(u"/get/games"_s,
            PanelFixture::body(
                u"games"_s, {first, PanelFixture::game(u"2"_s, u"3"_s, u"4"_s, u"06/11/2026 13:00"_s)}));
        panel.loadKeepingTheTitle();
        QCOMPARE(view.cards().size(), 2);
        QCOMPARE(pinnedIDs(view), QStringList({u"1"_s, u"2"_s}));
    }

    // A page that changes its blocks on a shown panel lays them all out: into the hint, out of it, and
    // with sections that come and go.
    void pagesLayOutTheirNewBlocks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hint");
        QTest::newRow("a reload drops the match") << u"drop"_s << u"Match"_s << true;
        QTest::newRow("a load brings the match") << u"bring"_s << u"Group A"_s << false;
        QTest::newRow("the venue row, stadiums unknown") << u"venue"_s << u"Stadium"_s << true;
        QTest::newRow("a load brings the stadium") << u"stadium"_s << u"Estadio Azteca"_s << false;
        QTest::newRow("a load brings the team's matches") << u"team"_s << u"Mexico"_s << false;
    }

    void pagesLayOutTheirNewBlocks()
    {
        QFETCH(QString, change);
        QFETCH(QString, title);
        QFETCH(bool, hint);
        Panel panel;
        const QJsonObject game = PanelFixture::game(u"1"_s, u"1"_s, u"2"_s, u"06/11/2026 13:00"_s);
        const QJsonObject other = PanelFixture::game(u"2"_s, u"3"_s, u"4"_s, u"06/11/2026 16:00"_s);
        panel.fixture.cacheTeams(PanelFixture::teams());
        if (change == u"drop"_s || change == u"venue"_s)
            panel.fixture.cacheGames({game, other});
        panel.model = &panel.fixture.makeModel();
        panel.show(AppModel::Section::fixtures);
        panel.service.setBody(u"/get/teams"_s, PanelFixture::body(u"teams"_s, PanelFixture::teams()));
        const QJsonArray games = change == u"drop"_s ? QJsonArray {other} : QJsonArray {game, other};
        panel.service.setBody(u"/get/games"_s, PanelFixture::body(u"games"_s, games));
        if (change == u"stadium"_s)
            panel.service.setBody(
                u"/get/stadiums"_s, PanelFixture::body(u"stadiums"_s, PanelFixture::stadiums()));

        if (change == u"stadium"_s)
            panel.model->open(PanelRoute::stadium(u"1"_s));
        else if (change == u"team"_s)
            panel.model->open(PanelRoute::team(u"1"_s));
        else
            panel.model->open(PanelRoute::match(u"1"_s));
        QTRY_VERIFY(!panel.root->strip().isSliding());
        if (change == u"venue"_s) {
            const MatchInfoCard& info = *panel.root->findChild<MatchDetailView*>()->infoCard();
            QTest::mouseClick(&info.venueButton(), Qt::LeftButton, {}, info.venueButton().rect().center());
            QTRY_COMPARE(panel.root->strip().pages().size(), 2);
            QTRY_VERIFY(!panel.root->strip().isSliding());
        } else {
            panel.load();
        }
        const DetailScaffold* page = panel.topPage();
        QVERIFY(page);
        QTRY_COMPARE(page->titleLabel().text(), title);
        QCOMPARE(page->findChild<EmptyHint*>() != nullptr, hint);
        // Laid out by the next turn of the event loop, and never painted before (no warning).
        QTRY_VERIFY2(LayoutChecks::pageBlocks(*page).isEmpty(), qPrintable(LayoutChecks::pageBlocks(*page)));
        VERIFY_NO_FAULT(LayoutChecks::hints(*page));
    }

    // A followed team is named from the followed-teams cache, which a load of the teams rebuilds.
    void favouriteIsNamedOnceItsTeamIsKnown()
    {
        Panel panel;
        panel.model = &panel.fixture.makeModel();
        panel.model->toggleFavorite(u"1"_s);
        panel.show(AppModel::Section::favorites);
        const FavoritesView* shown = panel.screen<FavoritesView>();
        QVERIFY(shown);
        const TeamList& list = shown->list();
        QCOMPARE(list.rows().size(), 1);
        QCOMPARE(list.rows().first()->name().text(), u"Team 1"_s);

        panel.service.setBody(u"/get/teams"_s, PanelFixture::body(u"teams"_s, PanelFixture::teams()));
        panel.loadKeepingTheTitle();
        QCOMPARE(list.rows().size(), 1);
        QCOMPARE(list.rows().first()->name().text(), u"Mexico"_s);
    }
};

PANEL_TEST_MAIN(PanelRebuildTest)
#include "tst_PanelRebuild.moc"
