/*
 * Checks which blocks a team's page shows, how they are spaced, and how its follow button and
 * match cards work with the model. Page prepares a model with loaded data and opens one team on
 * it, so a test differs from the next mainly in the team it names. Taps are checked by what they
 * leave in the model, and a change made in the model by what the widgets then show. State and
 * texts are compared at once; only the button's animated colours are waited for.
 */
#include "Core/Theme/InkTheme.h"
#include "DesignSystem/FlagView.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/SectionCaption.h"
#include "Features/Detail/FollowButton.h"
#include "Features/Detail/TeamDetailView.h"
#include "Features/Shared/MatchCard.h"
#include "Features/Shared/SymbolLabel.h"
#include "Features/Standings/StandingsTable.h"
#include "Navigation/DetailRouter.h"
#include "Navigation/DetailScaffold.h"

#include "LoopbackService.h"
#include "PanelFixture.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only the ID is sent. These tests ask whether a team is in the table, not what its figures are.
QJsonObject entry(const QString& teamID)
{
    return {{u"team_id"_s, teamID}};
}

// The model knows the fixture's teams and three games from its cache and loads group A's table (teams
// 1 to 3; team 4 is in no table) from the service. Mexico's games come in no kickoff order.
struct Page {
    // Destruction runs from the bottom up, so the view is gone before the fixture its model came
    // from, and the service, whose URL the fixture was given, goes last.
    LoopbackService service;
    PanelFixture fixture {service.url()};
    AppModel* model = nullptr;
    std::unique_ptr<TeamDetailView> view;

    explicit Page(const QString& teamID)
    {
        fixture.cacheTeams(PanelFixture::teams());
        fixture.cacheStadiums(PanelFixture::stadiums());
        // By kickoff the games run g0, g1, g2, but they are stored as g1, g2, g0, so an unsorted
        // schedule shows up. Team 1 plays in all three, once as the second team named; team 2 has
        // only g1, and team 4 has none.
        fixture.cacheGames({PanelFixture::game(u"g1"_s, u"1"_s, u"2"_s, u"06/11/2026 13:00"_s),
            PanelFixture::game(u"g2"_s, u"3"_s, u"1"_s, u"06/18/2026 13:00"_s),
            PanelFixture::game(
                u"g0"_s, u"1"_s, u"3"_s, u"06/05/2026 13:00"_s, u"finished"_s, u"1"_s, u"0"_s)});
        service.setBody(u"/get/groups"_s,
            PanelFixture::body(u"groups"_s,
                {QJsonObject {{u"group"_s, u"A"_s},
                    {u"teams"_s, QJsonArray {entry(u"2"_s), entry(u"1"_s), entry(u"3"_s)}}}}));
        model = &fixture.makeModel();
        model->refresh();
        // The tables come from the service alone, so once they are there the load has really
        // brought its answer and the page can be built on it.
        QTRY_VERIFY_WITH_TIMEOUT(!model->isLoading() && !model->standings().isEmpty(), 15000);
        view = std::make_unique<TeamDetailView>(*model, teamID);
        view->resize(388, 900);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
};

// Keeps the order in which the page holds its cards, so comparing the result checks sorting as
// well as selection.
QStringList cardIDs(const TeamDetailView& view)
{
    QStringList ids;
    for (const MatchCard* card : view.scheduleCards())
        ids.append(card->match().id);
    return ids;
}

} // namespace

