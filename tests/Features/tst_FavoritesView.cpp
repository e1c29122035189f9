/*
 * Checks the list of followed teams: its order, its rows, the hint that replaces an empty list,
 * and what taps on a star or a card do to the model. Each test makes a Screen, which caches teams,
 * makes the model, follows the given ids and only then builds and shows the view. Later changes go
 * through the model, either directly or by a click. The rows are read straight afterwards without
 * waiting, so the view has to follow the model at once.
 */
#include "Core/Theme/InkTheme.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/FlagView.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/Favorites/FavoritesView.h"
#include "Features/Teams/TeamList.h"
#include "Features/Teams/TeamRow.h"
#include "Features/Teams/TeamStarButton.h"

#include "PanelFixture.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Names come back in row order, so comparing the list checks the sorting as well as the content.
QStringList names(const FavoritesView& view)
{
    QStringList list;
    for (const TeamRow* row : view.list().rows())
        list.append(row->name().text());
    return list;
}

// The favourites screen at the panel's width, the given teams followed before it is made.
struct Screen {
    // The view is declared last and so destroyed first, before the fixture that supplied its
    // model.
    PanelFixture fixture;
    AppModel* model = nullptr;
    std::unique_ptr<FavoritesView> view;

    explicit Screen(const QStringList& followed, const QJsonArray& teams = PanelFixture::teams())
    {
        // The teams are cached before the model is made, so their names are there when the view
        // builds its first rows.
        fixture.cacheTeams(teams);
        model = &fixture.makeModel();
        for (const QString& id : followed)
            model->toggleFavorite(id);
        view = std::make_unique<FavoritesView>(*model);
        view->resize(356, 560);
        view->show();
        // Several tests measure positions and wrapped lines, which are settled only once the
        // window has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
};

} // namespace

