/*
 * Builds real stadium widgets and reads back their texts, tints, symbols and geometry. Tests of a
 * single row or card hand a stadium record straight to the widget, while tests of the list and the
 * page go through a Filled, whose model starts from cached data or from nothing. Later data
 * reaches such a model by setting a reply body on the loopback service, calling refresh() and
 * waiting for the widget to change. Tests that measure geometry show the widget first. Expected
 * lists are mostly taken from the same model, so the checks compare what is drawn with what the
 * model holds.
 */
#include "Core/State/AppModel.h"
#include "Core/Theme/Color.h"
#include "Core/Theme/InkTheme.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/IconTile.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/SectionCaption.h"
#include "Features/Detail/MatchInfoRow.h"
#include "Features/SectionPage.h"
#include "Features/Shared/Hairline.h"
#include "Features/Shared/MatchCard.h"
#include "Features/Stadiums/StadiumDetailView.h"
#include "Features/Stadiums/StadiumInfoCard.h"
#include "Features/Stadiums/StadiumRow.h"
#include "Features/Stadiums/StadiumsView.h"
#include "Navigation/DetailRouter.h"
#include "Navigation/DetailScaffold.h"

#include "LoopbackService.h"
#include "PanelFixture.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

using Lines = QList<StadiumInfoCard::Line>;
Q_DECLARE_METATYPE(StadiumInfoCard::Line)

namespace {

// The parameters take region before FIFA name, the reverse of their places in APIStadium, where
// the FIFA name comes third and the region last. The id is "s" for each stadium built here, so
// tests that tell stadiums apart by id need another source.
APIStadium stadium(const QString& country, std::optional<qint64> capacity = std::nullopt,
    const QString& region = {}, const QString& fifaName = {})
{
    return APIStadium {u"s"_s, u"Estadio"_s, fifaName, u"City"_s, country, capacity, region};
}

// A stadium as the JSON the loopback service replies with. Capacity, region and FIFA name are
// filled in each time, so an info card built from it has all five lines.
QJsonObject stadiumRecord(const QString& id, const QString& name, const QString& city, const QString& country)
{
    return {{u"id"_s, id}, {u"name_en"_s, name}, {u"city_en"_s, city}, {u"country_en"_s, country},
        {u"capacity"_s, 87523}, {u"region"_s, u"Central"_s}, {u"fifa_name"_s, u"Mexico City Stadium"_s}};
}

// A model from the fixture's teams, stadiums ("1" Mexico City, "12" Toronto) and two games at
// stadium "1", or from an empty cache.
struct Filled {
    // Declared before the fixture because the fixture's initialiser calls service.url(), and
    // members are built in the order of their declaration.
    LoopbackService service;
    PanelFixture fixture {service.url()};
    // Refers to the model that makeModel() returns by reference, so it is not deleted here. Views
    // are declared after the Filled in each test and are therefore destroyed before it.
    AppModel* model = nullptr;

    explicit Filled(bool cached = true)
    {
        if (cached) {
            // Counted from the current day, so the games stay one day ahead whenever the tests
            // run. Game 7 at 13:00 is cached before game 3 at 09:00, which makes the cache order
            // the reverse of the order of play.
            const QDate day = QDate::currentDate().addDays(1);
            fixture.cacheTeams(PanelFixture::teams());
            fixture.cacheStadiums(PanelFixture::stadiums());
            fixture.cacheGames(
                {PanelFixture::game(u"7"_s, u"1"_s, u"2"_s, PanelFixture::localDate(day, u"13:00"_s)),
                    PanelFixture::game(u"3"_s, u"3"_s, u"4"_s, PanelFixture::localDate(day, u"09:00"_s))});
        }
        // Made only after the caches are written: tests such as screenListsStadiumsInModelOrder
        // never refresh, so what the model knows there has to come from the cache at this point.
        model = &fixture.makeModel();
    }
};

// A failing QVERIFY returns from this helper only. The test is then marked as failed, but its
// caller still runs on to its next line.
template <typename View> void showAtPanelWidth(View& view)
{
    view.resize(356, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

} // namespace

class StadiumsViewTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test and after each of its data rows. capacityColumn changes the default
    // locale of the whole process, which would otherwise carry over into the number formatting of
    // later tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The country is matched exactly: "mexico" and "CANADA" get the accent like any other name,
    // and so does an empty one. The accent is read while this table is built, so the expected
    // colours hold only as long as no row changes the theme.
    void tileTint_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QColor>("tint");
        QTest::newRow("Mexico") << u"Mexico"_s << Color::qualGreen();
        QTest::newRow("Canada") << u"Canada"_s << Color::liveRed();
        QTest::newRow("United States") << u"USA"_s << InkTheme::accent();
        QTest::newRow("lower-case mexico") << u"mexico"_s << InkTheme::accent();
        QTest::newRow("upper-case canada") << u"CANADA"_s << InkTheme::accent();
        QTest::newRow("empty") << QString() << InkTheme::accent();
    }

