/*
 * Checks the fixtures screen: the strip of days, the list below it and the banner of a team
 * filter. The list shows cards, a hint or placeholders, depending on the chosen day or team and on
 * whether a load is running. A Screen fills the cache, makes the model, picks a day and then
 * builds the view, and the tests drive it through the model or by clicks. Content is expected to
 * change at once, while scrolling and the cards' entrance take time and are waited for. Days are
 * counted from the real current date.
 */
#include "Core/Theme/InkTheme.h"
#include "DesignSystem/AppearStagger.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/PressableButton.h"
#include "DesignSystem/Pulse.h"
#include "Features/Fixtures/DatePill.h"
#include "Features/Fixtures/DateStrip.h"
#include "Features/Fixtures/DayKey.h"
#include "Features/Fixtures/FilterBanner.h"
#include "Features/Fixtures/FixturesView.h"
#include "Features/Shared/MatchCard.h"
#include "Features/Shared/SkeletonRow.h"

#include "LoopbackService.h"
#include "PanelFixture.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QDate today()
{
    return QDate::currentDate();
}

// Keys are compared and looked up as plain strings, so this format has to match the model's day
// keys exactly.
QString key(const QDate& day)
{
    return day.toString(u"yyyy-MM-dd"_s);
}

// Three matches tomorrow (finished, live, scheduled) and one the day after.
QJsonArray gamesAroundTomorrow()
{
    // The pairings serve later tests. Team 1 plays in matches 1 and 3, so following it can move
    // them ahead of match 2. Team 2 plays in matches 1 and 4, on different days, so a team filter
    // must reach past the chosen day.
    const QDate tomorrow = today().addDays(1);
    const QDate later = today().addDays(2);
    return {PanelFixture::game(u"1"_s, u"1"_s, u"2"_s, PanelFixture::localDate(tomorrow, u"08:00"_s),
                u"finished"_s, u"2"_s, u"0"_s),
        PanelFixture::game(
            u"2"_s, u"3"_s, u"4"_s, PanelFixture::localDate(tomorrow, u"10:00"_s), u"67"_s, u"1"_s, u"0"_s),
        PanelFixture::game(u"3"_s, u"1"_s, u"3"_s, PanelFixture::localDate(tomorrow, u"13:00"_s)),
        PanelFixture::game(u"4"_s, u"2"_s, u"4"_s, PanelFixture::localDate(later, u"13:00"_s))};
}

// Must run before the model is made, since the model starts from what is cached.
void fill(PanelFixture& fixture, const QJsonArray& games)
{
    fixture.cacheTeams(PanelFixture::teams());
    fixture.cacheStadiums(PanelFixture::stadiums());
    fixture.cacheGames(games);
}

QStringList ids(const QList<Match>& matches)
{
    QStringList list;
    for (const Match& match : matches)
        list.append(match.id);
    return list;
}

// Goes through the cards' matches, so that cards and the model's list are compared in the same
// form and in order.
QStringList ids(const QList<MatchCard*>& cards)
{
    QList<Match> matches;
    for (const MatchCard* card : cards)
        matches.append(card->match());
    return ids(matches);
}

// The day is stored first and the match list is then filtered by it.
void pick(AppModel& model, const QString& day)
{
    model.setSelectedDate(day);
    model.applySelectedDateFilter();
}

// A fixtures screen over a model made from the given games (none: an empty cache), on a day when one
// is given, shown at the panel's width unless asked not to. Its service holds loads when told to.
struct Screen {
    // The service comes first because the fixture needs its address. It is also destroyed last,
    // after the view and the fixture.
    LoopbackService service;
    PanelFixture fixture {service.url()};
    AppModel* model = nullptr;
    std::unique_ptr<FixturesView> view;

    // Tests that only read which content was chosen can skip showing the window. A small height
    // makes the list long enough to scroll.
    explicit Screen(const QJsonArray& games, const std::optional<QDate>& day = std::nullopt, int height = 600,
        bool shown = true)
    {
        if (!games.isEmpty())
            fill(fixture, games);
        model = &fixture.makeModel();
        // The day is picked before the view exists, so its first build already shows that day.
        // Without one the model stays on today, which has no match in gamesAroundTomorrow.
        if (day)
            pick(*model, key(*day));
        view = std::make_unique<FixturesView>(*model);
        view->resize(356, height);
        if (shown) {
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        }
    }
};

