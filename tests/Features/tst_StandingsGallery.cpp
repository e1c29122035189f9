// Renders the standings and stadiums screens into build/gallery/standings-*.png and stadiums-*.png
// for people to look at: a group table and the strip scrolled to a late group, the placeholder of a
// first load, the hint of a group without a table, the stadium cards, a stadium page with its
// matches and the page of an unknown stadium.

#include "Core/Updates/UpdateController.h"
#include "Features/RootPanelView.h"

#include "GalleryFrost.h"
#include "GalleryTournament.h"
#include "LoopbackService.h"
#include "PanelFixture.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize panelSize {388, 640};

} // namespace

class StandingsGalleryTest : public QObject {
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
        m_model->setSelectedGroup(u"A"_s);
        UpdateController updates {SelfUpdateConfiguration {}};
        GalleryFrost frost(new RootPanelView(*m_model, updates));
        frost.resize(panelSize);
        frost.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frost));
        m_model->setSelectedGroup(group);
        if (route)
            m_model->open(*route);
        frost.settle();
        frost.save(QString::fromUtf8(QTest::currentDataTag()));
        while (!m_model->detailStack().isEmpty())
            m_model->back();
    }

    void standingsLoading()
    {
        LoopbackService silent;
        silent.holdRequests();
        PanelFixture empty(silent.url());
        AppModel& model = empty.makeModel();
        model.setSection(AppModel::Section::standings);
        UpdateController updates {SelfUpdateConfiguration {}};
        GalleryFrost frost(new RootPanelView(model, updates));
        frost.resize(panelSize);
        model.refresh();
        frost.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frost));
        QTest::qWait(600);
        frost.save(u"standings-loading"_s);
        finishHeldLoad(model, silent);
    }

private:
    QString firstStadiumID() const
    {
        const QList<APIStadium> stadiums = m_model->allStadiumsSorted();
        return stadiums.isEmpty() ? QString() : stadiums.first().id;
    }

    GalleryTournament m_tournament;
    AppModel* m_model = nullptr;
};

PANEL_TEST_MAIN(StandingsGalleryTest)
#include "tst_StandingsGallery.moc"