    void tileTint()
    {
        QFETCH(QString, country);
        QFETCH(QColor, tint);
        StadiumRow row(stadium(country));
        QCOMPARE(row.tile().tint(), tint);
        QCOMPARE(row.tile().systemName(), u"sportscourt.fill"_s);
    }

    // Both rows exist before the theme changes, so a tint read only once at construction would
    // fail here. The accent is asked for again after each apply(), while the green of Mexico has
    // to stay as it was.
    void accentTileFollowsTheTheme()
    {
        StadiumRow other(stadium(u"USA"_s));
        StadiumRow mexico(stadium(u"Mexico"_s));
        InkTheme::apply(0.9, 0.6);
        QCOMPARE(other.tile().tint(), InkTheme::accent());
        QCOMPARE(mexico.tile().tint(), Color::qualGreen());
        // This leaves the theme at 0, 0 for the tests that run afterwards, as cleanup() resets
        // only the locale.
        InkTheme::apply(0, 0);
        QCOMPARE(other.tile().tint(), InkTheme::accent());
    }

    // A missing capacity and a capacity of zero are different cases: the first hides the column,
    // the second shows "0". Grouping follows the default locale, so 1087523 reads "1.087.523" in
    // German.
    void capacityColumn_data()
    {
        QTest::addColumn<std::optional<qint64>>("capacity");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("no capacity") << std::optional<qint64>() << english << QString();
        QTest::newRow("zero") << std::optional<qint64>(0) << english << u"0"_s;
        QTest::newRow("grouped, English") << std::optional<qint64>(87523) << english << u"87,523"_s;
        QTest::newRow("grouped, German")
            << std::optional<qint64>(1087523) << QLocale(QLocale::German) << u"1.087.523"_s;
        QTest::newRow("small, no group") << std::optional<qint64>(950) << english << u"950"_s;
    }

    void capacityColumn()
    {
        QFETCH(std::optional<qint64>, capacity);
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        // Set before the row is built, so that the figure is formatted in this locale even if the
        // row formats it in its constructor.
        QLocale::setDefault(locale);
        StadiumRow row(stadium(u"Mexico"_s, capacity));
        showAtPanelWidth(row);
        // isVisible() is true only once the widget and its parents are shown, so without
        // showAtPanelWidth() the rows with a capacity would fail here.
        QCOMPARE(row.capacityColumn().isVisible(), capacity.has_value());
        if (!capacity)
            return;
        QCOMPARE(row.capacity().text(), text);
        QCOMPARE(row.seats().text(), u"seats"_s);
        // The figure stands over the word.
        QVERIFY(row.capacity().geometry().bottom() < row.seats().geometry().top());
    }

    void cardShowsNameAndPlace()
    {
        StadiumRow row(
            APIStadium {u"1"_s, u"Estadio Azteca"_s, {}, u"Mexico City"_s, u"Mexico"_s, 87523, {}});
        QCOMPARE(row.name().text(), u"Estadio Azteca"_s);
        QCOMPARE(row.place().text(), u"Mexico City, Mexico"_s);
    }

