/*
 * Checks the match card against a model filled from cached sample data: its header, surface,
 * centre, padding, pin, taps, follow stars and the fitting of long names. Widget tests build their
 * own Cards, which fills the caches, makes the model and hosts the cards in a plain window. Data
 * rows name a match by its id in games(), so a change to a status or kickoff there changes what
 * they must expect. Taps are judged by what they leave in the model, favourites by what the cards
 * then show.
 */
#include "DesignSystem/FlagView.h"
#include "DesignSystem/GlassCard.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/StatusBadge.h"
#include "Features/Shared/MatchCard.h"
#include "Features/Shared/MatchPinButton.h"
#include "Features/Shared/ScoreLine.h"
#include "Features/Shared/SymbolLabel.h"

#include "LayoutChecks.h"
#include "PanelFixture.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Two kickoffs shared by two matches each (one pair with a finished match), one kickoff of its own, and
// two matches without a kickoff instant.
QJsonArray games()
{
    // The score text null on "c" gives a match in play without a score, while "b" and "e" pass
    // neither status nor score and are expected to read as scheduled. "f" and "g" have the same
    // kickoff text, yet it yields no instant, so they do not count as sharing one.
    return {PanelFixture::game(u"a"_s, u"1"_s, u"2"_s, u"06/11/2026 13:00"_s, u"finished"_s, u"2"_s, u"0"_s),
        PanelFixture::game(u"b"_s, u"3"_s, u"4"_s, u"06/11/2026 13:00"_s),
        PanelFixture::game(u"c"_s, u"1"_s, u"3"_s, u"06/12/2026 13:00"_s, u"55"_s, u"null"_s, u"null"_s),
        PanelFixture::game(u"d"_s, u"2"_s, u"4"_s, u"06/12/2026 13:00"_s, u"HT"_s, u"1"_s, u"1"_s),
        PanelFixture::game(u"e"_s, u"1"_s, u"4"_s, u"06/13/2026 13:00"_s),
        PanelFixture::game(u"f"_s, u"2"_s, u"3"_s, u"TBD"_s),
        PanelFixture::game(u"g"_s, u"3"_s, u"1"_s, u"TBD"_s)};
}

class Cards {
public:
    Cards()
    {
        m_fixture.cacheTeams(PanelFixture::teams());
        m_fixture.cacheStadiums(PanelFixture::stadiums());
        m_fixture.cacheGames(games());
        m_model = &m_fixture.makeModel();
    }

    AppModel& model() const { return *m_model; }

    // Returns a copy, so a test can alter its match without touching the model's. An unknown id
    // ends the whole run through qFatal, which does not return, so no value follows the loop.
    Match match(const QString& id) const
    {
        for (const Match& match : m_model->allMatches()) {
            if (match.id == id)
                return match;
        }
        qFatal("no match %s", qPrintable(id));
    }

    // Makes a new card on each call, owned by the host as its parent, so the reference stays good
    // as long as this object lives. Later cards lie on top of earlier ones; the tests can bear
    // that because they click and measure a given card directly.
    MatchCard& card(const QString& id)
    {
        auto* card = new MatchCard(*m_model, match(id), &m_host);
        m_host.resize(356, 200);
        card->setGeometry(0, 0, 356, card->sizeHint().height());
        // Needed for a second card: a child added to a host already on screen stays hidden until
        // it is shown itself.
        card->show();
        m_host.show();
        return *card;
    }

private:
    // Declared first and so destroyed last: the host and its cards go before the fixture that made
    // the model they refer to.
    PanelFixture m_fixture;
    AppModel* m_model = nullptr;
    QWidget m_host;
};

// Builds a match directly, without a model. The kickoff label is filled in as well, so a header
// that took up "13:00" would fail the comparisons.
Match dated(const QString& group, const std::optional<QDateTime>& kickoff)
{
    Match match;
    match.id = u"m"_s;
    match.round = u"GROUP"_s;
    match.groupName = group;
    match.kickoffDate = kickoff;
    match.kickoffLabel = u"13:00"_s;
    return match;
}

} // namespace

