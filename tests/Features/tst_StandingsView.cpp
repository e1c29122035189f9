/*
 * Exercises the standings screen from the choice of what it shows down to single badges, figures
 * and group chips. Screen builds the whole view over a model that has loaded its tables through a
 * loopback service, while Table puts one StandingsTable in a window with a standing handed to it
 * directly. Rules that need no widget are checked through static functions fed from data tables.
 * The other tests click or change the model, then read the widgets back, so they cover the path
 * from tap to model to view. Waiting forms of the checks are kept for what settles later: loading,
 * layout and animation.
 */
#include "Core/State/AppModel.h"
#include "Core/Theme/Color.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/FlagView.h"
#include "DesignSystem/InkSource.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/PressableButton.h"
#include "DesignSystem/ViewEnvironment.h"
#include "Features/SectionPage.h"
#include "Features/Shared/Hairline.h"
#include "Features/Shared/SkeletonRow.h"
#include "Features/Standings/GroupChip.h"
#include "Features/Standings/GroupSelector.h"
#include "Features/Standings/PositionBadge.h"
#include "Features/Standings/QualLegend.h"
#include "Features/Standings/StandingLine.h"
#include "Features/Standings/StandingRowView.h"
#include "Features/Standings/StandingsHeaderRow.h"
#include "Features/Standings/StandingsTable.h"
#include "Features/Standings/StandingsView.h"

#include "LoopbackService.h"
#include "PanelFixture.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Makes the enum a metatype, so it can be a column in contentChoice_data and be fetched again. The
// macro specialises a Qt template and therefore has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(StandingsView::Content)

namespace {

// Fields not set here keep StandingRow's defaults. An empty name is replaced by one made from the
// ID, so row("3", 3) is called "Team 3"; a row with a really empty name can't be built this way.
StandingRow row(const QString& teamID, qint64 position, const QString& team = {})
{
    StandingRow line;
    line.teamID = teamID;
    line.position = position;
    line.team = team.isEmpty() ? u"Team "_s + teamID : team;
    return line;
}

// IDs and positions both count up from 1, so group("A", 4) holds teams "1" to "4" already in table
// order. With rows at 0 the loop doesn't run and the result is a known letter with an empty table,
// which contentChoice_data tells apart from a letter that isn't in the list.
GroupStanding group(const QString& letter, int rows)
{
    GroupStanding standing {letter, {}};
    for (int index = 1; index <= rows; ++index)
        standing.standings.append(row(QString::number(index), index));
    return standing;
}

// Reads the IDs from the rows the lines show at this moment, not from the model, so a comparison
// covers both the order and the content of what is on screen.
QStringList teamIDs(const QList<StandingLine*>& lines)
{
    QStringList ids;
    for (const StandingLine* line : lines)
        ids.append(line->view().row().teamID);
    return ids;
}

// The numbers travel as JSON strings. Wins come from whole-number division: 6 points give 2, 3
// give 1, and 1 or 0 give none. The other figures are fixed, because the tests that load this data
// look at the order of the teams and not at their records.
QJsonObject entry(const QString& teamID, int points, int goalDifference)
{
    return {{u"team_id"_s, teamID}, {u"mp"_s, u"2"_s}, {u"w"_s, QString::number(points / 3)},
        {u"l"_s, u"0"_s}, {u"d"_s, u"0"_s}, {u"pts"_s, QString::number(points)}, {u"gf"_s, u"3"_s},
        {u"ga"_s, u"1"_s}, {u"gd"_s, QString::number(goalDifference)}};
}

// A standings screen over a model whose service serves group A's table of the fixture's four teams
// (group B has an empty table), at the panel's width.
struct Screen {
    // The order of the members matters: the service must exist before the fixture asks for its
    // URL, and destruction runs backwards, so the view goes first, then the fixture, then the
    // service. The model pointer is a plain reference into what the fixture made and is not
    // deleted here.
    LoopbackService service;
    PanelFixture fixture {service.url()};
    AppModel* model = nullptr;
    std::unique_ptr<StandingsView> view;

