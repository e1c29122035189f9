// Renders the teams and favourites screens and the team page into build/gallery/teams-*.png,
// favorites-*.png and team-page-*.png for people to look at, over the sample service's data.

#include "Core/Updates/UpdateController.h"
#include "Features/RootPanelView.h"

#include "GalleryFrost.h"
#include "GalleryTournament.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize panelSize {388, 640};

} // namespace

class TeamsGalleryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_tournament.load(u"2026-06-20T20:30:00Z"_s));
        m_model = &m_tournament.model();
    }

    void screens_data()
    {
        QTest::addColumn<AppModel::Section>("section");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("follow");
        QTest::addColumn<bool>("page");
        QTest::newRow("teams-all") << AppModel::Section::teams << QString() << false << false;
        QTest::newRow("teams-search") << AppModel::Section::teams << u"an"_s << true << false;
        QTest::newRow("teams-no-match") << AppModel::Section::teams << u"zzz"_s << false << false;
        QTest::newRow("favorites-empty") << AppModel::Section::favorites << QString() << false << false;
        QTest::newRow("favorites") << AppModel::Section::favorites << QString() << true << false;
        QTest::newRow("team-page") << AppModel::Section::teams << QString() << false << true;
        QTest::newRow("team-page-following") << AppModel::Section::teams << QString() << true << true;
    }

    void screens()
    {
        QFETCH(AppModel::Section, section);
        QFETCH(QString, search);
        QFETCH(bool, follow);
        QFETCH(bool, page);
        const QList<APITeam> teams = m_model->allTeamsSorted();
        QVERIFY(teams.size() >= 3);
        if (follow) {
            for (const APITeam& team : teams.first(3))
                m_model->toggleFavorite(team.id);
        }
        m_model->setSection(section);
        m_model->setTeamSearchText(search);
        UpdateController updates {SelfUpdateConfiguration {}};
        GalleryFrost frost(new RootPanelView(*m_model, updates));
        frost.resize(panelSize);
        frost.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frost));
        if (page) {
            const QString teamID = m_model->standings().first().standings.first().teamID;
            if (follow)
                m_model->toggleFavorite(teamID);
            m_model->open(PanelRoute::team(teamID));
        }
        frost.settle();
        frost.save(QString::fromUtf8(QTest::currentDataTag()));
        while (!m_model->detailStack().isEmpty())
            m_model->back();
        // A copy: each toggle replaces the set.
        const QSet<QString> followed = m_model->favoriteTeamIDs();
        for (const QString& id : followed)
            m_model->toggleFavorite(id);
        m_model->setTeamSearchText(QString());
    }

private:
    GalleryTournament m_tournament;
    AppModel* m_model = nullptr;
};

PANEL_TEST_MAIN(TeamsGalleryTest)
#include "tst_TeamsGallery.moc"
