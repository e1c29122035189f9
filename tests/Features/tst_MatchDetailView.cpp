/*
 * Checks the match page as a user meets it: title, scoreboard, scorers, facts, follow buttons, and
 * the hint shown when the match id is unknown. Page fills the caches with games(), makes the
 * model, opens the view for one id and waits for its window, so the tests start from a page on
 * screen. Clicks are then judged by the model's detail stack and favourites as well as by the
 * widgets. The last test adds a local service and refreshes the model, to see the open page follow
 * new data and then lose its match.
 */
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/PressableButton.h"
#include "DesignSystem/StatusBadge.h"
#include "Features/Detail/FollowButton.h"
#include "Features/Detail/MatchDetailView.h"
#include "Features/Detail/MatchInfoCard.h"
#include "Features/Detail/MatchInfoRow.h"
#include "Features/Detail/MatchScoreboard.h"
#include "Features/Detail/MatchScorersCard.h"
#include "Features/Detail/ScorerColumn.h"
#include "Features/Detail/TeamColumnButton.h"
#include "Features/Shared/ScoreLine.h"
#include "Features/Shared/SymbolLabel.h"
#include "Navigation/DetailScaffold.h"

#include "LoopbackService.h"
#include "PanelFixture.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Takes the game by value, so the fields go into a copy. Scorers are text holding a JSON array, or
// the word null for a side without any.
QJsonObject withScorers(QJsonObject game, const QString& home, const QString& away)
{
    game.insert(u"home_scorers"_s, home);
    game.insert(u"away_scorers"_s, away);
    return game;
}

// "s" scheduled, "p" in play without scores, "f" finished with scorers on the home side only,
// "b" finished with scorers on both sides, "k" a knockout match without group.
QJsonArray games()
{
    QJsonObject knockout = PanelFixture::game(u"k"_s, u"2"_s, u"3"_s, u"07/19/2026 13:00"_s);
    knockout.insert(u"group"_s, QString());
    knockout.insert(u"type"_s, u"final"_s);
    // The order matters to pageFollowsLoads(), which replaces and later removes the entry at index
    // 1 and means "p" by it.
    return {PanelFixture::game(u"s"_s, u"1"_s, u"2"_s, u"06/11/2026 13:00"_s),
        PanelFixture::game(u"p"_s, u"3"_s, u"4"_s, u"06/12/2026 13:00"_s, u"55"_s),
        withScorers(
            PanelFixture::game(u"f"_s, u"1"_s, u"3"_s, u"06/13/2026 13:00"_s, u"finished"_s, u"2"_s, u"0"_s),
            uR"(["Julián Quiñones","Raúl Jiménez"])"_s, u"null"_s),
        withScorers(
            PanelFixture::game(u"b"_s, u"2"_s, u"4"_s, u"06/14/2026 13:00"_s, u"finished"_s, u"1"_s, u"1"_s),
            uR"(["Lyle Foster"])"_s, uR"(["Patrik Schick"])"_s),
        knockout};
}

// Members are destroyed from the last to the first, so the view goes before the fixture that made
// the model it refers to.
struct Page {
    PanelFixture fixture;
    AppModel* model = nullptr;
    std::unique_ptr<MatchDetailView> view;

    // By default the address is a local port on which no test here starts a service, so the page
    // lives on the cached data; a test that wants loads passes the address of its own service.
    explicit Page(const QString& matchID, const QString& baseURL = u"http://127.0.0.1:1"_s)
        : fixture(baseURL)
    {
        fixture.cacheTeams(PanelFixture::teams());
        fixture.cacheStadiums(PanelFixture::stadiums());
        fixture.cacheGames(games());
        model = &fixture.makeModel();
        view = std::make_unique<MatchDetailView>(*model, matchID);
        view->resize(388, 700);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
};

QStringList texts(const ScorerColumn& column)
{
    QStringList list;
    for (const PlainTextLabel* entry : column.entries())
        list.append(entry->text());
    return list;
}

} // namespace

class MatchDetailViewTest : public QObject {
    Q_OBJECT

private slots:
    void unknownMatchShowsTheHint()
    {
        Page page(u"404"_s);
        QCOMPARE(page.view->scaffold().titleLabel().text(), u"Match"_s);
        QVERIFY(!page.view->scaffold().subtitleLabel().isVisibleTo(page.view.get()));
        QVERIFY(page.view->missingHint());
        QCOMPARE(page.view->missingHint()->icon(), u"sportscourt"_s);
        QCOMPARE(page.view->missingHint()->message(), u"This match isn’t available."_s);
        QVERIFY(!page.view->scoreboard());
        QVERIFY(!page.view->infoCard());
        QVERIFY(!page.view->homeFollowButton());
    }

