/*
 * Drives the teams screen over a real model and reads the widgets back: which rows a search
 * leaves, which hint replaces them, what a card shows and where it sits, and what clicks and keys
 * change. Most tests build a Screen, which caches team records, makes the model and then the view.
 * They act on the model's search text or on the widgets and check that the other side followed.
 * The last test fills its model from a loopback service instead, because it needs group tables
 * beside the teams.
 */
#include "Core/Theme/InkTheme.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FlagView.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/Teams/SearchField.h"
#include "Features/Teams/TeamList.h"
#include "Features/Teams/TeamRow.h"
#include "Features/Teams/TeamStarButton.h"
#include "Features/Teams/TeamsView.h"

#include "LoopbackService.h"
#include "PanelFixture.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Leaves iso2 empty in each record; the row test relies on it when it expects no emoji for any of
// the three teams.
QJsonObject team(
    const QString& id, const QString& name, const QString& code, const QString& flag, const QString& groups)
{
    return {{u"id"_s, id}, {u"name_en"_s, name}, {u"fifa_code"_s, code}, {u"iso2"_s, QString()},
        {u"flag"_s, flag}, {u"groups"_s, groups}};
}

// Teams in no name order, one with each missing field: "z" has a flag address and everything else.
QJsonArray mixedTeams()
{
    // The third flag text is not empty, but its bracket opens an IPv6 address that is never
    // closed, so QUrl rejects it. It must end up like the second team's missing flag, while its
    // code and group still show.
    return {team(u"z"_s, u"Zambia"_s, u"ZAM"_s, u"https://flags.example/zm.png"_s, u"C"_s),
        team(u"n"_s, u"Nowhere"_s, QString(), QString(), QString()),
        team(u"b"_s, u"Bad Flag"_s, u"BAD"_s, u"http://[not-a-host"_s, u"D"_s)};
}

// Keeps the order of the rows, so one comparison checks both the filter and the sorting.
QStringList names(const TeamsView& view)
{
    QStringList list;
    for (const TeamRow* row : view.list().rows())
        list.append(row->name().text());
    return list;
}

// Null when no row shown has the id. The callers dereference the result at once, so they may only
// ask for teams that the current search leaves in the list.
const TeamRow* rowOf(const TeamsView& view, const QString& id)
{
    for (const TeamRow* row : view.list().rows()) {
        if (row->team().id == id)
            return row;
    }
    return nullptr;
}

// The teams screen at the panel's width over a model filled from the cache.
struct Screen {
    // Declared first and so destroyed last: the view goes before the fixture that made its model.
    PanelFixture fixture;
    AppModel* model = nullptr;
    std::unique_ptr<TeamsView> view;

    explicit Screen(const QJsonArray& teams = PanelFixture::teams())
    {
        // An empty array writes no cache at all, which leaves the model without teams, the state
        // in which the list shows its loading hint.
        if (!teams.isEmpty())
            fixture.cacheTeams(teams);
        model = &fixture.makeModel();
        view = std::make_unique<TeamsView>(*model);
        view->resize(356, 560);
        view->show();
        // The tests compare positions and sizes, which are settled only once the window is up and
        // laid out.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
};

} // namespace