// Gives the strip the panel's width and its own preferred height. Being shown is what puts the
// selected pill in place.
void showStrip(DateStrip& strip)
{
    strip.resize(356, strip.sizeHint().height());
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
}

} // namespace

class FixturesViewTest : public QObject {
    Q_OBJECT

private slots:
    void dayWithMatchesShowsCardsInListOrder()
    {
        // The window is not shown, so the cards have to be there from construction alone.
        Screen screen(gamesAroundTomorrow(), today().addDays(1), 600, false);
        const FixturesView& view = *screen.view;
        QCOMPARE(view.content(), FixturesView::Content::cards);
        // The model decides the order; the view must repeat it without sorting again.
        QCOMPARE(ids(view.cards()), ids(screen.model->matches()));
        QCOMPARE(view.cards().size(), 3);
        QVERIFY(!view.hint());
        QVERIFY(view.placeholders().isEmpty());
    }

    void emptyDayShowsTheHint()
    {
        // Matches are known here, only none five days ahead, so the message speaks of the date.
        Screen screen(gamesAroundTomorrow(), today().addDays(5));
        const FixturesView& view = *screen.view;
        QCOMPARE(view.content(), FixturesView::Content::hint);
        QVERIFY(view.hint());
        QCOMPARE(view.hint()->message(), u"No matches on this date."_s);
        QCOMPARE(view.hint()->icon(), u"calendar.badge.exclamationmark"_s);
        QVERIFY(view.cards().isEmpty());
        // 8 points below the top of the list.
        QCOMPARE(view.hint()->mapTo(view.list().content(), QPoint(0, 0)).y(), 8);
    }

    // Placeholders only while a load runs and no match is known at all; the hint once it brought none.
    void firstLoadShowsPlaceholdersThenTheHint()
    {
        Screen screen({});
        const FixturesView& view = *screen.view;
        // Nothing is cached and no load runs yet, so the hint stands alone; an empty list is not
        // enough for placeholders.
        QCOMPARE(view.content(), FixturesView::Content::hint);

        // The service holds back its answer, which keeps the loading state in place long enough to
        // look at it.
        startHeldLoad(*screen.model, screen.service);
        QCOMPARE(view.content(), FixturesView::Content::placeholders);
        QCOMPARE(view.placeholders().size(), FixturesView::placeholderCount);
        QVERIFY(!view.hint());

        finishHeldLoad(*screen.model, screen.service);
        QCOMPARE(view.content(), FixturesView::Content::hint);
        QVERIFY(view.placeholders().isEmpty());
    }

    void loadOverKnownMatchesNeverShowsPlaceholders()
    {
        // Matches known on other days are enough to rule out placeholders, even though the chosen
        // day is empty.
        Screen screen(gamesAroundTomorrow(), today().addDays(5));
        startHeldLoad(*screen.model, screen.service);
        QCOMPARE(screen.view->content(), FixturesView::Content::hint);
        QVERIFY(screen.view->placeholders().isEmpty());
        // Lets the held load end before the screen and its service are destroyed.
        finishHeldLoad(*screen.model, screen.service);
    }

    void placeholdersPulseOnlyWhileShown()
    {
        // A row that has not been shown rests at an opacity of 0.85 with its animation stopped.
        SkeletonRow row;
        QCOMPARE(row.height(), 74);
        QVERIFY(!row.shimmer().isRunning());
        QCOMPARE(row.currentOpacity(), 0.85);
        row.resize(300, 74);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QVERIFY(row.shimmer().isRunning());
        // The pulse starts from 0.85, so a value below 0.84 proves that it is moving, with a
        // little room for rounding.
        QTRY_VERIFY(row.currentOpacity() < 0.84);
        QVERIFY(row.currentOpacity() >= 0.5);
        // Hiding must stop the animation at once, so that rows out of sight cause no further work.
        row.hide();
        QVERIFY(!row.shimmer().isRunning());
    }