    // A long name stays on one line and gives way; the capacity keeps its place at the trailing edge.
    void longNameLeavesTheCapacityInPlace()
    {
        const QString longName = u"Estadio Olímpico Universitario de la Ciudad de México y sus alrededores"_s;
        StadiumRow row(APIStadium {u"1"_s, longName, {}, u"Mexico City"_s, u"Mexico"_s, 87523, {}});
        showAtPanelWidth(row);
        // Drops the 600-point test height for the height the row asks for itself.
        row.resize(356, row.sizeHint().height());
        QTRY_COMPARE(row.name().currentLayout().lines.size(), 1);
        QVERIFY(row.name().currentLayout().truncated);
        const QRect capacity = row.capacityColumn().geometry();
        // QRect::right() is the last column inside the rectangle, hence the extra 1. With a row
        // 356 wide and a padding of 11, the column ends at 356 - 1 - 11 = 344.
        QCOMPARE(capacity.right(), row.width() - 1 - 11);
        // At its full hinted width the column has given up nothing, so the name alone was
        // shortened.
        QCOMPARE(capacity.width(), row.capacityColumn().sizeHint().width());
        QVERIFY(row.name().geometry().right() < capacity.left());
    }

    // City and country are in each expected list, and the other three drop out one by one when
    // they have no value. Zero counts as a value, so it keeps its Capacity line. The order of the
    // labels is part of the check.
    void infoCardLines_data()
    {
        QTest::addColumn<APIStadium>("stadium");
        QTest::addColumn<QStringList>("labels");
        const QString region = u"Central"_s;
        const QString fifa = u"Mexico City Stadium"_s;
        QTest::newRow("every fact") << stadium(u"Mexico"_s, 87523, region,
            fifa) << QStringList {u"City"_s, u"Country"_s, u"Capacity"_s, u"Region"_s, u"FIFA Name"_s};
        QTest::newRow("no region, no FIFA name")
            << stadium(u"Mexico"_s, 87523) << QStringList {u"City"_s, u"Country"_s, u"Capacity"_s};
        QTest::newRow("nothing optional") << stadium(u"Mexico"_s) << QStringList {u"City"_s, u"Country"_s};
        QTest::newRow("FIFA name only") << stadium(u"Mexico"_s, std::nullopt, {}, fifa)
                                        << QStringList {u"City"_s, u"Country"_s, u"FIFA Name"_s};
        QTest::newRow("capacity zero")
            << stadium(u"Mexico"_s, 0) << QStringList {u"City"_s, u"Country"_s, u"Capacity"_s};
    }

    // A hairline stands exactly between two shown lines, never at the top or the bottom.
    void infoCardLines()
    {
        // This local hides the stadium() helper, which cannot be called by its plain name for the
        // rest of the function.
        QFETCH(APIStadium, stadium);
        QFETCH(QStringList, labels);
        StadiumInfoCard card(stadium);
        showAtPanelWidth(card);
        // At 600 points the layout could spread spare height between the lines, and the exact
        // joins checked below would no longer hold.
        card.resize(356, card.sizeHint().height());
        QStringList shown;
        for (const MatchInfoRow* row : card.rows())
            shown.append(row->label().text());
        QCOMPARE(shown, labels);
        QCOMPARE(card.dividers().size(), labels.size() - 1);
        for (qsizetype index = 0; index < card.dividers().size(); ++index) {
            const QRect divider = card.dividers().at(index)->geometry();
            QCOMPARE(divider.top(), card.rows().at(index)->geometry().bottom() + 1);
            QCOMPARE(divider.bottom() + 1, card.rows().at(index + 1)->geometry().top());
            QCOMPARE(static_cast<const Hairline*>(card.dividers().at(index))->inset(), 9.0);
        }
        QCOMPARE(card.rows().first()->value().text(), u"City"_s);
        const qsizetype capacity = labels.indexOf(u"Capacity"_s);
        // indexOf() gives -1 when the row expects no Capacity line. The dereference relies on the
        // table naming that label only for stadiums with a capacity. The figure is expected
        // without separators, 87523 as "87523".
        if (capacity >= 0)
            QCOMPARE(card.rows().at(capacity)->value().text(), QString::number(*stadium.capacity));
    }

