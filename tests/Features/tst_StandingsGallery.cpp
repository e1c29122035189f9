// Pictures of the standings and stadiums screens, each taken in the shown panel and checked against
// what the panel is to draw there: a group table and the strip scrolled to a late group, the
// placeholder of a first load, the hint of a group without a table, the stadium cards, a stadium page
// with its matches and the page of an unknown stadium.

#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/IconTile.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/PanelStrip.h"
#include "Features/RootPanelView.h"
#include "Features/SectionPage.h"
#include "Features/Shared/MatchCard.h"
#include "Features/Shared/SkeletonRow.h"
#include "Features/Stadiums/StadiumDetailView.h"
#include "Features/Stadiums/StadiumRow.h"
#include "Features/Stadiums/StadiumsView.h"
#include "Features/Standings/GroupChip.h"
#include "Features/Standings/GroupSelector.h"
#include "Features/Standings/StandingLine.h"
#include "Features/Standings/StandingRowView.h"
#include "Features/Standings/StandingsTable.h"
#include "Features/Standings/StandingsView.h"
#include "Navigation/DetailScaffold.h"

#include "GalleryPanel.h"
#include "GalleryTournament.h"
#include "HeldFirstLoad.h"
#include "LayoutChecks.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives null when the strip shows a screen of another class. Callers dereference the result at
// once, so the model's section has to match Screen before the call.
template <typename Screen> Screen* screenOf(const GalleryPanel& panel)
{
    return qobject_cast<Screen*>(&panel.root().strip().sectionPage().screen());
}

} // namespace

// The rows of screens() share one loaded model, so each row sets its section and group itself and
// closes the pages it opened. standingsLoading() brings a model of its own.
class StandingsGalleryTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first data table is built, which matters because screens_data() asks
    // the model for a stadium. If the load fails, Qt Test runs none of the tests, so m_model is
    // not used while null.
    void initTestCase()
    {
        QVERIFY(m_tournament.load(u"2026-06-20T20:30:00Z"_s));
        m_model = &m_tournament.model();
    }

    // Qt Test drops this setting at the end of each test, so it is set again before each one. The
    // pattern matches any text, so a single warning fails the row.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    // The name of each row is also the name its picture is saved under. The group matters only to
    // the standings rows, and "Z" and "none" stand for a group and a stadium the model lacks.
    void screens_data()
    {
        QTest::addColumn<AppModel::Section>("section");
        QTest::addColumn<QString>("group");
        QTest::addColumn<std::optional<PanelRoute>>("route");
        const std::optional<PanelRoute> none;
        QTest::newRow("standings-group-a") << AppModel::Section::standings << u"A"_s << none;
        QTest::newRow("standings-group-k") << AppModel::Section::standings << u"K"_s << none;
        QTest::newRow("standings-unknown-group") << AppModel::Section::standings << u"Z"_s << none;
        QTest::newRow("stadiums") << AppModel::Section::stadiums << u"A"_s << none;
        QTest::newRow("stadiums-page")
            << AppModel::Section::stadiums << u"A"_s << std::optional(PanelRoute::stadium(firstStadiumID()));
        QTest::newRow("stadiums-page-unknown")
            << AppModel::Section::stadiums << u"A"_s << std::optional(PanelRoute::stadium(u"none"_s));
    }

    void screens()
    {
        QFETCH(AppModel::Section, section);
        QFETCH(QString, group);
        QFETCH(std::optional<PanelRoute>, route);
        m_model->setSection(section);
        // The panel is shown on group A and the row's group is chosen afterwards, so the strip has
        // to move to a late chip such as K while it is on screen.
        m_model->setSelectedGroup(u"A"_s);
        GalleryPanel panel(*m_model);
        QVERIFY(panel.showPanel());
        m_model->setSelectedGroup(group);
        // Opened on the shown panel, as a tap would.
        if (route)
            m_model->open(*route);
        // Runs on each way out, including the early return of a failed check, since an open page
        // would stay in the shared model for the next row. Being declared after the panel, it runs
        // while the panel still exists.
        const auto closePages = qScopeGuard([this] {
            while (!m_model->detailStack().isEmpty())
                m_model->back();
        });
        panel.settle();
        // Saved before the checks, so the picture is there to look at even when one of them fails.
        panel.save(QString::fromUtf8(QTest::currentDataTag()));

        VERIFY_NO_FAULT(LayoutChecks::cardInsets(panel.root(), LayoutChecks::cardPaddings()));
        VERIFY_NO_FAULT(LayoutChecks::hints(panel.root()));
        VERIFY_NO_FAULT(LayoutChecks::names(panel.root()));
        if (route) {
            checkStadiumPage(panel, route->identifier());
            return;
        }
        if (section == AppModel::Section::standings) {
            checkStandings(*screenOf<StandingsView>(panel), group);
            return;
        }
        const StadiumsView& stadiums = *screenOf<StadiumsView>(panel);
        QCOMPARE(stadiums.rows().size(), m_model->allStadiumsSorted().size());
        // The y expected of the next card: with cards 60 high and 8 apart it goes 0, 68, 136.
        int top = 0;
        for (const StadiumRow* row : stadiums.rows()) {
            QCOMPARE(row->y(), top);
            top += row->height() + 8;
            // The name and place beside the 36-point tile, 12 apart, before the capacity column.
            const qreal room = row->width() - 2 * 11 - 36 - 12 - 12 - row->capacityColumn().width();
            // For a row 356 wide with a capacity column of 50, the room is 356 - 22 - 36 - 12 - 12
            // - 50 = 224.
            VERIFY_NO_FAULT(LayoutChecks::elision(row->name(), room, 1));
            VERIFY_NO_FAULT(LayoutChecks::elision(row->place(), room, 1));
            // The name over the place 2 points apart, the pair centred beside the 36-point tile.
            const QRect name(row->name().mapTo(row, QPoint()), row->name().size());
            const QRect place(row->place().mapTo(row, QPoint()), row->place().size());
            QCOMPARE(place.top(), name.bottom() + 1 + 2);
            // Compares doubled centres to avoid halving, and allows 1 for rounding. A name
            // starting at 10 and a place ending at 47 add up to 57; a tile from 11 to 46 has its
            // centre at 28, doubled 56, which passes.
            QVERIFY(qAbs(name.top() + place.bottom() - 2 * row->tile().geometry().center().y()) <= 1);
        }
    }

    void standingsLoading()
    {
        // Declared before the panel, so the model outlives the panel that shows it.
        HeldFirstLoad waiting;
        waiting.model.setSection(AppModel::Section::standings);
        GalleryPanel panel(waiting.model);
        QVERIFY(panel.showPanel());
        QTest::qWait(600);
        panel.save(u"standings-loading"_s);
        const StandingsView& standings = *screenOf<StandingsView>(panel);
        QCOMPARE(standings.content(), StandingsView::Content::placeholder);
        QVERIFY(standings.placeholder()->isVisible());
        // One 74-point row in the middle of a frame 220 high.
        QCOMPARE(standings.placeholderFrame()->geometry(), QRect(0, 0, 356, 220));
        // The row is centred in its frame: (220 - 74) / 2 = 73.
        QCOMPARE(standings.placeholder()->mapTo(standings.placeholderFrame(), QPoint()), QPoint(0, 73));
        QCOMPARE(standings.placeholder()->size(), QSize(356, 74));
    }