    void stripHasFourteenPillsAndMarksToday()
    {
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        DateStrip strip(model);
        const QList<DatePill*> pills = strip.pills();
        QCOMPARE(pills.size(), 14);
        QStringList keys;
        for (const DatePill* pill : pills)
            keys.append(pill->key());
        QCOMPARE(keys, model.dateStripKeys());
        // Today is the fourth of the 14 pills, with three before it and ten after it. A fresh
        // model also has it selected.
        QVERIFY(pills.at(3)->isToday());
        QVERIFY(pills.at(3)->isSelected());
        for (qsizetype i = 0; i < pills.size(); ++i)
            QCOMPARE(pills.at(i)->isToday(), i == 3);
        // In Qt 6 this toString gives English day names whatever the system's language, so a
        // Monday reads MON.
        QCOMPARE(pills.at(3)->weekdayText(), today().toString(u"ddd"_s).toUpper());
        // The day has no leading zero: the fifth reads 5, unlike in the key.
        QCOMPARE(pills.at(3)->dayText(), QString::number(today().day()));
    }

    // The four rows cover both values of selected and isToday. A transparent dot stands for no
    // dot.
    void pillLooks_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("isToday");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<qreal>("borderWidth");
        QTest::addColumn<QColor>("weekday");
        QTest::addColumn<QColor>("day");
        QTest::addColumn<QColor>("dot");

