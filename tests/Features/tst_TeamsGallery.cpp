// Pictures of the teams and favourites screens and the team page, each taken in the shown panel over
// the sample service's data and checked against what the panel is to draw there.

#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/FlagView.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/Detail/TeamDetailView.h"
#include "Features/Favorites/FavoritesView.h"
#include "Features/PanelStrip.h"
#include "Features/RootPanelView.h"
#include "Features/SectionPage.h"
#include "Features/Teams/SearchField.h"
#include "Features/Teams/TeamList.h"
#include "Features/Teams/TeamRow.h"
#include "Features/Teams/TeamsView.h"
#include "Navigation/DetailScaffold.h"

#include "GalleryPanel.h"
#include "GalleryTournament.h"
#include "LayoutChecks.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A team card's name takes what the row leaves it: the card inside its padding of 11, less the
// 30-point flag, the spacer's 4 points, the 34-point code column where there is a code and the
// 28-point star, with 10 points between each two of them.
QString rowNames(const TeamList& list)
{
    for (const TeamRow* row : list.rows()) {
        const bool code = !row->team().code.isEmpty();
        const qreal room = row->width() - 2 * 11 - 30 - 10 - 10 - 4 - 10 - (code ? 34 + 10 : 0) - 28;
        if (QString fault = LayoutChecks::elision(row->name(), room, 1); !fault.isEmpty())
            return fault;
    }
    return {};
}

} // namespace

class TeamsGalleryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_tournament.load(u"2026-06-20T20:30:00Z"_s));
        m_model = &m_tournament.model();
    }

    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void screens_data()
    {
        QTest::addColumn<AppModel::Section>("section");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("follow");
        QTest::addColumn<QString>("page");
        QTest::newRow("teams-all") << AppModel::Section::teams << QString() << false << QString();
        QTest::newRow("teams-search") << AppModel::Section::teams << u"an"_s << true << QString();
        QTest::newRow("teams-no-match") << AppModel::Section::teams << u"zzz"_s << false << QString();
        QTest::newRow("favorites-empty") << AppModel::Section::favorites << QString() << false << QString();
        QTest::newRow("favorites") << AppModel::Section::favorites << QString() << true << QString();
        QTest::newRow("team-page") << AppModel::Section::teams << QString() << false << u"first"_s;
        QTest::newRow("team-page-following") << AppModel::Section::teams << QString() << true << u"first"_s;
        QTest::newRow("team-page-long-names")
            << AppModel::Section::teams << QString() << false << u"Czech Republic"_s;
        QTest::newRow("team-page-unknown") << AppModel::Section::teams << QString() << false << u"none"_s;
    }

    void screens()
    {
        QFETCH(AppModel::Section, section);
        QFETCH(QString, search);
        QFETCH(bool, follow);
        QFETCH(QString, page);
        const QList<APITeam> teams = m_model->allTeamsSorted();
        QVERIFY(teams.size() >= 3);
        if (follow) {
            for (const APITeam& team : teams.first(3))
                m_model->toggleFavorite(team.id);
        }
        m_model->setSection(section);
        m_model->setTeamSearchText(search);
        const auto reset = qScopeGuard([this] {
            while (!m_model->detailStack().isEmpty())
                m_model->back();
            // A copy: each toggle replaces the set.
            const QSet<QString> followed = m_model->favoriteTeamIDs();
            for (const QString& id : followed)
                m_model->toggleFavorite(id);
            m_model->setTeamSearchText(QString());
        });
        GalleryPanel panel(*m_model);
        QVERIFY(panel.showPanel());
        // Opened on the shown panel, as a tap would.
        const QString teamID = pageTeam(page);
        if (!page.isEmpty()) {
            if (follow)
                m_model->toggleFavorite(teamID);
            m_model->open(PanelRoute::team(teamID));
        }
        panel.settle();
        panel.save(QString::fromUtf8(QTest::currentDataTag()));

        VERIFY_NO_FAULT(LayoutChecks::cardInsets(panel.root(), LayoutChecks::cardPaddings()));
        VERIFY_NO_FAULT(LayoutChecks::hints(panel.root()));
        VERIFY_NO_FAULT(LayoutChecks::names(panel.root()));
        if (!page.isEmpty()) {
            checkTeamPage(panel, teamID);
            return;
        }
        QWidget& screen = panel.root().strip().sectionPage().screen();
        if (auto* favorites = qobject_cast<FavoritesView*>(&screen)) {
            QCOMPARE(favorites->list().rows().size(), m_model->favoriteTeamsCache().size());
            VERIFY_NO_FAULT(rowNames(favorites->list()));
            return;
        }
        const TeamsView& teamsView = *qobject_cast<TeamsView*>(&screen);
        // 9 points above and below a line of 13-point text, the list 12 points below.
        const SearchField& field = teamsView.searchField();
        QCOMPARE(field.height(), 9 + int(std::ceil(QFontMetricsF(Fonts::system(13)).lineSpacing())) + 9);
        QCOMPARE(teamsView.list().y(), field.geometry().bottom() + 1 + 12);
        QCOMPARE(teamsView.list().rows().isEmpty(), teamsView.list().hint() != nullptr);
        VERIFY_NO_FAULT(rowNames(teamsView.list()));
        int top = 0;
        for (const TeamRow* row : teamsView.list().rows()) {
            QCOMPARE(row->y(), top);
            top += row->height() + 8;
        }
    }

private:
    // The first team of the first table, a team by name, or an identifier nobody has.
    QString pageTeam(const QString& page) const
    {
        if (page == u"first"_s)
            return m_model->standings().first().standings.first().teamID;
        for (const APITeam& team : m_model->allTeamsSorted()) {
            if (team.nameEn == page)
                return team.id;
        }
        return page;
    }

    void checkTeamPage(const GalleryPanel& panel, const QString& teamID)
    {
        const TeamDetailView& page = *panel.root().findChild<TeamDetailView*>();
        VERIFY_NO_FAULT(LayoutChecks::pageBlocks(page.scaffold()));
        QCOMPARE(page.teamID(), teamID);
        QVERIFY(page.headerCard().isVisible());
        QCOMPARE(page.flag().size(), QSize(66, 44));
        // The flag 16 points below the card's top, centred; the name 12 points under it.
        QCOMPARE(page.flag().geometry().top(), 16);
        QCOMPARE(page.flag().geometry().center().x(), page.headerCard().rect().center().x());
        QCOMPARE(page.nameLabel().y(), 16 + 44 + 12);
        const bool known = m_model->teamsByID().contains(teamID);
        QCOMPARE(page.groupSection().isVisible(), known);
        QCOMPARE(page.scheduleSection().isVisible(), known);
        if (known)
            QCOMPARE(page.scheduleCards().size(), m_model->teamDetailState(teamID).matches.size());
    }

    GalleryTournament m_tournament;
    AppModel* m_model = nullptr;
};

PANEL_TEST_MAIN(TeamsGalleryTest)
#include "tst_TeamsGallery.moc"