class MatchCardTest : public QObject {
    Q_OBJECT

private slots:
    void headerLabel_data()
    {
        QTest::addColumn<Match>("match");
        QTest::addColumn<QString>("header");
        const QDateTime june11(QDate(2026, 6, 11), QTime(19, 0), QTimeZone::utc());
        QTest::newRow("dated group match") << dated(u"A"_s, june11) << u"Thu, Jun 11 · Group A"_s;
        QTest::newRow("without a kickoff date") << dated(u"A"_s, std::nullopt) << u"Group A"_s;
        // Thirty-eight days after June 11 is July 19: 19 days to June 30 and 19 more. With the
        // group empty, the header has to name the round instead.
        Match final = dated(QString(), june11.addDays(38));
        final.round = u"FINAL"_s;
        QTest::newRow("knockout round") << final << u"Sun, Jul 19 · FINAL"_s;
    }

    void headerLabel()
    {
        QFETCH(Match, match);
        QFETCH(QString, header);
        QCOMPARE(MatchCard::headerLabel(match), header);
    }

    void surfaceAndCentreFollowTheStatus_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("scheduled");
        QTest::addColumn<QString>("score");
        QTest::newRow("finished") << u"a"_s << false << false << u"2 – 0"_s;
        QTest::newRow("scheduled") << u"b"_s << false << true << QString();
        QTest::newRow("in play without scores") << u"c"_s << true << false << u"– – –"_s;
        QTest::newRow("half time") << u"d"_s << true << false << u"1 – 1"_s;
    }

    void surfaceAndCentreFollowTheStatus()
    {
        QFETCH(QString, id);
        QFETCH(bool, live);
        QFETCH(bool, scheduled);
        QFETCH(QString, score);
        Cards cards;
        MatchCard& card = cards.card(id);
        QCOMPARE(card.card().isHighlighted(), live);
        // The surface differs in opacity and highlight: 0.74 and true for a live match, 0.52 and
        // false for a scheduled or finished one. Half time counts as live.
        QCOMPARE(card.card().currentFill(), GlassCard::fill(0.62, live ? 0.74 : 0.52, live));
        // isVisibleTo looks at the hidden state between the widget and the card, so the answer
        // does not depend on the window having reached the screen.
        QCOMPARE(card.kickoff().isVisibleTo(&card), scheduled);
        QCOMPARE(card.score().isVisibleTo(&card), !scheduled);
        if (scheduled)
            QCOMPARE(card.kickoff().text(), u"19:00"_s);
        else
            QCOMPARE(card.score().text(), score);
        QCOMPARE(card.centre().width(), MatchCard::centreWidth);
        QCOMPARE(card.badge().isVisibleTo(&card), !scheduled);
    }

    // The contents stand the card's padding of 14 inside every edge, the teams row 10 below the header
    // row, and the header text stops 6 + 6 + 6 points before the pin or the badge (the spacing, the
    // spacer's 6, the spacing), or the spacing and the spacer before the edge.
    void contentsSitInsideThePadding_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("finished, shared kickoff") << u"a"_s;
        QTest::newRow("scheduled, with a pin") << u"b"_s;
        QTest::newRow("in play") << u"c"_s;
        QTest::newRow("scheduled alone") << u"e"_s;
    }

    void contentsSitInsideThePadding()
    {
        QFETCH(QString, id);
        Cards cards;
        MatchCard& card = cards.card(id);
        QCOMPARE(LayoutChecks::contentInsets(card), QMargins(14, 14, 14, 14));
        QCOMPARE(card.home().flag->mapTo(&card, QPoint()).x(), 14);
        // Maps the point just past the flag's last column, so the result is the width minus the
        // padding, 356 - 14 = 342.
        QCOMPARE(card.away().flag->mapTo(&card, QPoint(card.away().flag->width(), 0)).x(), card.width() - 14);
        const QRect header(card.header().mapTo(&card, QPoint()), card.header().size());
        // A hidden badge or pin still has a height, so it must be counted as zero here. With a row
        // 20 high the team boxes would start at 14 + 20 + 10 = 44.
        const int headerRow = qMax(header.height(),
            qMax(card.badge().isVisibleTo(&card) ? card.badge().height() : 0,
                card.pinButton().isVisibleTo(&card) ? card.pinButton().height() : 0));
        QCOMPARE(card.home().box->mapTo(&card, QPoint()).y(), 14 + headerRow + 10);
        // The pin is asked for first because, when a card shows both, it is the pin that follows
        // the header text.
        const QWidget* next = card.pinButton().isVisibleTo(&card)
            ? static_cast<const QWidget*>(&card.pinButton())
            : card.badge().isVisibleTo(&card) ? static_cast<const QWidget*>(&card.badge())
                                              : nullptr;
        // QRect::right() is the last column inside the rectangle, so one is added to get the edge.
        // With neither pin nor badge the header must end at 356 - 14 - 6 - 6 = 330.
        if (next)
            QCOMPARE(next->mapTo(&card, QPoint()).x(), header.right() + 1 + 6 + 6 + 6);
        else
            QCOMPARE(header.right() + 1, card.width() - 14 - 6 - 6);
    }

    // The card is kept as its match goes live and ends: the same surface brightens, then dims again.
    void goingLiveBrightensTheCard()
    {
        Cards cards;
        MatchCard& card = cards.card(u"b"_s);
        const GlassCard* surface = &card.card();
        QCOMPARE(surface->opacity(), 0.52);
        Match live = card.match();
        live.status = MatchStatus::inPlay;
        live.homeScore = 0;
        live.awayScore = 0;
        card.setMatch(live);
        QCOMPARE(&card.card(), surface);
        QCOMPARE(surface->opacity(), 0.74);
        QVERIFY(card.card().isHighlighted());
        QCOMPARE(card.card().currentFill(), GlassCard::fill(0.62, 0.74, true));
        QCOMPARE(card.findChildren<GlassCard*>().size(), 1);
        QVERIFY(card.score().isVisibleTo(&card));
        QCOMPARE(card.score().text(), u"0 – 0"_s);

        Match finished = live;
        finished.status = MatchStatus::finished;
        card.setMatch(finished);
        QCOMPARE(&card.card(), surface);
        QCOMPARE(surface->opacity(), 0.52);
        QVERIFY(!card.card().isHighlighted());
        QCOMPARE(card.card().currentFill(), GlassCard::fill(0.62, 0.52, false));
    }

    // What counts is the match's own status and a kickoff instant shared with another match: "b"
    // keeps its pin although its partner "a" has finished, and "a" itself gets none.
    void pinOnlyForUnfinishedSharedKickoffs_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("pin");
        QTest::newRow("finished, shared kickoff") << u"a"_s << false;
        QTest::newRow("scheduled, shares with a finished match") << u"b"_s << true;
        QTest::newRow("in play, shared") << u"c"_s << true;
        QTest::newRow("half time, shared") << u"d"_s << true;
        QTest::newRow("kickoff of its own") << u"e"_s << false;
        QTest::newRow("no kickoff instant") << u"f"_s << false;
    }

    void pinOnlyForUnfinishedSharedKickoffs()
    {
        QFETCH(QString, id);
        QFETCH(bool, pin);
        Cards cards;
        MatchCard& card = cards.card(id);
        QCOMPARE(card.pinButton().isVisibleTo(&card), pin);
    }

    void pinTogglesWithoutOpeningThePage()
    {
        Cards cards;
        MatchCard& live = cards.card(u"c"_s);
        // Shares its kickoff with "c", so it shows that pinning goes by match id and not by
        // kickoff.
        MatchCard& other = cards.card(u"d"_s);
        QVERIFY(QTest::qWaitForWindowExposed(live.window()));
        QCOMPARE(live.pinButton().symbolName(), u"pin"_s);
        QCOMPARE(live.pinButton().toolTip(), u"Pin this match to the menu bar"_s);

        QTest::mouseClick(&live.pinButton(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(cards.model().pinnedLiveMatchID(), std::optional<QString>(u"c"_s));
        // The click must end at the pin; if it also reached the card, a match page would be on the
        // stack.
        QVERIFY(cards.model().detailStack().isEmpty());
        QVERIFY(live.pinButton().isPinned());
        QCOMPARE(live.pinButton().symbolName(), u"pin.fill"_s);
        QCOMPARE(live.pinButton().toolTip(), u"Unpin from the menu bar"_s);
        QVERIFY(!other.pinButton().isPinned());

        QTest::mouseClick(&live.pinButton(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!cards.model().pinnedLiveMatchID());
        QVERIFY(!live.pinButton().isPinned());
    }

    void tapOpensTheMatchPage()
    {
        Cards cards;
        MatchCard& card = cards.card(u"e"_s);
        QVERIFY(QTest::qWaitForWindowExposed(card.window()));
        // On the flag and on the empty room beside the name alike.
        QTest::mouseClick(
            &card, Qt::LeftButton, {}, card.home().flag->geometry().center() + card.home().box->pos());
        QCOMPARE(cards.model().detailStack(), QList<PanelRoute> {PanelRoute::match(u"e"_s)});
        // Eight points down is still inside the top padding of 14. The second tap puts a further
        // route on the stack although the same match is already there, so the size is 2.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(card.width() / 2, 8));
        QCOMPARE(cards.model().detailStack().size(), 2);
    }

    // Stars sit beside the centre block: after the home name, before the away name.
    void followedTeamsShowStars()
    {
        Cards cards;
        MatchCard& home = cards.card(u"e"_s); // 1 v 4
        MatchCard& away = cards.card(u"g"_s); // 3 v 1
        QVERIFY(QTest::qWaitForWindowExposed(home.window()));
        QVERIFY(!home.home().star->isVisibleTo(&home));
        cards.model().toggleFavorite(u"1"_s);
        QVERIFY(home.home().star->isVisibleTo(&home));
        QVERIFY(!home.away().star->isVisibleTo(&home));
        QVERIFY(away.away().star->isVisibleTo(&away));
        QVERIFY(!away.home().star->isVisibleTo(&away));
        // The layout may make room for the star only after events are processed, so the positions
        // are polled rather than read once.
        QTRY_VERIFY(home.home().star->x() > home.home().name->geometry().right());
        QTRY_VERIFY(away.away().star->geometry().right() < away.away().name->x());

        cards.model().toggleFavorite(u"4"_s);
        QVERIFY(home.home().star->isVisibleTo(&home));
        QVERIFY(home.away().star->isVisibleTo(&home));
        QCOMPARE(home.home().star->systemName(), u"star.fill"_s);
    }

    void longNameShrinksThenTruncates()
    {
        Cards cards;
        Match match = cards.match(u"e"_s);
        match.homeTeam = u"Bosnia and Herzegovina Federation Select"_s;
        match.awayTeam = u"Qatar"_s;
        MatchCard& card = cards.card(u"e"_s);
        card.setMatch(match);
        QVERIFY(QTest::qWaitForWindowExposed(card.window()));
        QTRY_COMPARE(card.centre().width(), MatchCard::centreWidth);
        // Shrinking stops at 0.85 of the size; the name is still too long for one line there, so
        // its end gives way to an ellipsis.
        const PlainTextLabel::Layout name = card.home().name->currentLayout();
        QCOMPARE(name.lines.size(), 1);
        QCOMPARE(name.scale, 0.85);
        QVERIFY(name.truncated);
        QVERIFY(name.lines.first().endsWith(u"…"_s));
        // Both sides keep the same share of the row.
        QCOMPARE(card.home().box->width(), card.away().box->width());

        const PlainTextLabel::Layout away = card.away().name->currentLayout();
        QVERIFY(!away.truncated);
        QCOMPARE(away.scale, 1.0);
    }
};

PANEL_TEST_MAIN(MatchCardTest)
#include "tst_MatchCard.moc"