    // With load false nothing is served and no refresh starts, which leaves the model idle with no
    // tables; the test then drives the first load itself.
    explicit Screen(bool load = true)
    {
        // The bodies have to be in place before refresh() sends its requests.
        if (load)
            serveGroupA();
        model = &fixture.makeModel();
        if (load) {
            model->refresh();
            // An ended load is not enough on its own, since one that failed also ends but brings
            // no tables. Waiting for both means the view below is built on settled data.
            QTRY_VERIFY_WITH_TIMEOUT(!model->isLoading() && !model->standings().isEmpty(), 15000);
        }
        view = std::make_unique<StandingsView>(*model);
        view->resize(356, 560);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    // The teams are served as 2, 1, 3, 4 with 3, 6, 0 and 1 points, so sorting by points gives 1,
    // 2, 4, 3. As the two orders differ, a screen that merely kept the service's order would be
    // noticed. Group B arrives with an empty array, so it is known but has no rows.
    void serveGroupA()
    {
        service.setBody(u"/get/teams"_s, PanelFixture::body(u"teams"_s, PanelFixture::teams()));
        service.setBody(u"/get/groups"_s,
            PanelFixture::body(u"groups"_s,
                {QJsonObject {{u"group"_s, u"A"_s},
                     {u"teams"_s,
                         QJsonArray {entry(u"2"_s, 3, 1), entry(u"1"_s, 6, 4), entry(u"3"_s, 0, -2),
                             entry(u"4"_s, 1, 0)}}},
                    QJsonObject {{u"group"_s, u"B"_s}, {u"teams"_s, QJsonArray {}}}}));
    }
};

// A table on its own, laid out at a width.
struct Table {
    // Declared before the table so that it is destroyed after it; the table is built on the
    // fixture's model.
    PanelFixture fixture;
    std::unique_ptr<StandingsTable> table;

    explicit Table(const GroupStanding& standing, const std::optional<QString>& highlight = std::nullopt,
        int width = 356)
    {
        // No parent layout gives the table a size, so its height comes from its own hint once the
        // rows are in. Showing it and waiting for exposure comes next because the tests read
        // positions and widths that the layout has to have set.
        table = std::make_unique<StandingsTable>(fixture.makeModel(), standing, highlight);
        table->resize(width, table->sizeHint().height());
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    }
};

} // namespace

// QtTest runs each private slot as a test, and one with a _data partner once per row of that
// partner. The class has no members, so every test builds its own model and nothing carries over
// from one to the next.
class StandingsViewTest : public QObject {
    Q_OBJECT

private slots:
    // Rows for the selected letter win whether or not a load runs. The placeholder needs both an
    // empty list and a running load; once any group is known, a letter without rows gets the hint
    // even while loading.
    void contentChoice_data()
    {
        QTest::addColumn<QList<GroupStanding>>("standings");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<StandingsView::Content>("content");
        const QList<GroupStanding> known {group(u"A"_s, 4), group(u"B"_s, 0)};
        QTest::newRow("selected group has rows") << known << u"A"_s << false << StandingsView::Content::table;
        QTest::newRow("rows shown while loading") << known << u"A"_s << true << StandingsView::Content::table;
        QTest::newRow("selected table empty, loading")
            << known << u"B"_s << true << StandingsView::Content::hint;
        QTest::newRow("no table for the letter, loading")
            << known << u"C"_s << true << StandingsView::Content::hint;
        // A lower-case letter finds nothing although group A has four rows, so the lookup must not
        // fold case.
        QTest::newRow("letter compared exactly") << known << u"a"_s << false << StandingsView::Content::hint;
        QTest::newRow("nothing known, loading")
            << QList<GroupStanding>() << u"A"_s << true << StandingsView::Content::placeholder;
        QTest::newRow("nothing known, idle")
            << QList<GroupStanding>() << u"A"_s << false << StandingsView::Content::hint;
    }

    void contentChoice()
    {
        QFETCH(QList<GroupStanding>, standings);
        QFETCH(QString, selected);
        QFETCH(bool, loading);
        QFETCH(StandingsView::Content, content);
        QCOMPARE(StandingsView::content(standings, selected, loading), content);
    }