private:
    // A failed comparison returns from this helper only, which is enough because screens() returns
    // right after calling it.
    void checkStandings(const StandingsView& standings, const QString& group)
    {
        for (const GroupChip* chip : standings.selector().chips())
            QCOMPARE(chip->size(), QSize(38, 38));
        QCOMPARE(standings.list().y(), standings.selector().geometry().bottom() + 1 + 12);
        // A group without a table ends here, before table() is dereferenced below.
        if (group == u"Z"_s) {
            QCOMPARE(standings.content(), StandingsView::Content::hint);
            QCOMPARE(standings.hint()->mapTo(standings.list().content(), QPoint()).y(), 8);
            return;
        }
        const StandingsTable& table = *standings.table();
        QCOMPARE(table.standing().group, group);
        QCOMPARE(table.geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(table.lines().size(), table.standing().standings.size());

        // The strip brings the chosen chip to its middle, as far as it can scroll.
        const FadingScrollView& strip = standings.selector().strip();
        for (const GroupChip* chip : standings.selector().chips()) {
            if (chip->letter() != group)
                continue;
            // Measured in the viewport, so the current scroll offset is already included. In a
            // viewport 356 wide, a chip centre from 177 to 179 passes.
            const int middle = chip->mapTo(strip.viewport(), chip->rect().center()).x();
            // A chip near the start or the end of the strip cannot reach the middle, so at either
            // end its position is not checked.
            const bool atAnEnd = strip.offset() == 0 || strip.edges().atEnd;
            QVERIFY(atAnEnd || qAbs(middle - strip.viewport()->width() / 2) <= 1);
        }
    }

    // Whether the stadium is known is asked of the model, so one helper serves both page rows. The
    // page is looked up by its class under the root and must already be open.
    void checkStadiumPage(const GalleryPanel& panel, const QString& stadiumID)
    {
        const StadiumDetailView& page = *panel.root().findChild<StadiumDetailView*>();
        VERIFY_NO_FAULT(LayoutChecks::pageBlocks(page.scaffold()));
        const bool known = m_model->stadiumsByID().contains(stadiumID);
        QCOMPARE(page.missingHint() != nullptr, !known);
        QCOMPARE(page.infoCard() != nullptr, known);
        if (!known) {
            QCOMPARE(page.scaffold().titleLabel().text(), u"Stadium"_s);
            QVERIFY(page.missingHint()->isVisible());
            return;
        }
        QCOMPARE(page.matchCards().size(), m_model->matches(stadiumID).size());
        // Without this, a stadium with no matches would pass the comparison above as 0 against 0.
        QVERIFY(!page.matchCards().isEmpty());
    }

    // Called while the data table is built. With no stadiums it gives an empty id instead of
    // reading the first entry of an empty list.
    QString firstStadiumID() const
    {
        const QList<APIStadium> stadiums = m_model->allStadiumsSorted();
        return stadiums.isEmpty() ? QString() : stadiums.first().id;
    }

    // Holds the model that m_model points to, so it has to live as long as the tests use that
    // pointer.
    GalleryTournament m_tournament;
    AppModel* m_model = nullptr;
};

PANEL_TEST_MAIN(StandingsGalleryTest)
#include "tst_StandingsGallery.moc"