class FavoritesViewTest : public QObject {
    Q_OBJECT

private slots:
    void listsFollowedTeamsByName_data()
    {
        QTest::addColumn<QStringList>("followed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("none") << QStringList() << QStringList();
        QTest::newRow("one") << QStringList {u"3"_s} << QStringList {u"South Korea"_s};
        // Followed as 2, 1, 4, which are South Africa, Mexico and Czech Republic; by name the
        // order becomes 4, 1, 2.
        QTest::newRow("by name, not by order of following") << QStringList {
            u"2"_s, u"1"_s, u"4"_s} << QStringList {u"Czech Republic"_s, u"Mexico"_s, u"South Africa"_s};
        // Id 99 is in no cached team, yet it keeps a row. It sorts by its fallback name, so Mexico
        // comes before Team 99.
        QTest::newRow("an unknown team")
            << QStringList {u"99"_s, u"1"_s} << QStringList {u"Mexico"_s, u"Team 99"_s};
    }

    void listsFollowedTeamsByName()
    {
        QFETCH(QStringList, followed);
        QFETCH(QStringList, names);
        Screen screen(followed);
        // The leading :: is needed because the fetched column called names hides the function of
        // that name.
        QCOMPARE(::names(*screen.view), names);
        // The hint exists exactly when there are no rows.
        QCOMPARE(screen.view->list().hint() != nullptr, names.isEmpty());
        for (const TeamRow* row : screen.view->list().rows()) {
            // isVisibleTo asks about the label's own state within the row, so the answer does not
            // depend on whether the row is scrolled into view.
            QVERIFY(!row->groupLine().isVisibleTo(row));
            QCOMPARE(row->favoriteButton().symbolName(), u"star.fill"_s);
            QCOMPARE(row->favoriteButton().symbolColor(), InkTheme::accent());
        }
    }

    void emptyShowsOnlyTheHint()
    {
        Screen screen({});
        const EmptyHint* hint = screen.view->list().hint();
        QVERIFY(hint);
        QCOMPARE(hint->icon(), u"star"_s);
        QCOMPARE(hint->message(),
            u"No favorite teams yet. Tap the star on any team to follow them — their matches pin to the top "
            u"of "
            u"fixtures, and you can turn on match alerts."_s);
        // The gap is checked twice: here as the layout's margin, and below as the place where the
        // hint really ends up.
        QCOMPARE(screen.view->list().hintFrame()->layout()->contentsMargins().top(), 8);
        // The message wraps onto several lines, and the card grows to hold them all.
        QVERIFY(hint->findChild<PlainTextLabel*>()->currentLayout().lines.size() >= 2);
        // A hint lower than its heightForWidth would clip the last lines of the wrapped message.
        QCOMPARE(hint->height(), hint->heightForWidth(hint->width()));
        QCOMPARE(hint->mapTo(screen.view->list().scrollView().content(), QPoint()).y(), 8);
    }

    void unknownTeamShowsTheFallback()
    {
        Screen screen({u"99"_s});
        const TeamRow& row = *screen.view->list().rows().first();
        QCOMPARE(row.name().text(), u"Team 99"_s);
        QVERIFY(!row.code().isVisibleTo(&row));
        QCOMPARE(row.flag().phase(), FlagView::Phase::noAddress);
        // No code column: the name's column runs to 24 points before the star.
        const int nameEnd = row.name().mapTo(&row, QPoint(row.name().width(), 0)).x();
        // nameEnd is the x just past the name's last pixel, so the difference is the exact gap.
        QCOMPARE(row.favoriteButton().geometry().left() - nameEnd, 24);
    }

    void longNameIsCutOnOneLine()
    {
        // The long team is added to the usual ones, and its id 7 is the only one followed, so it
        // is sure to be the first row.
        QJsonArray teams = PanelFixture::teams();
        teams.append(QJsonObject {{u"id"_s, u"7"_s},
            {u"name_en"_s, u"The United Federation of Very Long Football Team Names and Islands"_s},
            {u"fifa_code"_s, u"LNG"_s}, {u"flag"_s, QString()}, {u"groups"_s, u"B"_s}});
        Screen screen({u"7"_s}, teams);
        const TeamRow& row = *screen.view->list().rows().first();
        const PlainTextLabel::Layout layout = row.name().currentLayout();
        QCOMPARE(layout.lines.size(), 1);
        QVERIFY(layout.truncated);
        // The star and the code column keep their sizes, so the name is the part that gives way.
        QCOMPARE(row.favoriteButton().size(), QSize(28, 28));
        // QRect::right() is the last column inside the button, so staying below the row's width
        // means that no part is pushed out.
        QVERIFY(row.favoriteButton().geometry().right() < row.width());
        QCOMPARE(row.code().width(), TeamRow::codeWidth);
    }

    void starUnfollowsWithoutOpening()
    {
        Screen screen({u"1"_s, u"3"_s});
        // Sorted by name, Mexico stands before South Korea. The click removes this row, so the
        // pointer must not be used after it.
        TeamRow* mexico = screen.view->list().rows().first();
        // Without a position the click goes to the middle of the button.
        QTest::mouseClick(&mexico->favoriteButton(), Qt::LeftButton);
        QCOMPARE(screen.model->favoriteTeamIDs(), QSet<QString> {u"3"_s});
        // An empty stack shows that the click on the star did not also count as a tap on the card
        // around it.
        QVERIFY(screen.model->detailStack().isEmpty());
        QCOMPARE(names(*screen.view), QStringList {u"South Korea"_s});
        QVERIFY(!screen.view->list().hint());

        // The last card leaves for the hint.
        QTest::mouseClick(&screen.view->list().rows().first()->favoriteButton(), Qt::LeftButton);
        QVERIFY(screen.model->favoriteTeamIDs().isEmpty());
        QVERIFY(screen.view->list().rows().isEmpty());
        QVERIFY(screen.view->list().hint());
    }

    void cardTapOpensTheTeam()
    {
        Screen screen({u"4"_s});
        TeamRow& row = *screen.view->list().rows().first();
        // The middle of the row lies well away from the star at its right end.
        QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(row.width() / 2, row.height() / 2));
        QCOMPARE(screen.model->detailStack(), QList<PanelRoute> {PanelRoute::team(u"4"_s)});
        // Opening a team leaves it followed.
        QCOMPARE(screen.model->favoriteTeamIDs(), QSet<QString> {u"4"_s});
    }

    void followingElsewhereAddsTheCard()
    {
        Screen screen({});
        // Follows through the model, as another screen would. The view was built empty, so it must
        // both add the row and drop the hint.
        screen.model->toggleFavorite(u"2"_s);
        QCOMPARE(names(*screen.view), QStringList {u"South Africa"_s});
        QVERIFY(!screen.view->list().hint());
    }
};

PANEL_TEST_MAIN(FavoritesViewTest)
#include "tst_FavoritesView.moc"