    // Group B stands first in the list so that taking the head would fail. The two tables for A
    // differ in length, 4 against 2, and in their first team, "1" against "other", so either
    // comparison tells which one was picked.
    void repeatedLetterShowsTheFirstTable()
    {
        GroupStanding second = group(u"A"_s, 2);
        second.standings[0].teamID = u"other"_s;
        const auto shown = StandingsView::shownStanding({group(u"B"_s, 1), group(u"A"_s, 4), second}, u"A"_s);
        // Stops the test when no table was found, before the result is dereferenced below.
        QVERIFY(shown);
        QCOMPARE(shown->standings.size(), 4);
        QCOMPARE(shown->standings.first().teamID, u"1"_s);
    }

    // With rows present the view holds a table and a legend, and the accessors of the other two
    // states return null. The tests use these pointers as the sign of which state is built.
    void loadedGroupShowsItsTableAndLegend()
    {
        Screen screen;
        const StandingsView& view = *screen.view;
        QCOMPARE(view.content(), StandingsView::Content::table);
        QVERIFY(view.table());
        QVERIFY(!view.hint());
        QVERIFY(!view.placeholder());
        // Table order from the model, not the service's order.
        QCOMPARE(teamIDs(view.table()->lines()), (QStringList {u"1"_s, u"2"_s, u"4"_s, u"3"_s}));
        for (const StandingLine* line : view.table()->lines())
            QVERIFY(!line->view().isHighlighted());
        QVERIFY(view.legend());
        QCOMPARE(view.legend()->labels().at(0)->text(), u"Qualify"_s);
        QCOMPARE(view.legend()->labels().at(1)->text(), u"Best-3rd playoff"_s);
        // The legend follows the table, 12 points below it.
        QCOMPARE(view.legend()->y() - (view.table()->y() + view.table()->height()), 12);
    }

    // The click travels through the model: the chip changes the selected group, and the view and
    // both chips follow that change. No waiting is needed for the state itself, so it must switch
    // within the click.
    void choosingAGroupWithoutRowsShowsTheHint()
    {
        Screen screen;
        StandingsView& view = *screen.view;
        GroupChip* chipB = view.selector().chips().at(1);
        QCOMPARE(chipB->letter(), u"B"_s);
        QTest::mouseClick(chipB, Qt::LeftButton);
        QCOMPARE(screen.model->selectedGroup(), u"B"_s);
        QVERIFY(chipB->isSelected());
        QVERIFY(!view.selector().chips().at(0)->isSelected());
        QCOMPARE(view.content(), StandingsView::Content::hint);
        QVERIFY(!view.table());
        QVERIFY(!view.legend());
        QVERIFY(view.hint());
        QCOMPARE(view.hint()->icon(), u"list.number"_s);
        QCOMPARE(view.hint()->message(), u"Standings will appear once matches kick off."_s);
        // The hint is a new widget whose place is set by a later layout pass, hence the waiting
        // comparison. Mapping to the list's content measures the 8 points from the top of what
        // scrolls, whatever widgets lie between.
        QTRY_COMPARE(view.hint()->mapTo(view.list().content(), QPoint(0, 0)).y(), 8);

        // Set on the model this time, not by a chip, to show that the view follows the selection
        // wherever it comes from and drops the hint again.
        screen.model->setSelectedGroup(u"A"_s);
        QCOMPARE(view.content(), StandingsView::Content::table);
        QVERIFY(!view.hint());
    }