    // lines() is called without a card, so no widget is needed. With each optional fact given,
    // region and FIFA name stand at the fixed places 3 and 4.
    void infoCardSymbols()
    {
        const Lines lines = StadiumInfoCard::lines(stadium(u"Mexico"_s, 5, u"R"_s, u"F"_s));
        QStringList icons;
        for (const StadiumInfoCard::Line& line : lines)
            icons.append(line.icon);
        QCOMPARE(icons,
            (QStringList {u"mappin.and.ellipse"_s, u"globe.americas.fill"_s, u"person.3.fill"_s,
                u"map.fill"_s, u"checkmark.seal.fill"_s}));
        QCOMPARE(lines.at(3).value, u"R"_s);
        QCOMPARE(lines.at(4).value, u"F"_s);
    }

    void screenListsStadiumsInModelOrder()
    {
        Filled filled;
        StadiumsView view(*filled.model);
        showAtPanelWidth(view);
        QVERIFY(!view.hint());
        const QList<APIStadium> sorted = filled.model->allStadiumsSorted();
        QCOMPARE(view.rows().size(), sorted.size());
        for (qsizetype index = 0; index < sorted.size(); ++index)
            QCOMPARE(view.rows().at(index)->stadium().id, sorted.at(index).id);
        // Counts the free points between two cards: a first card ending at 59 and a second
        // starting at 68 give 68 - 59 - 1 = 8.
        QCOMPARE(view.rows().at(1)->y() - view.rows().at(0)->geometry().bottom() - 1, 8);

        // The second row is clicked because a list that opened its first stadium for any click
        // would pass with the first.
        QTest::mouseClick(view.rows().at(1), Qt::LeftButton);
        QCOMPARE(filled.model->detailStack(), QList<PanelRoute> {PanelRoute::stadium(sorted.at(1).id)});
    }

    // Only the hint while no stadium is known, whether a load runs or has failed.
    void noStadiumShowsOnlyTheHint()
    {
        Filled empty(false);
        StadiumsView view(*empty.model);
        showAtPanelWidth(view);
        // Asks the view for its hint on each call, so the check also holds if the hint was rebuilt
        // in between. A failure inside the lambda leaves only the lambda.
        const auto onlyHint = [&view] {
            QVERIFY(view.rows().isEmpty());
            QVERIFY(view.hint());
            QCOMPARE(view.hint()->icon(), u"sportscourt.fill"_s);
            QCOMPARE(view.hint()->message(), u"Loading 16 host stadiums…"_s);
            QCOMPARE(view.hint()->mapTo(view.list().content(), QPoint(0, 0)).y(), 8);
        };
        onlyHint();
        startHeldLoad(*empty.model, empty.service);
        onlyHint();
        finishHeldLoad(*empty.model, empty.service);
        onlyHint();

        empty.service.setBody(u"/get/stadiums"_s,
            PanelFixture::body(
                u"stadiums"_s, {stadiumRecord(u"1"_s, u"Estadio Azteca"_s, u"Mexico City"_s, u"Mexico"_s)}));
        // The reply body has to be set before this call. The answer arrives through the event
        // loop, hence the waiting comparison after it.
        empty.model->refresh();
        QTRY_COMPARE(view.rows().size(), 1);
        QVERIFY(!view.hint());
    }

