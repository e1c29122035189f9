// Renders the panel's main road into PNG files for people to look at: the header in its states, the
// banners, the fixtures screen on a match day of the sample service's data, an empty day, the loading
// state and the match page of a live and of a finished match.

#include "Core/Theme/InkTheme.h"
#include "Core/Updates/UpdateController.h"
#include "DesignSystem/FlagView.h"
#include "Features/PanelStrip.h"
#include "Features/RootPanelView.h"
#include "Features/Shared/BannerView.h"
#include "Features/Shared/PanelHeader.h"

#include "LoopbackService.h"
#include "PanelFixture.h"
#include "SampleService.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize panelSize {388, 640};

// Tournament time for the match day: game 4 is over, game 8 is in its second half, game 7 is to come.
const QString replayInstant = u"2026-06-13T20:30:00Z"_s;
const QString matchDay = u"2026-06-13"_s;

// Stands in for the frosted window behind the panel's views: a pale, faintly tinted ground.
class Frost : public QWidget {
public:
    explicit Frost(QWidget* content)
    {
        content->setParent(this);
        m_content = content;
    }

protected:
    void resizeEvent(QResizeEvent*) override { m_content->setGeometry(rect()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient ground(0, 0, 0, height());
        ground.setColorAt(0, QColor(222, 230, 240));
        ground.setColorAt(1, QColor(232, 228, 238));
        painter.fillRect(rect(), ground);
        QRadialGradient glow(QPointF(width() * 0.8, height() * 0.15), width() * 0.7);
        glow.setColorAt(0, QColor(150, 190, 255, 70));
        glow.setColorAt(1, Qt::transparent);
        painter.fillRect(rect(), glow);
    }

private:
    QWidget* m_content;
};

void save(QWidget& frost, const QString& name)
{
    const QString folder = QStringLiteral(BRANTOLLE_GALLERY_DIR);
    QDir().mkpath(folder);
    const QImage image = frost.grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(folder + u'/' + name + u".png"_s));
}

// Lets the flag images arrive, then lets springs and fades settle.
void settle(QWidget& frost)
{
    QTRY_VERIFY_WITH_TIMEOUT(
        [&frost] {
            const QList<FlagView*> flags = frost.findChildren<FlagView*>();
            return std::none_of(flags.cbegin(), flags.cend(), [](const FlagView* flag) {
                return flag->isVisible() && flag->phase() == FlagView::Phase::loading;
            });
        }(),
        10000);
    QTest::qWait(900);
}

} // namespace

class PanelGalleryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<SampleService>(QStringList {u"--frozen"_s, replayInstant});
        QVERIFY(m_service->start());
        m_fixture = std::make_unique<PanelFixture>(m_service->baseUrl());
        m_model = &m_fixture->makeModel();
        m_model->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!m_model->isLoading() && !m_model->allMatches().isEmpty(), 20000);
        m_model->setSelectedDate(matchDay);
        m_model->applySelectedDateFilter();
    }

    void matchDayHasEveryState()
    {
        QSet<MatchStatus> states;
        for (const Match& match : m_model->matches())
            states.insert(match.status);
        QVERIFY(states.contains(MatchStatus::finished));
        QVERIFY(states.contains(MatchStatus::inPlay));
        QVERIFY(states.contains(MatchStatus::scheduled));
    }

    void header_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("updated, with live pill") << u"header-live"_s;
        QTest::newRow("nothing loaded") << u"header-world-cup"_s;
        QTest::newRow("loading") << u"header-loading"_s;
    }

    void header()
    {
        QFETCH(QString, name);
        LoopbackService silent;
        silent.holdRequests();
        PanelFixture empty(silent.url());
        AppModel& model = name == u"header-live"_s ? *m_model : empty.makeModel();
        if (name == u"header-loading"_s)
            model.refresh();
        Frost frost(new PanelHeader(model));
        frost.resize(388 - 32, 52);
        frost.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frost));
        QTest::qWait(200);
        save(frost, u"panel-"_s + name);
        finishHeldLoad(model, silent);
    }

    void banner_data()
    {
        QTest::addColumn<BannerState>("banner");
        QTest::newRow("kick-off") << BannerState {u"k"_s,
            u"Kick-off: Switzerland vs Bosnia and Herzegovina"_s, u"SoFi Stadium · Los Angeles"_s,
            BannerState::Kind::kickoff};
        QTest::newRow("goal") << BannerState {u"g"_s, u"Goal! Switzerland 1–1 Bosnia and Herzegovina"_s,
            u"Breel Embolo levels it in the 74th minute after a long spell of pressure from the visitors, "
            "who had led since the first half"_s,
            BannerState::Kind::goal};
        QTest::newRow("full time") << BannerState {
            u"f"_s, u"Full time"_s, u"United States 4–1 Paraguay"_s, BannerState::Kind::fullTime};
    }

    void banner()
    {
        QFETCH(BannerState, banner);
        auto* view = new BannerView(banner);
        Frost frost(view);
        frost.resize(356, view->heightForWidth(356));
        frost.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frost));
        save(frost, u"panel-banner-"_s + QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-'));
    }

    void screens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("fixtures on a match day") << u"fixtures-match-day"_s;
        QTest::newRow("fixtures on an empty day") << u"fixtures-empty-day"_s;
        QTest::newRow("match page, live") << u"match-live"_s;
        QTest::newRow("match page, finished") << u"match-finished"_s;
        QTest::newRow("banner over the fixtures") << u"fixtures-with-banner"_s;
    }

    void screens()
    {
        QFETCH(QString, name);
        m_model->setSelectedDate(name == u"fixtures-empty-day"_s ? u"2026-08-01"_s : matchDay);
        m_model->applySelectedDateFilter();
        UpdateController updates {SelfUpdateConfiguration {}};
        auto* root = new RootPanelView(*m_model, updates);
        Frost frost(root);
        frost.resize(panelSize);
        if (name == u"match-live"_s)
            m_model->open(PanelRoute::match(u"8"_s));
        if (name == u"match-finished"_s)
            m_model->open(PanelRoute::match(u"4"_s));
        frost.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frost));
        if (name == u"fixtures-with-banner"_s)
            m_model->presentBanner({u"g"_s, u"Goal! Switzerland 1–1 Bosnia and Herzegovina"_s,
                u"Breel Embolo, 74'"_s, BannerState::Kind::goal});
        settle(frost);
        save(frost, u"panel-"_s + name);
        m_model->dismissBanner();
        while (!m_model->detailStack().isEmpty())
            m_model->back();
    }

    void loadingState()
    {
        LoopbackService silent;
        silent.holdRequests();
        PanelFixture empty(silent.url());
        AppModel& model = empty.makeModel();
        UpdateController updates {SelfUpdateConfiguration {}};
        Frost frost(new RootPanelView(model, updates));
        frost.resize(panelSize);
        model.refresh();
        frost.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frost));
        QTest::qWait(300);
        save(frost, u"panel-fixtures-loading"_s);
        finishHeldLoad(model, silent);
    }

private:
    std::unique_ptr<SampleService> m_service;
    std::unique_ptr<PanelFixture> m_fixture;
    AppModel* m_model = nullptr;
};

PANEL_TEST_MAIN(PanelGalleryTest)
#include "tst_PanelGallery.moc"