    // The placeholder only while the first load runs with no table known; the hint once it failed.
    void firstLoadShowsThePlaceholderThenTheHint()
    {
        // Idle with no tables, so the hint is already showing before any load has begun.
        Screen screen(false);
        StandingsView& view = *screen.view;
        QCOMPARE(view.content(), StandingsView::Content::hint);
        // The load stays unfinished until finishHeldLoad below, which gives the checks in between
        // a steady placeholder to measure. No group data was served in this test, so the load ends
        // without a table and the hint returns.
        startHeldLoad(*screen.model, screen.service);
        QCOMPARE(view.content(), StandingsView::Content::placeholder);
        QVERIFY(view.placeholder());
        QVERIFY(!view.hint());
        QCOMPARE(view.placeholderFrame()->height(), StandingsView::placeholderHeight);
        QCOMPARE(view.placeholder()->height(), SkeletonRow::rowHeight);
        // The row is centred in the taller frame: what is left of the frame's height is halved
        // above and below it. The layout may place it only after the event loop has run, so this
        // check waits.
        QTRY_COMPARE(
            view.placeholder()->y(), (StandingsView::placeholderHeight - SkeletonRow::rowHeight) / 2);
        QCOMPARE(view.placeholder()->width(), view.list().content()->width());
        finishHeldLoad(*screen.model, screen.service);
        QCOMPARE(view.content(), StandingsView::Content::hint);
        QVERIFY(!view.placeholderFrame());
    }

    void rowTapOpensTheTeamPage()
    {
        Screen screen;
        StandingsTable& table = *screen.view->table();
        // The lines stand in the order 1, 2, 4, 3, so index 2 is team 4. A route built from the
        // index or from the served order would name team 3.
        QTest::mouseClick(&table.lines().at(2)->button(), Qt::LeftButton, {}, QPoint(150, 10));
        QCOMPARE(screen.model->detailStack(), QList<PanelRoute> {PanelRoute::team(u"4"_s)});
    }

    // The tap lands on the row's button between its texts, and follows the row the line shows now.
    void tapFollowsTheRowShownNow()
    {
        GroupStanding standing = group(u"A"_s, 2);
        Table table(standing);
        // Team 2 comes first now but keeps position 2. The table has to show the rows in the order
        // given, without sorting them by position again.
        standing.standings.swapItemsAt(0, 1);
        table.table->setStanding(standing);
        StandingLine* first = table.table->lines().first();
        QCOMPARE(first->view().row().teamID, u"2"_s);
        // A figure is 22 points wide, 11 on each side of its centre, so 12 points to the left
        // falls just outside its text. childAt returns the topmost child there, and that has to be
        // the button for a tap between the texts to count.
        QWidget* hit = first->childAt(first->view().figures().at(0)->geometry().center() - QPoint(12, 0));
        QVERIFY(hit == &first->button());
        QTest::mouseClick(&first->button(), Qt::LeftButton);
        QCOMPARE(table.fixture.model().detailStack(), QList<PanelRoute> {PanelRoute::team(u"2"_s)});
    }

    void dividersStandOnlyBetweenRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("one row") << 1;
        QTest::newRow("two rows") << 2;
        QTest::newRow("four rows") << 4;
    }

    void dividersStandOnlyBetweenRows()
    {
        QFETCH(int, rows);
        Table table(group(u"A"_s, rows));
        const QList<StandingLine*>& lines = table.table->lines();
        QCOMPARE(lines.size(), rows);
        int shown = 0;
        for (qsizetype index = 0; index < lines.size(); ++index) {
            const bool visible = lines.at(index)->divider().isVisibleTo(table.table.get());
            // With four rows the dividers at index 0, 1 and 2 show and the one at 3 does not; with
            // a single row none shows. isVisibleTo asks about the state within the table, so it
            // doesn't depend on the window being on screen.
            QCOMPARE(visible, index + 1 < lines.size());
            if (visible) {
                ++shown;
                QCOMPARE(lines.at(index)->divider().height(), 1);
                QCOMPARE(lines.at(index)->divider().width(), lines.at(index)->width());
            }
        }
        QCOMPARE(shown, rows - 1);
    }

    // The second line has a divider while four rows stand and must lose it when it becomes the
    // last. This catches a table that sets dividers only when it creates a line and not when it
    // keeps one.
    void shrinkingTableMovesTheLastDivider()
    {
        Table table(group(u"A"_s, 4));
        table.table->setStanding(group(u"A"_s, 2));
        QCOMPARE(table.table->lines().size(), 2);
        QVERIFY(table.table->lines().at(0)->divider().isVisibleTo(table.table.get()));
        QVERIFY(!table.table->lines().at(1)->divider().isVisibleTo(table.table.get()));
    }

