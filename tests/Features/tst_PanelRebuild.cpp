#include "Core/Updates/UpdateController.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/Favorites/FavoritesView.h"
#include "Features/Fixtures/FixturesView.h"
#include "Features/PanelStrip.h"
#include "Features/RootPanelView.h"
#include "Features/SectionPage.h"
#include "Features/Shared/MatchCard.h"
#include "Features/Shared/MatchPinButton.h"
#include "Features/Teams/TeamList.h"
#include "Features/Teams/TeamRow.h"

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
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^SelfUpdater failed to start"_s));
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