    // The subtitle also marks the case: where it is absent the stadium is unknown, and pageTitles
    // expects the hint in place of the info card.
    void pageTitles_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<QString>>("subtitle");
        QTest::newRow("known") << u"1"_s << u"Estadio Azteca"_s
                               << std::optional<QString>(u"Mexico City, Mexico"_s);
        QTest::newRow("unknown") << u"99"_s << u"Stadium"_s << std::optional<QString>();
    }

    void pageTitles()
    {
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(std::optional<QString>, subtitle);
        Filled filled;
        StadiumDetailView page(*filled.model, id);
        showAtPanelWidth(page);
        QCOMPARE(page.scaffold().titleLabel().text(), title);
        QCOMPARE(page.scaffold().subtitleLabel().isVisible(), subtitle.has_value());
        if (subtitle)
            QCOMPARE(page.scaffold().subtitleLabel().text(), *subtitle);
        QCOMPARE(page.missingHint() != nullptr, !subtitle);
        QCOMPARE(page.infoCard() != nullptr, subtitle.has_value());
        if (!subtitle) {
            QCOMPARE(page.missingHint()->icon(), u"sportscourt.fill"_s);
            QCOMPARE(page.missingHint()->message(), u"This stadium isn’t available."_s);
            QVERIFY(!page.matchesSection());
        }
    }

    // The separator stays even when the city is empty, so the text starts with a comma. The page
    // is opened before the record arrives, and the info card appearing is the sign that it has.
    void subtitleJoinsEvenEmptyParts()
    {
        Filled filled(false);
        filled.service.setBody(u"/get/stadiums"_s,
            PanelFixture::body(u"stadiums"_s, {stadiumRecord(u"5"_s, u"Lonely"_s, QString(), u"Mexico"_s)}));
        StadiumDetailView page(*filled.model, u"5"_s);
        filled.model->refresh();
        QTRY_VERIFY(page.infoCard());
        QCOMPARE(page.scaffold().subtitleLabel().text(), u", Mexico"_s);
    }

    void venueMatchesFollowTheInfoCard()
    {
        Filled filled;
        StadiumDetailView page(*filled.model, u"1"_s);
        showAtPanelWidth(page);
        QVERIFY(page.infoCard());
        QVERIFY(page.matchesSection());
        QCOMPARE(page.matchesCaption()->text(), u"Matches at this venue"_s);
        const QList<Match> expected = filled.model->matches(u"1"_s);
        // Keeps the comparison below from passing on two empty lists.
        QCOMPARE(expected.size(), 2);
        QCOMPARE(page.matchCards().size(), expected.size());
        for (qsizetype index = 0; index < expected.size(); ++index)
            QCOMPARE(page.matchCards().at(index)->match().id, expected.at(index).id);
        QVERIFY(page.matchesSection()->y() > page.infoCard()->y());
        QCOMPARE(page.matchesSection()->y() - page.infoCard()->geometry().bottom() - 1, 10);
    }

    // Stadium "12" is known but hosts neither cached game, so the card is there while section and
    // caption are null rather than empty widgets.
    void stadiumWithoutMatchesHasNoCaption()
    {
        Filled filled;
        StadiumDetailView page(*filled.model, u"12"_s);
        showAtPanelWidth(page);
        QVERIFY(page.infoCard());
        QVERIFY(!page.matchesSection());
        QVERIFY(!page.matchesCaption());
        QVERIFY(page.matchCards().isEmpty());
    }

    // The page re-reads the model: a stadium that becomes known replaces the hint with its card.
    void stadiumArrivingWhileOpen()
    {
        Filled filled(false);
        StadiumDetailView page(*filled.model, u"1"_s);
        showAtPanelWidth(page);
        QVERIFY(page.missingHint());
        filled.service.setBody(u"/get/stadiums"_s,
            PanelFixture::body(
                u"stadiums"_s, {stadiumRecord(u"1"_s, u"Estadio Azteca"_s, u"Mexico City"_s, u"Mexico"_s)}));
        filled.model->refresh();
        QTRY_VERIFY(page.infoCard());
        QVERIFY(!page.missingHint());
        QCOMPARE(page.scaffold().titleLabel().text(), u"Estadio Azteca"_s);
        // City, country, capacity, region and FIFA name, as stadiumRecord() fills in each of them.
        QCOMPARE(page.infoCard()->rows().size(), 5);
    }

    void panelShowsTheseScreens()
    {
        Filled filled;
        DetailRouter router(*filled.model, PanelRoute::stadium(u"12"_s));
        // The cast gives null for a page of another class, so the QVERIFY has to come before the
        // page is used.
        auto* page = qobject_cast<StadiumDetailView*>(&router.page());
        QVERIFY(page);
        QCOMPARE(page->stadiumID(), u"12"_s);

        // Chosen before the SectionPage is built, so the page starts out on this section.
        filled.model->setSection(AppModel::Section::stadiums);
        SectionPage section(*filled.model);
        QVERIFY(qobject_cast<StadiumsView*>(&section.screen()));
    }
};

// A class with Q_OBJECT in a source file needs its moc output included after the class definition,
// or the program does not link.
PANEL_TEST_MAIN(StadiumsViewTest)
#include "tst_StadiumsView.moc"