class TeamPageTest : public QObject {
    Q_OBJECT

private slots:
    // The last two rows differ in how much is known: team 4 has a name but no table and no games,
    // while 99 is unknown and falls back to a title made from its ID. An empty subtitle also
    // stands for "no group section" in the test.
    void sectionsFollowTheState_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QStringList>("schedule");
        QTest::newRow("in a table, with matches")
            << u"1"_s << u"Mexico"_s << u"Group A"_s << QStringList {u"g0"_s, u"g1"_s, u"g2"_s};
        QTest::newRow("in a table, one match")
            << u"2"_s << u"South Africa"_s << u"Group A"_s << QStringList {u"g1"_s};
        QTest::newRow("in no table, no matches")
            << u"4"_s << u"Czech Republic"_s << QString() << QStringList();
        QTest::newRow("unknown team") << u"99"_s << u"Team 99"_s << QString() << QStringList();
    }

    void sectionsFollowTheState()
    {
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QStringList, schedule);
        Page page(id);
        const TeamDetailView& view = *page.view;
        QCOMPARE(view.scaffold().titleLabel().text(), title);
        QCOMPARE(view.nameLabel().text(), title);
        // isVisibleTo asks whether the label would show if the page did, so a hidden parent in
        // between counts as hidden too.
        QCOMPARE(view.scaffold().subtitleLabel().isVisibleTo(&view), !subtitle.isEmpty());
        QCOMPARE(view.scaffold().subtitleLabel().text(), subtitle);

        const bool grouped = !subtitle.isEmpty();
        QCOMPARE(view.groupSection().isVisibleTo(&view), grouped);
        if (grouped) {
            QCOMPARE(view.groupCaptionLabel().displayText(), u"GROUP A STANDINGS"_s);
            QVERIFY(view.standingsTable());
            QCOMPARE(view.standingsTable()->highlightTeamID(), std::optional(id));
            QCOMPARE(view.standingsTable()->standing().group, u"A"_s);
        }
        QCOMPARE(view.scheduleSection().isVisibleTo(&view), !schedule.isEmpty());
        QCOMPARE(cardIDs(view), schedule);
        // Each caption stands 4 points in, above its section's rows, 8 and 10 points apart.
        if (grouped) {
            const QWidget& caption = view.groupCaptionLabel();
            QCOMPARE(caption.geometry().left(), 4);
            // QRect's bottom() is the last row inside the rectangle, one less than top plus
            // height. A caption at top 2 with height 14 ends at 15, so a table at 24 gives 24 - 15
            // - 1 = 8 points of gap.
            QCOMPARE(view.standingsTable()->geometry().top() - caption.geometry().bottom() - 1, 8);
        }
        if (!schedule.isEmpty()) {
            const SectionCaption& caption = view.scheduleCaptionLabel();
            QCOMPARE(caption.displayText(), u"SCHEDULE"_s);
            QCOMPARE(caption.geometry().left(), 4);
            QCOMPARE(caption.geometry().top(), 2);
            QCOMPARE(view.scheduleCards().first()->geometry().top() - caption.geometry().bottom() - 1, 10);
        }

        // The blocks stack in order: header, table, schedule.
        if (grouped && !schedule.isEmpty()) {
            // y() counts from each block's own parent, so this comparison holds only while the
            // three blocks share one. Both grouped teams in the data also have matches and get
            // here.
            QVERIFY(view.headerCard().y() < view.groupSection().y());
            QVERIFY(view.groupSection().y() < view.scheduleSection().y());
        }
    }

    void groupCaption_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("shown");
        QTest::newRow("B") << u"B"_s << u"GROUP B STANDINGS"_s;
        QTest::newRow("L") << u"L"_s << u"GROUP L STANDINGS"_s;
    }

    // The text goes through a SectionCaption and is read back with displayText(), so the capitals
    // are checked as they are shown, not as groupCaption returns them.
    void groupCaption()
    {
        QFETCH(QString, group);
        QFETCH(QString, shown);
        GroupStanding standing;
        standing.group = group;
        SectionCaption caption(TeamDetailView::groupCaption(standing));
        QCOMPARE(caption.displayText(), shown);
    }

    void headerHasTheFlagAndName()
    {
        Page page(u"1"_s);
        // This team has neither an emoji nor a flag address, and the flag must still keep its full
        // size so that the header doesn't collapse.
        QCOMPARE(page.view->flag().size(), QSize(66, 44));
        QVERIFY(page.view->flag().emoji().isEmpty());
        QCOMPARE(page.view->flag().phase(), FlagView::Phase::noAddress);
        // The follow button spans the card inside its padding.
        const QWidget& card = page.view->headerCard();
        // The 32 is a padding of 16 on each side of the card.
        QCOMPARE(page.view->followButton().width(), card.width() - 32);
    }

    void followButtonToggles()
    {
        Page page(u"3"_s);
        FollowButton& follow = page.view->followButton();
        QCOMPARE(follow.text().text(), u"Follow"_s);
        QCOMPARE(follow.star().systemName(), u"star"_s);
        QCOMPARE(follow.radius(), 13.0);
        // QColor stores alpha in whole steps, so 0.12 doesn't come back exactly and is compared
        // within 0.005.
        QVERIFY(qAbs(follow.fillColor().alphaF() - 0.12f) < 0.005f);

        QTest::mouseClick(&follow, Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(page.model->favoriteTeamIDs().contains(u"3"_s));
        QCOMPARE(follow.text().text(), u"Following"_s);
        QCOMPARE(follow.star().systemName(), u"star.fill"_s);
        // Text and star switch with the click, but the colours fade with this level. They can be
        // compared with their final values only once it has reached 1.
        QTRY_COMPARE(follow.followLevel(), 1.0);
        QCOMPARE(follow.labelColor(), QColor(Qt::white));
        QCOMPARE(follow.fillColor().rgba(), InkTheme::accent().rgba());

        // Unfollowed from another page: this one shows it at once.
        page.model->toggleFavorite(u"3"_s);
        QCOMPARE(follow.text().text(), u"Follow"_s);
        // Only the text and the state are checked here, since the colours are still fading back at
        // this point.
        QVERIFY(!follow.isFollowing());
    }

    void scheduleCardOpensTheMatch()
    {
        Page page(u"1"_s);
        QCOMPARE(page.view->scheduleCards().size(), 3);
        // In kickoff order index 1 is g1; in the order the games were stored it would be g2, so
        // the route opened below also proves that the tap follows the sorted cards.
        MatchCard& card = *page.view->scheduleCards().at(1);
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(card.width() / 2, card.height() - 8));
        QCOMPARE(page.model->detailStack(), QList<PanelRoute> {PanelRoute::match(u"g1"_s)});
    }

    void routerBuildsThePage()
    {
        Page page(u"2"_s);
        DetailRouter router(*page.model, PanelRoute::team(u"2"_s));
        // The cast gives null when the router built some other kind of page, so it is verified
        // before the team ID is read through it.
        const auto* built = qobject_cast<const TeamDetailView*>(&router.page());
        QVERIFY(built);
        QCOMPARE(built->teamID(), u"2"_s);
    }
};

PANEL_TEST_MAIN(TeamPageTest)
#include "tst_TeamPage.moc"