    // The group wins when there is one. Otherwise the round is turned word by word: the first
    // character stays as it is and later letters become small, so "FINAL" gives "Final", while in
    // "3RD" the digit takes the first place and leaves "rd" small.
    void title_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("round");
        QTest::addColumn<QString>("title");
        QTest::newRow("group match") << u"A"_s << u"GROUP"_s << u"Group A"_s;
        QTest::newRow("final") << QString() << u"FINAL"_s << u"Final"_s;
        QTest::newRow("letters and digits") << QString() << u"R16"_s << u"R16"_s;
        QTest::newRow("digit first") << QString() << u"3RD"_s << u"3rd"_s;
        QTest::newRow("word by word") << QString() << u"ROUND OF 16"_s << u"Round Of 16"_s;
    }

    void title()
    {
        QFETCH(QString, group);
        QFETCH(QString, round);
        QFETCH(QString, title);
        Match match;
        match.groupName = group;
        match.round = round;
        QCOMPARE(MatchDetailView::title(match), title);
    }

    void foundMatchHasItsTitleAndBlocks()
    {
        Page page(u"k"_s);
        QCOMPARE(page.view->scaffold().titleLabel().text(), u"Final"_s);
        // The kickoff is cached as 13:00 and expected as 19:00, here and in the facts row below,
        // so both places must show the same converted time.
        QCOMPARE(page.view->scaffold().subtitleLabel().text(), u"Sun, Jul 19 · 19:00"_s);
        QVERIFY(page.view->scaffold().subtitleLabel().isVisibleTo(page.view.get()));
        QVERIFY(!page.view->missingHint());
        QVERIFY(page.view->scoreboard());
        QVERIFY(!page.view->scorersCard());
        QVERIFY(page.view->infoCard());
        // The row shows the round in capitals, while the title above has it in mixed case.
        QCOMPARE(page.view->infoCard()->stageRow().value().text(), u"FINAL"_s);
        QCOMPARE(page.view->infoCard()->venueRow().value().text(), u"Estadio Azteca · Mexico City"_s);
        QCOMPARE(page.view->infoCard()->kickoffRow().value().text(), u"Sun, Jul 19 · 19:00"_s);
    }

    void centreFollowsTheStatus_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("scheduled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        QTest::newRow("scheduled") << u"s"_s << true << u"19:00"_s << QString();
        // The status text "55" becomes the minute in the detail line, and the missing scores
        // become a dash on either side of the separating dash.
        QTest::newRow("in play, no score yet") << u"p"_s << false << u"– – –"_s << u"55' elapsed"_s;
        QTest::newRow("finished") << u"f"_s << false << u"2 – 0"_s << u"Full-time"_s;
    }

    void centreFollowsTheStatus()
    {
        QFETCH(QString, id);
        QFETCH(bool, scheduled);
        QFETCH(QString, text);
        QFETCH(QString, detail);
        Page page(id);
        const MatchScoreboard& board = *page.view->scoreboard();
        // One block stands in for the other according to the status, and the width check below
        // must hold in both cases.
        QCOMPARE(board.kickoffBlock().isVisibleTo(&board), scheduled);
        QCOMPARE(board.scoreBlock().isVisibleTo(&board), !scheduled);
        QCOMPARE(board.centre().width(), MatchScoreboard::centreWidth);
        if (scheduled) {
            QCOMPARE(board.kickoff().text(), text);
            QVERIFY(!board.badge().isVisibleTo(&board));
        } else {
            QCOMPARE(board.score().text(), text);
            QCOMPARE(board.detail().text(), detail);
            QVERIFY(board.badge().isVisibleTo(&board));
        }
    }

    void scorersCardOnlyWithScorers_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("home");
        QTest::addColumn<QStringList>("away");
        QTest::newRow("none") << u"s"_s << false << QStringList() << QStringList();
        // The away side was cached as null, yet its column is not left empty: it holds one entry,
        // the dash.
        QTest::newRow("home side only")
            << u"f"_s << true << QStringList {u"Julián Quiñones"_s, u"Raúl Jiménez"_s}
            << QStringList {u"—"_s};
        QTest::newRow("both sides") << u"b"_s << true << QStringList {u"Lyle Foster"_s}
                                    << QStringList {u"Patrik Schick"_s};
    }

    void scorersCardOnlyWithScorers()
    {
        QFETCH(QString, id);
        QFETCH(bool, shown);
        QFETCH(QStringList, home);
        QFETCH(QStringList, away);
        Page page(id);
        QCOMPARE(page.view->scorersCard() != nullptr, shown);
        if (!shown)
            return;
        const MatchScorersCard& card = *page.view->scorersCard();
        QCOMPARE(texts(card.homeColumn()), home);
        QCOMPARE(texts(card.awayColumn()), away);
        // Between the scoreboard and the facts, the two columns equally wide.
        QVERIFY(card.y() > page.view->scoreboard()->y());
        QVERIFY(card.y() < page.view->infoCard()->y());
        QCOMPARE(card.homeColumn().width(), card.awayColumn().width());
        if (away == QStringList {u"—"_s}) {
            const PlainTextLabel& dash = *card.awayColumn().entries().first();
            // Both middles are compared in the card's coordinates. QRect::center() rounds down, a
            // width of 20 giving 9 and one of 21 giving 10, so a difference of one point is
            // allowed.
            const int middle = dash.mapTo(&card, dash.rect().center()).x();
            const int columnMiddle = card.awayColumn().geometry().center().x();
            QVERIFY(qAbs(middle - columnMiddle) <= 1);
        }
    }

    // Only the venue opens a page, the stadium's; the team columns open the teams' pages.
    void rowsAndColumnsOpenPages()
    {
        Page page(u"f"_s);
        const MatchInfoCard& info = *page.view->infoCard();
        QVERIFY(!info.kickoffRow().hasChevron());
        QVERIFY(!info.stageRow().hasChevron());
        QVERIFY(info.venueRow().hasChevron());

        // The rows are handed out as const, while mouseClick() takes a widget that is not, hence
        // the cast. Both clicks come before the others because the stack has to be still empty
        // after them.
        QTest::mouseClick(const_cast<MatchInfoRow*>(&info.kickoffRow()), Qt::LeftButton, {}, QPoint(200, 10));
        QTest::mouseClick(const_cast<MatchInfoRow*>(&info.stageRow()), Qt::LeftButton, {}, QPoint(200, 10));
        QVERIFY(page.model->detailStack().isEmpty());

        // Anywhere along the venue row, also far from its texts.
        QTest::mouseClick(&info.venueButton(), Qt::LeftButton, {}, QPoint(info.venueButton().width() / 2, 6));
        QCOMPARE(page.model->detailStack(), QList<PanelRoute> {PanelRoute::stadium(u"1"_s)});

        // Match "f" is team 1 against team 3. Only the end of the stack is compared, and it must
        // change with each click: from the stadium to team 3, then to team 1.
        QTest::mouseClick(&page.view->scoreboard()->awayButton(), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(page.model->detailStack().last(), PanelRoute::team(u"3"_s));
        QTest::mouseClick(&page.view->scoreboard()->homeButton(), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(page.model->detailStack().last(), PanelRoute::team(u"1"_s));
    }

    void followButtonsToggleFavourites()
    {
        Page page(u"f"_s);
        // These references are kept through the toggles below, which rests on the page keeping its
        // buttons when a favourite changes; the pointer comparison after the first click checks
        // that.
        FollowButton& home = *page.view->homeFollowButton();
        FollowButton& away = *page.view->awayFollowButton();
        QCOMPARE(home.text().text(), u"Follow MEX"_s);
        QCOMPARE(away.text().text(), u"Follow KOR"_s);
        QCOMPARE(home.star().systemName(), u"star"_s);
        QCOMPARE(home.width(), away.width());

        QTest::mouseClick(&home, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(page.model->favoriteTeamIDs().contains(u"1"_s));
        QCOMPARE(page.view->homeFollowButton(), &home);
        QCOMPARE(home.text().text(), u"Following MEX"_s);
        QCOMPARE(home.star().systemName(), u"star.fill"_s);
        QVERIFY(home.isFollowing());
        // The level may take time to reach 1, so it is awaited; the label colour is read only
        // after that, when it has to be plain white.
        QTRY_COMPARE(home.followLevel(), 1.0);
        QCOMPARE(home.labelColor(), QColor(Qt::white));
        QVERIFY(!away.isFollowing());

        // Followed elsewhere, shown as followed here.
        page.model->toggleFavorite(u"3"_s);
        QCOMPARE(away.text().text(), u"Following KOR"_s);

        QTest::mouseClick(&home, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!page.model->favoriteTeamIDs().contains(u"1"_s));
        QCOMPARE(home.text().text(), u"Follow MEX"_s);
    }

    // A load that changes the score shows at once; one that drops the match turns the page into the hint.
    void pageFollowsLoads()
    {
        // Declared before the page, so it outlives the model that loads from it.
        LoopbackService service;
        Page page(u"p"_s, service.url());
        QJsonArray changed = games();
        changed.replace(
            1, PanelFixture::game(u"p"_s, u"3"_s, u"4"_s, u"06/12/2026 13:00"_s, u"71"_s, u"1"_s, u"0"_s));
        service.setBody(u"/get/games"_s, PanelFixture::body(u"games"_s, changed));
        page.model->refresh();
        // The scoreboard is asked for anew on each try, so the check holds whether the page
        // updates the widget or builds another one. The new body has to be set before refresh() is
        // called.
        QTRY_COMPARE_WITH_TIMEOUT(page.view->scoreboard()->score().text(), u"1 – 0"_s, 15000);
        QCOMPARE(page.view->scoreboard()->detail().text(), u"71' elapsed"_s);

        // With index 1 gone the service no longer lists "p", so the next load leaves the open page
        // without its match.
        changed.removeAt(1);
        service.setBody(u"/get/games"_s, PanelFixture::body(u"games"_s, changed));
        page.model->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(page.view->missingHint(), 15000);
        QCOMPARE(page.view->scaffold().titleLabel().text(), u"Match"_s);
        QVERIFY(!page.view->scoreboard());
    }
};

PANEL_TEST_MAIN(MatchDetailViewTest)
#include "tst_MatchDetailView.moc"