    // Positions 1 and 2 are green and 3 is amber, all with a white number. Anything else,
    // including 0 and 12, has no circle and takes the secondary ink.
    void badgeFollowsThePositionField_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QColor>("circle");
        QTest::addColumn<bool>("whiteNumber");
        QTest::newRow("1") << qint64(1) << Color::qualGreen() << true;
        QTest::newRow("2") << qint64(2) << Color::qualGreen() << true;
        QTest::newRow("3") << qint64(3) << Color::playoffAmber() << true;
        QTest::newRow("4") << qint64(4) << QColor(Qt::transparent) << false;
        QTest::newRow("0") << qint64(0) << QColor(Qt::transparent) << false;
        QTest::newRow("12") << qint64(12) << QColor(Qt::transparent) << false;
    }

    void badgeFollowsThePositionField()
    {
        QFETCH(qint64, position);
        QFETCH(QColor, circle);
        QFETCH(bool, whiteNumber);
        // The row with this position stands first in the list.
        GroupStanding standing {u"A"_s, {row(u"x"_s, position), row(u"y"_s, 1)}};
        Table table(standing);
        const PositionBadge::Look look = table.table->lines().first()->view().badge().currentLook();
        // Two fully transparent colours can still differ in their red, green and blue parts, so
        // only transparency is compared first, and the full colour only where a circle is drawn.
        QCOMPARE(look.circle.alpha() == 0, circle.alpha() == 0);
        if (circle.alpha() != 0)
            QCOMPARE(look.circle, circle);
        QCOMPARE(look.number, whiteNumber ? QColor(Qt::white) : ViewEnvironment::defaultInk().secondary);
    }

    // Only values above zero get a plus sign. Zero stays bare, and a negative number brings its
    // own minus.
    void signedString_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("5") << qint64(5) << u"+5"_s;
        QTest::newRow("1") << qint64(1) << u"+1"_s;
        QTest::newRow("0") << qint64(0) << u"0"_s;
        QTest::newRow("-2") << qint64(-2) << u"-2"_s;
    }

    void signedString()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(StandingRowView::signedString(value), text);
    }

    void onlyTheGoalDifferenceIsSigned()
    {
        // The six figures all read differently, 3, 2, 1, 0, +5 and 7, so two swapped columns can't
        // go unnoticed. The plus on the fifth alone shows that the points, though positive, stay
        // unsigned.
        StandingRow line = row(u"1"_s, 1);
        line.played = 3;
        line.won = 2;
        line.drawn = 1;
        line.lost = 0;
        line.goalDifference = 5;
        line.points = 7;
        StandingRowView view(line, false);
        QStringList texts;
        for (const PlainTextLabel* figure : view.figures())
            texts.append(figure->text());
        QCOMPARE(texts, (QStringList {u"3"_s, u"2"_s, u"1"_s, u"0"_s, u"+5"_s, u"7"_s}));
    }

    void highlightTintsOnlyThatTeam_data()
    {
        QTest::addColumn<std::optional<QString>>("highlight");
        QTest::addColumn<QString>("tinted");
        QTest::newRow("no highlight") << std::optional<QString>() << QString();
        QTest::newRow("team 3") << std::optional<QString>(u"3"_s) << u"3"_s;
        QTest::newRow("team not in the group") << std::optional<QString>(u"9"_s) << QString();
    }

    // When no line should be tinted the expected ID is an empty string. The group's IDs run from
    // "1" to "4" and never equal it, so the same comparison then demands that every line is plain.
    void highlightTintsOnlyThatTeam()
    {
        QFETCH(std::optional<QString>, highlight);
        QFETCH(QString, tinted);
        Table table(group(u"A"_s, 4), highlight);
        for (const StandingLine* line : table.table->lines())
            QCOMPARE(line->view().isHighlighted(), line->view().row().teamID == tinted);
    }

    // Captions and figures share the fixed column widths, at any width of the table; a long name
    // shrinks to 0.8 and is then cut on one line.
    void columnsLineUpAndLongNamesGiveWay_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("name");
        QTest::newRow("panel width, short name") << 356 << u"Mexico"_s;
        QTest::newRow("narrow, long name") << 300 << u"Bosnia and Herzegovina United Football Selection"_s;
    }

    void columnsLineUpAndLongNamesGiveWay()
    {
        QFETCH(int, width);
        QFETCH(QString, name);
        // At 300 points the badge takes 22 and the six figures 150, which leaves at most 128 for
        // the team. The inset, flag and spacing use 35 of that, so the long name gets 93 points at
        // the most.
        Table table(GroupStanding {u"A"_s, {row(u"1"_s, 1, name), row(u"2"_s, 2)}}, std::nullopt, width);
        const QList<PlainTextLabel*>& captions = table.table->header().captions();
        QCOMPARE(captions.size(), 8);
        QStringList texts;
        for (const PlainTextLabel* caption : captions)
            texts.append(caption->text());
        QCOMPARE(texts, (QStringList {u"#"_s, u"TEAM"_s, u"P"_s, u"W"_s, u"D"_s, u"L"_s, u"GD"_s, u"PTS"_s}));

        const StandingRowView& view = table.table->lines().first()->view();
        const QList<int> widths {22, 22, 22, 22, 30, 32};
        for (qsizetype column = 0; column < widths.size(); ++column) {
            const PlainTextLabel* figure = view.figures().at(column);
            // The first two captions, "#" and "TEAM", have no figure, hence the shift by two:
            // figure 0 pairs with "P" and figure 5 with "PTS".
            const PlainTextLabel* caption = captions.at(column + 2);
            QCOMPARE(figure->width(), widths.at(column));
            QCOMPARE(caption->width(), widths.at(column));
            // Caption and figure have different parents, so both are mapped to the table before
            // their left edges can be compared.
            QCOMPARE(figure->mapTo(table.table.get(), QPoint(0, 0)).x(),
                caption->mapTo(table.table.get(), QPoint(0, 0)).x());
        }
        QCOMPARE(view.badge().width(), 22);
        QCOMPARE(captions.at(0)->width(), 22);
        // The name starts 6 points into the team column, after the 22-point flag and 7 of spacing.
        QCOMPARE(view.flag().mapTo(&view, QPoint(0, 0)).x(), 22 + 6);
        QCOMPARE(view.name().mapTo(&view, QPoint(0, 0)).x(), 22 + 6 + 22 + 7);
        QCOMPARE(captions.at(1)->mapTo(table.table.get(), QPoint(0, 0)).x(),
            view.flag().mapTo(table.table.get(), QPoint(0, 0)).x());

        const PlainTextLabel::Layout layout = view.name().currentLayout();
        QCOMPARE(layout.lines.size(), 1);
        QVERIFY(layout.scale >= 0.8);
        // The length only tells the two data rows apart, 6 characters against 48. The long name
        // has to reach the 0.8 floor before it is cut; the short one must be left at full size.
        if (name.size() > 20) {
            QVERIFY(layout.truncated);
            QCOMPARE(layout.scale, 0.8);
        } else {
            QVERIFY(!layout.truncated);
            QCOMPARE(layout.scale, 1.0);
        }
    }

    void chipsFollowTheSelectedGroup_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("selected") << true;
        QTest::newRow("not selected") << false;
    }

    void chipsFollowTheSelectedGroup()
    {
        QFETCH(bool, selected);
        const InkPalette& ink = ViewEnvironment::defaultInk();
        // The look is a function of the selection and the palette alone, so the resting colours
        // can be checked without a chip or an animation.
        const GroupChip::Look look = GroupChip::look(selected, ink);
        QCOMPARE(look.fill, selected ? ink.accent : Inks::faded(Qt::white, 0.45));
        QCOMPARE(look.letter, selected ? QColor(Qt::white) : ink.secondary);
    }

    // A tap swaps the two chips' colours on the spring; at rest they are the selection's own.
    void chipColoursCrossOverOnTheSpring()
    {
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        GroupSelector selector(model);
        GroupChip* chipA = selector.chips().at(0);
        GroupChip* chipC = selector.chips().at(2);
        // The chip that is selected from the start begins at level 1; there is no animation to
        // wait for when the selector is built.
        QCOMPARE(chipA->selectionLevel(), 1.0);
        QCOMPARE(chipC->selectionLevel(), 0.0);
        QTest::mouseClick(chipC, Qt::LeftButton);
        QCOMPARE(model.selectedGroup(), u"C"_s);
        QVERIFY(chipC->isSelected());
        QVERIFY(!chipA->isSelected());
        // isSelected() has already flipped while the level still lags behind. The next line then
        // has to catch a value between 0.2 and 0.99, which a jump straight to 1 would never give.
        QVERIFY(chipC->selectionLevel() < 1);
        QTRY_VERIFY(chipC->selectionLevel() > 0.2 && chipC->selectionLevel() < 0.99);
        QTRY_COMPARE(chipC->selectionLevel(), 1.0);
        QTRY_COMPARE(chipA->selectionLevel(), 0.0);
        const InkPalette& ink = ViewEnvironment::defaultInk();
        // rgba() reduces both colours to 8 bits per channel, so tiny differences left by blending
        // don't count.
        QCOMPARE(chipC->currentLook().fill.rgba(), GroupChip::look(true, ink).fill.rgba());
        QCOMPARE(chipA->currentLook().letter.rgba(), GroupChip::look(false, ink).letter.rgba());
    }

    // The letters are compared in order, not only as a set. Other tests rely on that when they
    // pick chips by index: 0 for A, 1 for B, 2 for C and 7 for H.
    void stripHasTheTwelveLetters()
    {
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        GroupSelector selector(model);
        QStringList letters;
        for (const GroupChip* chip : selector.chips()) {
            letters.append(chip->letter());
            QCOMPARE(chip->size(), QSize(38, 38));
            QCOMPARE(chip->isSelected(), chip->letter() == model.selectedGroup());
        }
        QCOMPARE(letters, AppModel::allGroups());
    }

    // A new letter scrolls its chip to the middle; an equal assignment leaves the strip where it is.
    void newSelectionScrollsTheStrip()
    {
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        GroupSelector selector(model);
        // Twelve chips of 38 points need at least 456, more than the 356 given here, so the strip
        // really has something to scroll.
        selector.resize(356, selector.sizeHint().height());
        selector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&selector));
        QCOMPARE(selector.strip().offset(), 0);

        model.setSelectedGroup(u"H"_s);
        const GroupChip* chipH = selector.chips().at(7);
        // Chip geometry is in content coordinates; taking off the scroll offset gives its place in
        // the viewport, and taking off half the viewport's width gives 0 when it is centred.
        // Whole-number halving can be out by one, hence the tolerance below.
        const auto centreOffset = [&] {
            return chipH->geometry().center().x() - selector.strip().offset()
                - selector.strip().viewport()->width() / 2;
        };
        QTRY_VERIFY(qAbs(centreOffset()) <= 1);
        // The chip can be within a point of the middle shortly before the animation ends. Waiting
        // out its full length keeps a late step from overwriting the offset set next.
        QTest::qWait(GroupSelector::scrollMilliseconds);

        selector.strip().setOffset(0);
        // Nothing changes in the model, so no scroll may start. The wait is 100 ms longer than a
        // scroll takes, so one that did start would have moved the strip by the time it is
        // compared with 0.
        model.setSelectedGroup(u"H"_s);
        QTest::qWait(GroupSelector::scrollMilliseconds + 100);
        QCOMPARE(selector.strip().offset(), 0);
    }

    void sectionPageShowsTheStandings()
    {
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        SectionPage page(model);
        // Set after the page was built, so the page has to swap its screen in answer to the change
        // and not merely pick one at construction.
        model.setSection(AppModel::Section::standings);
        QVERIFY(qobject_cast<StandingsView*>(&page.screen()));
    }
};

PANEL_TEST_MAIN(StandingsViewTest)
#include "tst_StandingsView.moc"