// Holds no state: each test makes its own model, so a search text or a favorite can't carry over
// to the next.
class TeamsViewTest : public QObject {
    Q_OBJECT

private slots:
    void listFollowsTheSearchText_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        // The full list in name order, expected for each search that holds nothing but white
        // space.
        const QStringList all {u"Czech Republic"_s, u"Mexico"_s, u"South Africa"_s, u"South Korea"_s};
        QTest::newRow("empty") << QString() << all;
        QTest::newRow("only spaces") << u"   "_s << all;
        QTest::newRow("spaces and tabs") << u" \t "_s << all;
        QTest::newRow("a name") << u"south"_s << QStringList {u"South Africa"_s, u"South Korea"_s};
        // Matches only if the padding is dropped first, as no name or code contains the spaces.
        QTest::newRow("a code, padded") << u"  mex "_s << QStringList {u"Mexico"_s};
        QTest::newRow("no match") << u"zzz"_s << QStringList();
    }

    void listFollowsTheSearchText()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, names);
        Screen screen;
        screen.model->setTeamSearchText(search);
        // The fetched column hides the helper of the same name, hence the leading colons.
        QCOMPARE(::names(*screen.view), names);
        // The hint and the rows exclude each other: the hint is null as long as one row is left.
        QCOMPARE(screen.view->list().hint() != nullptr, names.isEmpty());
        if (names.isEmpty()) {
            QCOMPARE(screen.view->list().hint()->icon(), u"flag.2.crossed.fill"_s);
            QCOMPARE(screen.view->list().hint()->message(), u"No team matches your search."_s);
            QCOMPARE(screen.view->list().hintFrame()->layout()->contentsMargins().top(), 8);
        }
    }

    void withoutTeamsTheHintSaysLoading_data()
    {
        QTest::addColumn<QString>("search");
        QTest::newRow("blank") << QString();
        QTest::newRow("a search") << u"mex"_s;
    }

    // With no teams there is nothing to search yet, so even "mex" must give the loading hint and
    // not the one about a search without a match.
    void withoutTeamsTheHintSaysLoading()
    {
        QFETCH(QString, search);
        Screen screen(QJsonArray {});
        screen.model->setTeamSearchText(search);
        QVERIFY(screen.view->list().rows().isEmpty());
        QVERIFY(screen.view->list().hint());
        QCOMPARE(screen.view->list().hint()->message(), u"Loading teams…"_s);
    }

    void blankListRowsShowWhatTheRecordHas_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("hasFlag");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("code");
        QTest::newRow("complete") << u"z"_s << true << u"Group C"_s << u"ZAM"_s;
        QTest::newRow("nothing but a name") << u"n"_s << false << QString() << QString();
        QTest::newRow("flag text not an address") << u"b"_s << false << u"Group D"_s << u"BAD"_s;
    }

    void blankListRowsShowWhatTheRecordHas()
    {
        QFETCH(QString, id);
        QFETCH(bool, hasFlag);
        QFETCH(QString, group);
        QFETCH(QString, code);
        Screen screen(mixedTeams());
        // The records come in as Zambia, Nowhere, Bad Flag, so this order shows the sorting. It
        // also proves that the row looked up next exists.
        QCOMPARE(names(*screen.view), (QStringList {u"Bad Flag"_s, u"Nowhere"_s, u"Zambia"_s}));
        const TeamRow& row = *rowOf(*screen.view, id);
        QCOMPARE(row.flag().url().has_value(), hasFlag);
        QVERIFY(row.flag().emoji().isEmpty());
        // With an address the phase depends on how far the picture's load has got, so it is
        // compared only where there is none.
        if (!hasFlag)
            QCOMPARE(row.flag().phase(), FlagView::Phase::noAddress);
        // Asks whether the label itself is hidden within the row, whatever the state of the
        // widgets around the row.
        QCOMPARE(row.groupLine().isVisibleTo(&row), !group.isEmpty());
        QCOMPARE(row.groupLine().text(), group);
        QCOMPARE(row.code().isVisibleTo(&row), !code.isEmpty());
        QCOMPARE(row.code().text(), code);

        // The name's column ends 24 points (spacing, spacer, spacing) before the code or, without
        // one, the star; the code's column is 34 points wide.
        const int nameEnd = row.name().mapTo(&row, QPoint(row.name().width(), 0)).x();
        const QWidget& next = code.isEmpty() ? static_cast<const QWidget&>(row.favoriteButton()) : row.code();
        // The name's end was taken from its width, so it is already the first pixel after the
        // column and needs no correction: an end at 150 and a next widget at 174 give 24.
        QCOMPARE(next.geometry().left() - nameEnd, 24);
        if (!code.isEmpty()) {
            QCOMPARE(row.code().width(), TeamRow::codeWidth);
            // QRect::right() is the last pixel inside, hence the extra 1: a code from 280 to 313
            // and a star at 324 are 10 apart.
            QCOMPARE(row.favoriteButton().geometry().left() - row.code().geometry().right() - 1, 10);
        }
        QCOMPARE(row.favoriteButton().size(), QSize(28, 28));
        // Inside the card's padding of 11.
        QCOMPARE(row.flag().geometry().left(), 11);
        QCOMPARE(row.width() - 1 - row.favoriteButton().geometry().right(), 11);
    }

    void typingWritesTheModelAndClearing()
    {
        Screen screen;
        SearchField& field = screen.view->searchField();
        // The number is part of the text and doesn't count the loaded teams, of which this screen
        // has four.
        QCOMPARE(field.editor().placeholderText(), u"Search 48 teams"_s);
        QVERIFY(!field.clearButton().isVisibleTo(&field));

        QTest::keyClicks(&field.editor(), u"  "_s);
        QCOMPARE(screen.model->teamSearchText(), u"  "_s);
        // Spaces count for the button, not for the list.
        QVERIFY(field.clearButton().isVisibleTo(&field));
        QCOMPARE(screen.view->list().rows().size(), 4);

        // The model keeps the text as typed, with its spaces; only the matching ignores them. Of
        // the four teams, South Korea alone has a "k".
        QTest::keyClicks(&field.editor(), u"k"_s);
        QCOMPARE(screen.model->teamSearchText(), u"  k"_s);
        QCOMPARE(names(*screen.view), (QStringList {u"South Korea"_s}));

        // The button has to empty the model as well as the field, otherwise the list would stay
        // filtered.
        QTest::mouseClick(&field.clearButton(), Qt::LeftButton);
        QCOMPARE(screen.model->teamSearchText(), QString());
        QCOMPARE(field.text(), QString());
        QVERIFY(!field.clearButton().isVisibleTo(&field));
        QCOMPARE(screen.view->list().rows().size(), 4);
    }

    // 9 points above and below one 13-point line of text, with the clear button shown or not; the
    // list starts 12 points below.
    void searchFieldIsAsHighAsItsLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("with a text and its clear button") << u"mex"_s;
    }

    void searchFieldIsAsHighAsItsLine()
    {
        QFETCH(QString, text);
        Screen screen;
        // Set through the model, so this also depends on the field following it.
        screen.model->setTeamSearchText(text);
        const SearchField& field = screen.view->searchField();
        QCOMPARE(field.clearButton().isVisibleTo(&field), !text.isEmpty());
        // Rounded up because line spacing can be a fraction: 15.4 becomes 16, and the field is
        // then 9 + 16 + 9 = 34 high.
        const int line = int(std::ceil(QFontMetricsF(Fonts::system(13)).lineSpacing()));
        QTRY_COMPARE(field.height(), 9 + line + 9);
        QCOMPARE(field.editor().geometry().top(), 9);
        QCOMPARE(field.editor().height(), line);
        // bottom() is the last pixel of the field, so 1 leads to the first one below: a field from
        // 0 to 33 puts the list at 46.
        QCOMPARE(screen.view->list().y(), field.geometry().bottom() + 1 + 12);
    }

    // The second view is never shown and no text is set after it is made, so it must read the
    // model's search while it is being built.
    void searchTextFromTheModelShowsInTheField()
    {
        Screen first;
        first.model->setTeamSearchText(u"rep"_s);
        // A screen made later (after switching sections) shows the kept text and its results.
        TeamsView again(*first.model);
        QCOMPARE(again.searchField().text(), u"rep"_s);
        QCOMPARE(again.list().rows().size(), 1);
        QCOMPARE(again.list().rows().first()->name().text(), u"Czech Republic"_s);
    }

    void starTogglesWithoutOpening()
    {
        Screen screen;
        const TeamRow& row = *rowOf(*screen.view, u"3"_s);
        // Held across both clicks, so a changed favorite has to update the existing card and not
        // replace it.
        TeamStarButton& star = row.favoriteButton();
        QCOMPARE(star.symbolName(), u"star"_s);
        QCOMPARE(star.symbolColor(), InkTheme::faint());

        QTest::mouseClick(&star, Qt::LeftButton);
        QVERIFY(screen.model->favoriteTeamIDs().contains(u"3"_s));
        // The star lies on a card that opens the team when tapped, so its click must stop at the
        // star.
        QVERIFY(screen.model->detailStack().isEmpty());
        QCOMPARE(star.symbolName(), u"star.fill"_s);
        QCOMPARE(star.symbolColor(), InkTheme::accent());
        // Symbol and colour are expected at once, but the level may take a while to reach 1.0.
        QTRY_COMPARE(star.followLevel(), 1.0);
        // The other cards keep their stars.
        QVERIFY(!rowOf(*screen.view, u"1"_s)->favoriteButton().isFollowed());

        QTest::mouseClick(&star, Qt::LeftButton);
        QVERIFY(screen.model->favoriteTeamIDs().isEmpty());
        QCOMPARE(star.symbolName(), u"star"_s);
        QVERIFY(screen.model->detailStack().isEmpty());
    }

    void cardTapOpensTheTeam()
    {
        Screen screen;
        // The list hands out const rows, while a simulated click needs a widget it can change.
        TeamRow& row = *const_cast<TeamRow*>(rowOf(*screen.view, u"2"_s));
        // The middle of the card is clear of the star, which sits at the right edge.
        QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(row.width() / 2, row.height() / 2));
        QCOMPARE(screen.model->detailStack(), QList<PanelRoute> {PanelRoute::team(u"2"_s)});
        QVERIFY(screen.model->favoriteTeamIDs().isEmpty());
    }

    // The blank list reads the record's group; a search result prefers the table that lists the team.
    void groupLineDiffersBetweenTheLists()
    {
        LoopbackService service;
        service.setBody(u"/get/teams"_s, PanelFixture::body(u"teams"_s, PanelFixture::teams()));
        // Team 1 is in group A by its own record and in group K by this table, so the text tells
        // which source a list used.
        service.setBody(u"/get/groups"_s,
            PanelFixture::body(u"groups"_s,
                {QJsonObject {
                    {u"group"_s, u"K"_s}, {u"teams"_s, QJsonArray {QJsonObject {{u"team_id"_s, u"1"_s}}}}}}));
        PanelFixture fixture(service.url());
        AppModel& model = fixture.makeModel();
        model.refresh();
        // The table's group is available only once the standings are in, so the view is built
        // after both conditions hold.
        QTRY_VERIFY_WITH_TIMEOUT(!model.isLoading() && !model.standings().isEmpty(), 15000);
        TeamsView view(model);
        QCOMPARE(rowOf(view, u"1"_s)->groupLine().text(), u"Group A"_s);
        model.setTeamSearchText(u"mexico"_s);
        QCOMPARE(view.list().rows().size(), 1);
        QCOMPARE(view.list().rows().first()->groupLine().text(), u"Group K"_s);
    }
};

PANEL_TEST_MAIN(TeamsViewTest)
#include "tst_TeamsView.moc"