        const InkPalette ink = InkPalette::neutral();
        const auto white = [](float alpha) { return QColor::fromRgbF(1, 1, 1, alpha); };
        // Today's border is the accent at 0.55 alpha, and it is used only while the pill is not
        // selected.
        QColor accentBorder = ink.accent;
        accentBorder.setAlphaF(0.55f);
        QTest::newRow("today, not selected") << false << true << white(0.45f) << accentBorder << 1.5
                                             << ink.tertiary << ink.primary << ink.accent;
        // Once selected, today differs from any other selected day only by its dot.
        QTest::newRow("today, selected")
            << true << true << ink.accent << white(0.5f) << 1.0 << white(0.85f) << white(1) << white(0.9f);
        QTest::newRow("other day, selected") << true << false << ink.accent << white(0.5f) << 1.0
                                             << white(0.85f) << white(1) << QColor(Qt::transparent);
        QTest::newRow("other day") << false << false << white(0.45f) << white(0.5f) << 1.0 << ink.tertiary
                                   << ink.primary << QColor(Qt::transparent);
    }

    void pillLooks()
    {
        QFETCH(bool, selected);
        QFETCH(bool, isToday);
        QFETCH(QColor, fill);
        QFETCH(QColor, border);
        QFETCH(qreal, borderWidth);
        QFETCH(QColor, weekday);
        QFETCH(QColor, day);
        QFETCH(QColor, dot);
        // The neutral palette is passed in, as in the table, so the result does not depend on the
        // current theme.
        const DatePill::Look look = DatePill::look(selected, isToday, InkPalette::neutral());
        // One step of an 8-bit channel is 1/255, about 0.0039. The limit of 0.005 therefore lets
        // colours differ by one such step, while two steps, about 0.0078, fail.
        const auto same = [](const QColor& a, const QColor& b) {
            return qAbs(a.redF() - b.redF()) < 0.005 && qAbs(a.greenF() - b.greenF()) < 0.005
                && qAbs(a.blueF() - b.blueF()) < 0.005 && qAbs(a.alphaF() - b.alphaF()) < 0.005;
        };
        QVERIFY(same(look.fill, fill));
        QVERIFY(same(look.border, border));
        QCOMPARE(look.borderWidth, borderWidth);
        QVERIFY(same(look.weekday, weekday));
        QVERIFY(same(look.day, day));
        // The colour of a fully transparent dot means nothing, so the two must first agree on
        // whether there is a dot, and its colour is compared only if there is one.
        QCOMPARE(look.dot.alpha() == 0, dot.alpha() == 0);
        if (dot.alpha() != 0)
            QVERIFY(same(look.dot, dot));
    }

    void unreadableKeyShowsEmptyTexts()
    {
        DatePill pill(u"not-a-day"_s);
        QCOMPARE(pill.weekdayText(), QString());
        QCOMPARE(pill.dayText(), QString());
        // The pill keeps its full size without texts, so a bad key would not shift its neighbours.
        QCOMPARE(pill.size(), QSize(42, 54));
    }

    void tappingAPillRefilters()
    {
        Screen screen(gamesAroundTomorrow());
        const FixturesView& view = *screen.view;
        // The screen opens on today, which has no match, so the cards below can only come from the
        // tap.
        QCOMPARE(view.content(), FixturesView::Content::hint);

        DatePill* tomorrow = view.dateStrip().pill(key(today().addDays(1)));
        QVERIFY(tomorrow);
        // (21, 27) is the middle of a pill of 42 by 54.
        QTest::mouseClick(tomorrow, Qt::LeftButton, {}, QPoint(21, 27));
        QCOMPARE(screen.model->selectedDate(), key(today().addDays(1)));
        // The pointer from before the click is still used, so the strip must change its pills in
        // place and not rebuild them.
        QVERIFY(tomorrow->isSelected());
        QVERIFY(!view.dateStrip().pill(key(today()))->isSelected());
        QCOMPARE(ids(view.cards()), ids(screen.model->matches()));
        QCOMPARE(view.cards().size(), 3);
    }

    void firstShowCentresTheSelectedPillAtOnce()
    {
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        // The tenth pill lies too far right to be centred without scrolling. It is selected before
        // the strip is made, so this is the first position and not a change.
        model.setSelectedDate(model.dateStripKeys().at(9));
        DateStrip strip(model);
        showStrip(strip);
        const FadingScrollView& scroll = strip.scrollView();
        const DatePill* pill = strip.pill(model.selectedDate());
        // Mapping to the viewport takes the scroll offset into account. There is no wait before
        // this, so a glide would be caught halfway and fail.
        const int centre = pill->mapTo(scroll.viewport(), pill->rect().center()).x();
        // Whole-number halves can be off by one, hence the tolerance of a point.
        QVERIFY2(qAbs(centre - scroll.viewport()->width() / 2) <= 1, qPrintable(QString::number(centre)));
    }

    void newSelectionGlidesToTheMiddle()
    {
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        DateStrip strip(model);
        showStrip(strip);
        FadingScrollView& scroll = strip.scrollView();
        QCOMPARE(scroll.offset(), 0); // today's pill is the fourth: the start is as close as the strip goes

        DatePill* target = strip.pills().at(8);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(21, 27));
        QCOMPARE(scroll.offset(), 0); // under way, not there at once
        const auto centred = [&] {
            return qAbs(target->mapTo(scroll.viewport(), target->rect().center()).x()
                       - scroll.viewport()->width() / 2)
                <= 1;
        };
        // Asks again until the pill is centred, since the glide needs the event loop to run.
        QTRY_VERIFY_WITH_TIMEOUT(centred(), 2000);
        // Centred within a point comes a frame or two before the glide ends; let it end.
        QTest::qWait(DateStrip::scrollMilliseconds);

        // The selected day again re-filters but does not move the strip.
        scroll.setOffset(0);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(21, 27));
        // Waits longer than a whole glide takes before concluding that none began.
        QTest::qWait(DateStrip::scrollMilliseconds + 100);
        QCOMPARE(scroll.offset(), 0);
    }

    void dayOutsideTheStripSelectsNoPillAndStays()
    {
        Screen screen(gamesAroundTomorrow());
        FadingScrollView& scroll = screen.view->dateStrip().scrollView();
        // 40 is neither the start nor a position the strip chose, so any movement of its own would
        // change it.
        scroll.setOffset(40);
        // The strip ends ten days after today, so no pill has this key.
        pick(*screen.model, key(today().addDays(30)));
        QTest::qWait(DateStrip::scrollMilliseconds + 100);
        QCOMPARE(scroll.offset(), 40);
        for (const DatePill* pill : screen.view->dateStrip().pills())
            QVERIFY(!pill->isSelected());
        QCOMPARE(screen.view->content(), FixturesView::Content::hint);
    }

    // A re-filter that keeps the day's matches keeps their cards, their entrance and the scroll position.
    void cardsAreKeptByMatchAcrossRefilters()
    {
        // At a height of 220 the three cards do not fit, which lets the list scroll by the 30
        // points used below.
        Screen screen(gamesAroundTomorrow(), today().addDays(1), 220);
        FixturesView& view = *screen.view;
        const QList<MatchCard*> before = view.cards();
        // A card counts as entered when its AppearStagger child is past 0.99, which avoids
        // comparing a fraction with exactly 1.
        const auto entered = [](const QList<MatchCard*>& cards) {
            return std::all_of(cards.cbegin(), cards.cend(),
                [](const MatchCard* card) { return card->findChild<AppearStagger*>()->progress() > 0.99; });
        };
        QTRY_VERIFY(entered(before));
        view.list().setOffset(30);
        QCOMPARE(view.list().offset(), 30);

        // Following a team puts its matches first.
        screen.model->toggleFavorite(u"1"_s);
        QCOMPARE(ids(view.cards()), ids(screen.model->matches()));
        // Compared as sets because the order may change, while the widgets themselves must be the
        // same ones.
        QCOMPARE(QSet<MatchCard*>(view.cards().cbegin(), view.cards().cend()),
            QSet<MatchCard*>(before.cbegin(), before.cend()));
        QCOMPARE(view.list().offset(), 30);
        // Checked without waiting: a card whose entrance had started again would be caught near
        // its beginning.
        QVERIFY(entered(view.cards()));

        // Another day's cards are new and enter afresh.
        pick(*screen.model, key(today().addDays(2)));
        QCOMPARE(view.cards().size(), 1);
        // Only addresses are compared. The cards in before may be gone by now, so they must not be
        // dereferenced.
        QVERIFY(!before.contains(view.cards().first()));
        QVERIFY(!entered(view.cards()));
    }

    void teamFilterShowsItsBannerAndClears()
    {
        Screen screen(gamesAroundTomorrow(), today().addDays(1));
        AppModel& model = *screen.model;
        FixturesView& view = *screen.view;
        QVERIFY(!view.filterBanner());

        // Starts from another section, so that the return to fixtures after clearing is a real
        // change.
        model.setSection(AppModel::Section::teams);
        model.setSelectedTeamFilterID(u"2"_s);
        model.applySelectedDateFilter();
        QVERIFY(view.filterBanner());
        QCOMPARE(view.filterBanner()->name().text(), u"South Africa"_s);
        // Match 4 is on the day after the chosen one, so a team filter sets the day aside. The
        // extra parentheses keep the comma between the braces from splitting the macro's
        // arguments.
        QCOMPARE(ids(view.cards()), (QStringList {u"1"_s, u"4"_s}));
        // While a team filter holds, the list is not tied to a day, so no pill may look selected.
        for (const DatePill* pill : view.dateStrip().pills())
            QVERIFY(!pill->isSelected());

        // The button may take a moment to become visible, and the click should reach it only then.
        QTRY_VERIFY(view.filterBanner()->clearButton().isVisible());
        QTest::mouseClick(&view.filterBanner()->clearButton(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!model.selectedTeamFilterID());
        QCOMPARE(model.section(), AppModel::Section::fixtures);
        QVERIFY(!view.filterBanner());
        QCOMPARE(view.cards().size(), 3);
        // The chosen day outlives the filter: clearing brings back its three matches and its
        // selected pill without a new choice.
        QVERIFY(view.dateStrip().pill(key(today().addDays(1)))->isSelected());
    }

    void teamWithoutMatchesAndPillTapWhileFiltered()
    {
        Screen screen(gamesAroundTomorrow());
        AppModel& model = *screen.model;
        FixturesView& view = *screen.view;
        // Team 99 is neither in the teams nor in a match, so this covers the fallback name in the
        // banner as well as the empty result.
        model.setSelectedTeamFilterID(u"99"_s);
        model.applySelectedDateFilter();
        QVERIFY(view.hint());
        // The hint speaks of the team here and not of the date, although the list is just as
        // empty.
        QCOMPARE(view.hint()->message(), u"No matches for this team."_s);
        QCOMPARE(view.filterBanner()->name().text(), u"Team 99"_s);

        // One tap on a pill both drops the team filter and chooses the day. Match 4 is the only
        // one on that day.
        QTest::mouseClick(view.dateStrip().pill(key(today().addDays(2))), Qt::LeftButton, {}, QPoint(21, 27));
        QVERIFY(!model.selectedTeamFilterID());
        QCOMPARE(model.selectedDate(), key(today().addDays(2)));
        QVERIFY(!view.filterBanner());
        QCOMPARE(ids(view.cards()), QStringList {u"4"_s});
    }
};

PANEL_TEST_MAIN(FixturesViewTest)
#include "tst_FixturesView.moc"
