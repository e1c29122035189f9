/*
 * Drives the settings page with real mouse clicks and model calls, then compares what the widgets
 * show with what the model holds and, for stored settings, with what a fresh read of the store
 * returns. Page joins a fixture, a model made from it and a shown SettingsView. Clicks travel from
 * widget to model, direct model setters travel the other way, and both directions are checked.
 * Effects that arrive through the event loop, such as bus calls, springs and update checks, are
 * waited for; everything else has to hold right after the call. Tests about permission start a
 * PermissionCounter before the page, so that no question goes uncounted.
 */
#include "Core/Theme/Color.h"
#include "Core/Theme/InkTheme.h"
#include "Core/Updates/UpdateController.h"
#include "DesignSystem/HueStrip.h"
#include "DesignSystem/IconTile.h"
#include "DesignSystem/MonocleSlider.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/PressableButton.h"
#include "Features/PanelStrip.h"
#include "Features/RootPanelView.h"
#include "Features/Settings/AboutActionButton.h"
#include "Features/Settings/AboutCard.h"
#include "Features/Settings/ChoiceCards.h"
#include "Features/Settings/GeneralCard.h"
#include "Features/Settings/GlassSettingsCard.h"
#include "Features/Settings/GlassSliderRow.h"
#include "Features/Settings/IntervalChip.h"
#include "Features/Settings/NotificationsCard.h"
#include "Features/Settings/NotifyToggleRow.h"
#include "Features/Settings/OptionRow.h"
#include "Features/Settings/SettingsSwitch.h"
#include "Features/Settings/SettingsView.h"
#include "Features/Settings/TitledText.h"
#include "Features/Shared/SymbolLabel.h"
#include "Navigation/DetailRouter.h"
#include "Navigation/DetailScaffold.h"
#include "Platform/Bundle.h"
#include "Platform/SelfUpdate/SelfUpdater.h"

#include "PanelFixture.h"
#include "SettingsFixture.h"
#include "UpdateTestInstall.h"
#include "UpdateTestPublisher.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDBusConnection>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

using ReadFlag = bool (AppModel::*)() const;
using ReadValue = double (AppModel::*)() const;
// QTest keeps the cells of its data tables by meta type, so both pointer-to-member types are
// declared as such before they serve as column types.
Q_DECLARE_METATYPE(ReadFlag)
Q_DECLARE_METATYPE(ReadValue)

// Stands in for the desktop's notification server and counts how often the program asks it whether it
// answers, which is how the program asks for permission to notify.
class PermissionCounter : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Exports the object before taking the service name, so a caller that sees the name finds the
    // object behind it. Returns false without a session bus or when another program already owns
    // the name; callers check this before they build a page.
    bool start()
    {
        // A named connection apart from the shared session bus connection, so the destructor can
        // close it without cutting off other users of the bus in this process.
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
        return bus.isConnected()
            && bus.registerObject(
                u"/org/freedesktop/Notifications"_s, this, QDBusConnection::ExportScriptableSlots)
            && bus.registerService(u"org.freedesktop.Notifications"_s);
    }
    // Gives the name back and closes the connection, so the next test can register a counter of
    // its own that starts again at zero.
    ~PermissionCounter() override
    {
        QDBusConnection(connectionName).unregisterService(u"org.freedesktop.Notifications"_s);
        QDBusConnection::disconnectFromBus(connectionName);
    }

    // Raised only when a bus call is delivered by the event loop, so a test has to wait with
    // QTRY_COMPARE or qWait before it trusts the number.
    int asked = 0;

public slots:
    // Has to stay marked Q_SCRIPTABLE: start() exports scriptable slots only, and without the mark
    // the call would fail and never be counted.
    Q_SCRIPTABLE QStringList GetCapabilities()
    {
        ++asked;
        return {u"body"_s};
    }

private:
    // start() and the destructor find the same connection through this fixed name, so only one
    // counter may live at a time.
    const QString connectionName = u"settings-permission-counter"_s;
};

namespace {

// Lets the posted layout requests run, so that geometry follows the last change.
void settleLayout()
{
    // Handling one layout request can resize children and post further requests for the layouts
    // inside them, so the queue is run several times.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

// The settings page on a model of its own, shown in a panel-sized window.
struct Page {
    // Declared first and so destroyed last: the view goes away before the fixture that made its
    // model.
    SettingsFixture fixture;
    AppModel* model = nullptr;
    std::unique_ptr<SettingsView> view;

    // The controller may be null, which gives a page without an updater; it is not owned and has
    // to outlive the page. The prepare function runs after the teams are cached and before the
    // model is made, so the model and the page start from the files it leaves behind.
    explicit Page(UpdateController* updates = nullptr, std::function<void(SettingsFixture&)> prepare = {})
    {
        fixture.cacheTeams(PanelFixture::teams());
        if (prepare)
            prepare(fixture);
        model = &fixture.makeModel();
        view = std::make_unique<SettingsView>(*model, updates);
        view->resize(388, 1400);
        // The page has to be shown because the tests ask isVisible(), which is false for every
        // child of a hidden window. The layout pass after it gives the widgets the sizes from
        // which click positions are worked out.
        view->show();
        settleLayout();
    }

    // Goes through toggleFavorite, so name each team once: a second mention would toggle it back.
    void follow(const QStringList& teamIDs)
    {
        for (const QString& id : teamIDs)
            model->toggleFavorite(id);
    }
};

// Sends press and release straight to the given widget, whatever may lie on top of it there. A
// disabled widget gets the click too but does not act on it, which the updater test uses.
void clickCentre(QWidget& widget)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
}

// Returns an empty path when the file can't be opened. The QFile closes on return, so the content
// is on disk before the caller reads it; the file lasts as long as the folder object.
QString temporaryInfoFile(QTemporaryDir& folder, const QByteArray& content)
{
    const QString path = folder.filePath(u"Info.json"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return path;
}

} // namespace

// QTest runs each slot once for every row of the _data slot with the same name. Pages, models and
// counters are locals of the slots, so no row leans on the widgets or the model of another.
class SettingsViewTest : public QObject {
    Q_OBJECT

private slots:
    void pageStacksTheSixCardsUnderItsTitle()
    {
        Page page;
        QCOMPARE(page.view->scaffold().titleLabel().text(), u"Settings"_s);
        QVERIFY(page.view->scaffold().subtitleLabel().isHidden());
        const QVBoxLayout& blocks = page.view->scaffold().contentLayout();
        const QList<QWidget*> expected {&page.view->glassCard(), &page.view->notificationsCard(),
            &page.view->refreshCard(), &page.view->menuBarCard(), &page.view->generalCard(),
            &page.view->aboutCard()};
        // The cards alone: the page frame keeps its blocks at the top.
        QCOMPARE(blocks.count(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(blocks.itemAt(i)->widget(), expected.at(i));
        settleLayout();
        // Top to bottom without overlap, each card's own spacing apart from the next.
        for (qsizetype i = 1; i < expected.size(); ++i)
            QVERIFY(expected.at(i)->geometry().top() > expected.at(i - 1)->geometry().bottom());
        // No row is squeezed: each card is as tall as its rows need, every tile keeps its square
        // inside the card's padding.
        for (const QWidget* card : expected) {
            // heightForWidth() is negative for a card whose layout doesn't trade width for height;
            // the size hint is the height to compare with then.
            QCOMPARE(card->height(),
                card->heightForWidth(card->width()) > 0 ? card->heightForWidth(card->width())
                                                        : card->sizeHint().height());
            // Finds the bottom edge of the lowest visible child, which has to meet the bottom of
            // the card's padding box: a smaller value means spare space, a larger one an overflow.
            // Hidden rows are left out because they take no part in the layout.
            int lowest = 0;
            for (const QWidget* row : card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (row->isVisible())
                    lowest = qMax(lowest, row->geometry().bottom());
            }
            QCOMPARE(lowest, card->contentsRect().bottom());
            const QRect inside = card->contentsRect();
            // Tiles may sit several widgets deep, so their corner is mapped into the card's
            // coordinates before it is compared with the card's padding box.
            for (const IconTile* tile : card->findChildren<IconTile*>()) {
                QCOMPARE(tile->size(), QSize(32, 32));
                const QRect placed(tile->mapTo(card, QPoint(0, 0)), tile->size());
                QVERIFY2(inside.contains(placed), qPrintable(tile->systemName()));
            }
        }
    }

    void routerShowsTheSettingsPage()
    {
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        DetailRouter router(model, PanelRoute::settings());
        // A failed QVERIFY leaves the test, so the static_cast below only runs once the page is
        // known to be a SettingsView.
        QVERIFY(qobject_cast<SettingsView*>(&router.page()));
        // Outside a panel there is no update controller, so nothing can start a check.
        QVERIFY(!static_cast<SettingsView&>(router.page()).aboutCard().updateButton().isEnabled());
    }

    // Nobody hands the page a controller here. RootPanelView gets it, and updatesAbove() has to
    // find that same object from the page's place in the panel.
    void pageInAPanelUsesThePanelsUpdater()
    {
        const UpdateTestInstall install;
        const UpdateTestPublisher publisher;
        UpdateController controller(
            install.configuration(QUrl(u"https://127.0.0.1:1/feed.xml"_s), publisher.publicKey()));
        PanelFixture fixture;
        AppModel& model = fixture.makeModel();
        RootPanelView root(model, controller);
        root.resize(388, 640);
        root.show();
        model.open(PanelRoute::settings());
        // The strip must hold its page straight after open(), without an event loop pass; first()
        // below relies on the list not being empty.
        QCOMPARE(root.strip().pages().size(), 1);
        auto* page = qobject_cast<SettingsView*>(&root.strip().pages().first()->page());
        QVERIFY(page);
        QCOMPARE(SettingsView::updatesAbove(page), &controller);
        QVERIFY(page->aboutCard().updateButton().isEnabled());
    }

    // The count matters only with notifications on and at least one team: three teams while off
    // still give the general sentence. One team checks the singular, twelve a number of two
    // digits.
    void subtitleCountsFollowedTeams_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<qsizetype>("followed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("off, nobody") << false << qsizetype(0) << u"All match alerts from one switch."_s;
        QTest::newRow("off, three teams") << false << qsizetype(3) << u"All match alerts from one switch."_s;
        QTest::newRow("on, nobody") << true << qsizetype(0) << u"All match alerts from one switch."_s;
        QTest::newRow("on, one team") << true << qsizetype(1) << u"Following 1 team."_s;
        QTest::newRow("on, three teams") << true << qsizetype(3) << u"Following 3 teams."_s;
        QTest::newRow("on, twelve teams") << true << qsizetype(12) << u"Following 12 teams."_s;
    }

    void subtitleCountsFollowedTeams()
    {
        QFETCH(bool, enabled);
        QFETCH(qsizetype, followed);
        QFETCH(QString, expected);
        QCOMPARE(SettingsView::notificationsSubtitle(enabled, followed), expected);
    }

    // The tip belongs to a single case, notifications on and nobody followed. The row with two
    // teams and the switch off makes sure that neither the tip nor the team count shows while the
    // switch is off.
    void notificationsCardFollowsTheMasterSwitch_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("followed");
        QTest::addColumn<bool>("tipShown");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("off, nobody") << false << QStringList() << false
                                     << u"All match alerts from one switch."_s;
        QTest::newRow("off, two teams")
            << false << QStringList {u"1"_s, u"2"_s} << false << u"All match alerts from one switch."_s;
        QTest::newRow("on, nobody") << true << QStringList() << true
                                    << u"All match alerts from one switch."_s;
        QTest::newRow("on, one team") << true << QStringList {u"3"_s} << false << u"Following 1 team."_s;
        QTest::newRow("on, three teams")
            << true << QStringList {u"1"_s, u"2"_s, u"4"_s} << false << u"Following 3 teams."_s;
    }

    void notificationsCardFollowsTheMasterSwitch()
    {
        QFETCH(bool, enabled);
        QFETCH(QStringList, followed);
        QFETCH(bool, tipShown);
        QFETCH(QString, subtitle);

        Page page;
        // Teams and switch change after the page is built and shown, so the card has to react to
        // the model's changes; reading the values once while being built would not be enough.
        page.follow(followed);
        page.model->setNotificationsEnabled(enabled);
        const NotificationsCard& card = page.view->notificationsCard();
        QCOMPARE(card.masterSwitch().isOn(), enabled);
        QCOMPARE(card.masterText().subtitle().text(), subtitle);
        QCOMPARE(card.divider().isVisible(), enabled);
        QCOMPARE(card.rows().size(), 4);
        for (const NotifyToggleRow* row : card.rows())
            QCOMPARE(row->isVisible(), enabled);
        QCOMPARE(card.tip().isVisible(), tipShown);
        if (enabled) {
            // The rows may have become visible only a moment ago, and their widths and heights are
            // right only once the layout has run.
            settleLayout();
            // The help texts wrap at the row's width instead of being cut.
            for (const NotifyToggleRow* row : card.rows()) {
                const PlainTextLabel& help = row->text().subtitle();
                QVERIFY(!help.currentLayout().truncated);
                // A label may be taller than its text needs, but never shorter, or the last
                // wrapped line would be cut off.
                QVERIFY(help.height() >= help.heightForWidth(help.width()));
            }
        }
    }

    // The reverse order of the test above: the switch is on before the first team is followed, so
    // the change of teams alone has to renew the subtitle and hide the tip.
    void followingAfterwardsUpdatesTheCard()
    {
        Page page;
        page.model->setNotificationsEnabled(true);
        const NotificationsCard& card = page.view->notificationsCard();
        QVERIFY(card.tip().isVisible());
        page.follow({u"2"_s});
        QCOMPARE(card.masterText().subtitle().text(), u"Following 1 team."_s);
        QVERIFY(!card.tip().isVisible());
    }

    void masterSwitchAsksEachTimeItIsTurnedOn()
    {
        PermissionCounter server;
        QVERIFY(server.start());
        Page page;
        // Goals are set off while match start keeps its value of on. With one of each, a master
        // switch that overwrote the sub-switches would be noticed whether it set them all on or
        // all off.
        page.model->setNotifyGoals(false);
        NotificationsCard& card = page.view->notificationsCard();

        // Each step is one click, with the state it leads to and the total of questions so far.
        // The switch starts off: on asks once (1), off asks nothing (still 1), on asks again (2).
        const QList<std::pair<bool, int>> steps {{true, 1}, {false, 1}, {true, 2}};
        for (const auto& [on, asked] : steps) {
            clickCentre(card.masterSwitch());
            QCOMPARE(page.model->notificationsEnabled(), on);
            QCOMPARE(card.masterSwitch().isOn(), on);
            // Compared as an optional, so a key that was never written does not pass for a stored
            // false.
            QCOMPARE(page.fixture.reread().boolean(u"NotificationsEnabled"_s), std::optional<bool>(on));
            QTRY_COMPARE(server.asked, asked);
            // Turning the master off leaves the sub-switches as they were.
            QCOMPARE(page.model->notifyGoals(), false);
            QCOMPARE(page.model->notifyMatchStart(), true);
        }
        // Nothing more was asked on the way, however late it would have crossed the bus.
        QTest::qWait(300);
        QCOMPARE(server.asked, 2);
    }

    // The row number indexes both the card's rows() and NotificationsCard::switches(), so a new or
    // moved switch has to keep those two lists and this table in the same order.
    void subSwitchWritesItsFlagAndKey_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<ReadFlag>("flag");
        QTest::addColumn<QString>("key");
        QTest::newRow("match start") << 0 << &AppModel::notifyMatchStart << u"NotifyMatchStart"_s;
        QTest::newRow("goals") << 1 << &AppModel::notifyGoals << u"NotifyGoals"_s;
        QTest::newRow("full time") << 2 << &AppModel::notifyFullTime << u"NotifyFullTime"_s;
        QTest::newRow("banners") << 3 << &AppModel::inAppBanners << u"InAppBanners"_s;
    }

    void subSwitchWritesItsFlagAndKey()
    {
        QFETCH(int, row);
        QFETCH(ReadFlag, flag);
        QFETCH(QString, key);

        PermissionCounter server;
        QVERIFY(server.start());
        Page page;
        // Set on the model and not by a click. The total of 1 at the end also proves that this
        // call asked no question.
        page.model->setNotificationsEnabled(true);
        NotificationsCard& card = page.view->notificationsCard();
        SettingsSwitch& toggle = card.rows().at(row)->toggle();
        QVERIFY(toggle.isOn());

        // The switch starts on, so the first click turns it off and the second on again. Both
        // values have to reach the store, the second one as a written true and not as a missing
        // key.
        for (const bool expected : {false, true}) {
            clickCentre(toggle);
            QCOMPARE((page.model->*flag)(), expected);
            QCOMPARE(toggle.isOn(), expected);
            QCOMPARE(page.fixture.reread().boolean(key), std::optional<bool>(expected));
        }
        // The others keep their values and their keys stay unwritten.
        for (qsizetype other = 0; other < card.rows().size(); ++other) {
            if (other == row)
                continue;
            QVERIFY(card.rows().at(other)->toggle().isOn());
            // The negation tests for an empty optional, a key that is absent. A stored false would
            // be a filled optional and fail here, as it should.
            QVERIFY(!page.fixture.reread().boolean(NotificationsCard::switches().at(other).key));
        }
        // No question was asked: the first comes from turning the master switch on again.
        clickCentre(card.masterSwitch());
        // With the click before it this makes off, then on: only the second may ask, which gives
        // the expected total of 1.
        clickCentre(card.masterSwitch());
        QTRY_COMPARE(server.asked, 1);
        QTest::qWait(300);
        QCOMPARE(server.asked, 1);
    }

    // The control number is an index into three lists in the test: the controls, the values and
    // the writers. All of them have to keep the order blur, tint, hue, grain, surface.
    void glassControlWritesItsSetting_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<ReadValue>("setting");
        QTest::newRow("blur") << 0 << &AppModel::glassBlur;
        QTest::newRow("tint") << 1 << &AppModel::glassTint;
        QTest::newRow("hue") << 2 << &AppModel::glassTintHue;
        QTest::newRow("grain") << 3 << &AppModel::glassGrain;
        QTest::newRow("surface") << 4 << &AppModel::surfaceOpacity;
    }

    void glassControlWritesItsSetting()
    {
        QFETCH(int, control);
        QFETCH(ReadValue, setting);

        Page page;
        GlassSettingsCard& card = page.view->glassCard();
        const QList<ValueControl*> controls {&card.blurRow().slider(), &card.tintRow().slider(),
            &card.hueStrip(), &card.grainRow().slider(), &card.surfaceRow().slider()};
        ValueControl* moved = controls.at(control);
        // Copies the values before the click, so that afterwards the four controls that were not
        // touched can be shown to have stayed put.
        const QList<double> before = [&] {
            QList<double> values;
            for (const ValueControl* each : controls)
                values.append(each->value());
            return values;
        }();
        QCOMPARE(moved->value(), (page.model->*setting)());

        // The click lands two pixels inside the right edge, so the value is only required to be
        // close to 1, while the model has to hold the same value as the control.
        QTest::mouseClick(moved, Qt::LeftButton, {}, QPoint(moved->width() - 2, moved->height() / 2));
        QVERIFY(moved->value() > 0.95);
        QCOMPARE((page.model->*setting)(), moved->value());
        for (qsizetype other = 0; other < controls.size(); ++other) {
            if (other != control)
                QCOMPARE(controls.at(other)->value(), before.at(other));
        }

        // And the other way: a value the model takes shows on the control at once.
        const double values[] {0.2, 0.9, 0.45, 0.3, 0.7};
        // The setters share one signature, which lets them sit in one array. The hue row, control
        // 2, calls setGlassTintHue(0.45) and expects 0.45 on the strip with no event loop pass in
        // between.
        const std::array writers {&AppModel::setGlassBlur, &AppModel::setGlassTint,
            &AppModel::setGlassTintHue, &AppModel::setGlassGrain, &AppModel::setSurfaceOpacity};
        (page.model->*writers.at(control))(values[control]);
        QCOMPARE(moved->value(), values[control]);
    }

    void resetSpringsAllFiveBack()
    {
        Page page;
        GlassSettingsCard& card = page.view->glassCard();
        // The starting values lie well away from the defaults checked below, so each setting has
        // to move and the blur knob has a long way to travel, from 0.1 to 0.78.
        page.model->setGlassBlur(0.1);
        page.model->setGlassTintHue(0.05);
        page.model->setGlassTint(0.9);
        page.model->setGlassGrain(1);
        page.model->setSurfaceOpacity(0);
        QCOMPARE(card.tintRow().tile().tint(), GlassSettingsCard::tintColor(0.05));

        clickCentre(card.resetButton());
        // The model takes the defaults in one step ...
        QCOMPARE(page.model->glassBlur(), 0.78);
        QCOMPARE(page.model->glassTintHue(), 0.58);
        QCOMPARE(page.model->glassTint(), 0.10);
        QCOMPARE(page.model->glassGrain(), 0.22);
        QCOMPARE(page.model->surfaceOpacity(), 0.62);
        QCOMPARE(card.tintRow().tile().tint(), GlassSettingsCard::tintColor(0.58));
        QCOMPARE(card.tintRow().slider().tint(), GlassSettingsCard::tintColor(0.58));
        // ... while the knobs travel there on the spring.
        QVERIFY(card.isSpringing());
        // Has to come right after the click: the knob is still near 0.1, and a wait before this
        // line would let the spring carry it past 0.5.
        QVERIFY(card.blurRow().slider().value() < 0.5);
        // Runs the event loop until the spring has ended; only then do the controls have to show
        // the values the model took at once.
        QTRY_VERIFY(!card.isSpringing());
        QCOMPARE(card.blurRow().slider().value(), 0.78);
        QCOMPARE(card.hueStrip().value(), 0.58);
        QCOMPARE(card.tintRow().slider().value(), 0.10);
        QCOMPARE(card.grainRow().slider().value(), 0.22);
        QCOMPARE(card.surfaceRow().slider().value(), 0.62);
    }

    void draggingDuringTheSpringTakesOver()
    {
        Page page;
        GlassSettingsCard& card = page.view->glassCard();
        // Starting at 0 gives the spring a climb to 0.78. The click near the left end asks for
        // almost 0, so a spring that kept running through the wait would lift the knob above 0.05.
        page.model->setGlassBlur(0);
        clickCentre(card.resetButton());
        QVERIFY(card.isSpringing());
        MonocleSlider& blur = card.blurRow().slider();
        QTest::mouseClick(&blur, Qt::LeftButton, {}, QPoint(3, blur.height() / 2));
        QTest::qWait(100);
        // The spring of the blur row stopped: the knob stays where the user put it.
        QCOMPARE(blur.value(), page.model->glassBlur());
        QVERIFY(blur.value() < 0.05);
    }

    void hueRecoloursTheTintRow_data()
    {
        QTest::addColumn<double>("hue");
        QTest::newRow("red") << 0.0;
        QTest::newRow("green") << 0.33;
        QTest::newRow("default") << 0.58;
        QTest::newRow("end") << 1.0;
    }

    void hueRecoloursTheTintRow()
    {
        QFETCH(double, hue);
        Page page;
        GlassSettingsCard& card = page.view->glassCard();
        page.model->setGlassTintHue(hue);
        // Written out here and not taken from GlassSettingsCard::tintColor(), so a change to the
        // fixed saturation or brightness is noticed. The reset test compares with that function
        // and would not see it.
        const QColor expected = QColor::fromHsvF(float(hue), 0.7f, 0.85f);
        QCOMPARE(card.tintRow().tile().tint(), expected);
        QCOMPARE(card.tintRow().slider().tint(), expected);
        // The other rows keep their own colours.
        QCOMPARE(card.blurRow().tile().tint(), QColor(0, 122, 255));
    }

    void refreshChipsShowTheInterval_data()
    {
        QTest::addColumn<AppModel::RefreshInterval>("interval");
        QTest::addColumn<int>("selected");
        QTest::newRow("15s") << AppModel::RefreshInterval::fifteen << 0;
        QTest::newRow("30s") << AppModel::RefreshInterval::thirty << 1;
        QTest::newRow("60s") << AppModel::RefreshInterval::sixty << 2;
        QTest::newRow("5m") << AppModel::RefreshInterval::fiveMinutes << 3;
    }

    void refreshChipsShowTheInterval()
    {
        QFETCH(AppModel::RefreshInterval, interval);
        QFETCH(int, selected);

        Page page;
        const RefreshIntervalCard& card = page.view->refreshCard();
        const QStringList labels {u"15s"_s, u"30s"_s, u"60s"_s, u"5m"_s};
        // Moves the model off the wanted interval first, so the tap has something to change: the
        // 5m row starts from 60s, the other three from 5m.
        page.model->updateRefreshInterval(
            selected == 3 ? AppModel::RefreshInterval::sixty : AppModel::RefreshInterval::fiveMinutes);
        // Tapping a chip chooses its interval.
        clickCentre(*card.chips().at(selected));
        QCOMPARE(page.model->refreshInterval(), interval);
        QCOMPARE(page.fixture.reread().integer(u"RefreshIntervalSeconds"_s),
            std::optional<qint64>(AppModel::seconds(interval)));
        for (qsizetype i = 0; i < card.chips().size(); ++i) {
            const IntervalChip& chip = *card.chips().at(i);
            QCOMPARE(chip.label().text(), labels.at(i));
            QCOMPARE(chip.isSelected(), i == selected);
            QCOMPARE(chip.label().color(), i == selected ? QColor(Qt::white) : InkTheme::secondary());
            QCOMPARE(chip.fillColor(), i == selected ? InkTheme::accent() : QColor::fromRgbF(1, 1, 1, 0.45f));
        }
        // The four share the row equally.
        settleLayout();
        const int width = card.chips().first()->width();
        // A width that doesn't divide by four leaves pixels over: 330 pixels would give chips of
        // 82 and 83, hence the tolerance of one.
        for (const IntervalChip* chip : card.chips())
            QVERIFY(qAbs(chip->width() - width) <= 1);
    }

    void tappingTheSelectedChipChangesNothing()
    {
        Page page;
        const RefreshIntervalCard& card = page.view->refreshCard();
        // The spy is in place before the tap. The test relies on a new model starting at thirty
        // seconds, which is chip 1; tapping it must not even emit the change signal.
        QSignalSpy changes(page.model, &AppModel::refreshIntervalChanged);
        clickCentre(*card.chips().at(1));
        QCOMPARE(page.model->refreshInterval(), AppModel::RefreshInterval::thirty);
        QCOMPARE(changes.count(), 0);
        QVERIFY(card.chips().at(1)->isSelected());
    }

    void menuBarRowsShowTheMode_data()
    {
        QTest::addColumn<AppModel::TrayDisplayMode>("mode");
        QTest::addColumn<int>("selected");
        QTest::newRow("auto") << AppModel::TrayDisplayMode::automatic << 0;
        QTest::newRow("pinned") << AppModel::TrayDisplayMode::pinned << 1;
        QTest::newRow("rotate") << AppModel::TrayDisplayMode::rotate << 2;
    }

    void menuBarRowsShowTheMode()
    {
        QFETCH(AppModel::TrayDisplayMode, mode);
        QFETCH(int, selected);

        Page page;
        const MenuBarScoreCard& card = page.view->menuBarCard();
        QCOMPARE(card.rows().size(), 3);
        // A tap on the row's empty middle chooses too.
        OptionRow& row = *card.rows().at(selected);
        QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(row.width() * 2 / 3, row.height() / 2));
        QCOMPARE(page.model->trayDisplayMode(), mode);
        const QStringList titles {u"Auto"_s, u"Pinned"_s, u"Rotate"_s};
        const QStringList subtitles
            = {u"Show the first live match"_s, u"Stick to your chosen match"_s, u"Cycle all live matches"_s};
        // Goes through all the rows and not just the tapped one, so a second row left with a
        // filled mark would fail.
        for (qsizetype i = 0; i < card.rows().size(); ++i) {
            const OptionRow& each = *card.rows().at(i);
            QCOMPARE(each.text().title().text(), titles.at(i));
            QCOMPARE(each.text().subtitle().text(), subtitles.at(i));
            QCOMPARE(each.isSelected(), i == selected);
            QCOMPARE(each.mark().systemName(), i == selected ? u"checkmark.circle.fill"_s : u"circle"_s);
            QCOMPARE(each.mark().color(), i == selected ? InkTheme::accent() : InkTheme::faint());
        }
    }

    // The setup word picks what the autostart folder holds before the model is made. An entry that
    // needs approval shows as on with a message, and a tap removes both. When registering fails,
    // the tap leaves the switch off and brings up a message.
    void loginSwitchShowsTheRealState_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("shownOn");
        QTest::addColumn<bool>("messageShown");
        QTest::addColumn<bool>("afterTap");
        QTest::addColumn<bool>("messageAfterTap");
        QTest::newRow("not registered") << u"none"_s << false << false << true << false;
        QTest::newRow("enabled") << u"enabled"_s << true << false << false << false;
        QTest::newRow("needs approval") << u"hidden"_s << true << true << false << false;
        QTest::newRow("registering fails") << u"blocked"_s << false << false << false << true;
    }

    void loginSwitchShowsTheRealState()
    {
        QFETCH(QString, setup);
        QFETCH(bool, shownOn);
        QFETCH(bool, messageShown);
        QFETCH(bool, afterTap);
        QFETCH(bool, messageAfterTap);

        Page page(nullptr, [&setup](SettingsFixture& fixture) {
            if (setup == u"blocked") {
                // A file where the autostart folder should be: no entry can be written.
                QFile blocker(fixture.autostartFolder());
                QVERIFY(blocker.open(QIODevice::WriteOnly));
                return;
            }
            if (setup == u"none")
                return;
            // A result that tests as false means that the entry was written; both the enabled and
            // the hidden setup go on from there.
            QVERIFY(!fixture.loginItem().registerItem());
            if (setup == u"hidden") {
                // Appending keeps the entry just registered and adds one key. By the autostart
                // standard, Hidden=true makes the desktop ignore the entry although its file is
                // still there.
                QFile entry(fixture.autostartPath());
                QVERIFY(entry.open(QIODevice::Append));
                entry.write("Hidden=true\n");
            }
        });
        const GeneralCard& card = page.view->generalCard();
        QCOMPARE(card.loginSwitch().isOn(), shownOn);
        QCOMPARE(card.statusMessage().isVisible(), messageShown);
        if (messageShown)
            QCOMPARE(
                card.statusMessage().text(), page.model->startAtLoginStatusMessage().value_or(QString()));

        clickCentre(card.loginSwitch());
        QCOMPARE(card.loginSwitch().isOn(), afterTap);
        // The switch has to show the state the model reports after the tap, not the state the tap
        // asked for; the two differ when registering fails.
        QCOMPARE(card.loginSwitch().isOn(), page.model->startAtLoginEnabled());
        QCOMPARE(card.statusMessage().isVisible(), messageAfterTap);
        if (messageAfterTap) {
            QVERIFY(!card.statusMessage().text().isEmpty());
            QCOMPARE(
                card.statusMessage().text(), page.model->startAtLoginStatusMessage().value_or(QString()));
        }
    }

    // A missing file, a missing key, a number in place of a text and broken JSON all fall back to
    // 1.0. A text is taken as it stands, so the leading blank of " 3.0 beta" shows up after the v.
    void versionLineReadsTheBundle_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no file") << QByteArray() << u"World Cup 2026 · v1.0"_s;
        QTest::newRow("no key") << R"({"WC_API_BASE_URL":"http://127.0.0.1:1"})"_ba
                                << u"World Cup 2026 · v1.0"_s;
        QTest::newRow("not a text") << R"({"CFBundleShortVersionString":2.3})"_ba
                                    << u"World Cup 2026 · v1.0"_s;
        QTest::newRow("damaged") << R"({"CFBundleShortVersionString":)"_ba << u"World Cup 2026 · v1.0"_s;
        QTest::newRow("version") << R"({"CFBundleShortVersionString":"2.3.1"})"_ba
                                 << u"World Cup 2026 · v2.3.1"_s;
        QTest::newRow("kept as it is")
            << R"({"CFBundleShortVersionString":" 3.0 beta"})"_ba << u"World Cup 2026 · v 3.0 beta"_s;
    }

    void versionLineReadsTheBundle()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        // A null array stands for the row without a file, and its path points at nothing. The test
        // is isNull() and not isEmpty(), so an empty file could still be added as a row of its
        // own.
        const QString path
            = info.isNull() ? folder.filePath(u"missing.json"_s) : temporaryInfoFile(folder, info);
        const AboutCard card(nullptr, Bundle(path));
        QCOMPARE(card.versionLine().text(), expected);
    }

    void updateCheckNeedsAWorkingUpdater_data()
    {
        QTest::addColumn<QString>("updater");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no controller") << u"none"_s << false;
        QTest::newRow("updater failed to start") << u"failed"_s << false;
        QTest::newRow("updater ready") << u"ready"_s << true;
    }

    void updateCheckNeedsAWorkingUpdater()
    {
        QFETCH(QString, updater);
        QFETCH(bool, enabled);

        const UpdateTestInstall install;
        const UpdateTestPublisher publisher;
        // Declared before the page, so it is destroyed after the page that points to it. It stays
        // null for the row without a controller.
        std::unique_ptr<UpdateController> controller;
        if (updater == u"failed") {
            // Has to be announced before the controller is built, since the message comes during
            // construction. QTest also fails the row if the message never arrives.
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(u"^SelfUpdater failed to start"_s));
            controller = std::make_unique<UpdateController>(SelfUpdateConfiguration {});
        } else if (updater == u"ready") {
            // Nothing listens there: the check fails on the loopback without leaving the machine.
            controller = std::make_unique<UpdateController>(
                install.configuration(QUrl(u"https://127.0.0.1:1/feed.xml"_s), publisher.publicKey()));
        }
        Page page(controller.get());
        AboutActionButton& button = page.view->aboutCard().updateButton();
        QCOMPARE(button.isEnabled(), enabled);
        QCOMPARE(button.label().text(), u"Check for Updates"_s);
        // Compares two truths: the button draws its own colour exactly when it is enabled, so a
        // disabled button has to look different.
        QCOMPARE(button.drawnColour() == button.colour(), enabled);

        clickCentre(button);
        if (!controller)
            return;
        // A tap starts a check the user asked for, and nothing when there is no updater.
        QCOMPARE(controller->isUserInitiated(), enabled);
        if (enabled) {
            QVERIFY(!controller->updater()->canCheckForUpdates());
            // The card follows the controller: no second check while this one runs.
            QVERIFY(!button.isEnabled());
            // Port 1 on the loopback is expected to refuse the connection, so the check ends in
            // the error phase; the long limit leaves room for slow machines.
            QTRY_VERIFY_WITH_TIMEOUT(controller->phase().is(UpdatePhase::Kind::error), 10000);
            // The failed check is dismissed first, and the updater is then given time to become
            // ready, because the rebuilt card below reads that state.
            controller->dismiss();
            QTRY_VERIFY(controller->updater()->canCheckForUpdates());
            // Built again, the card offers the check again.
            page.view->hide();
            page.view->show();
            QVERIFY(button.isEnabled());
        }
    }

    void quitButtonEndsTheEventLoop()
    {
        Page page;
        AboutActionButton& quit = page.view->aboutCard().quitButton();
        QCOMPARE(quit.label().text(), u"Quit Brantolle"_s);
        QCOMPARE(quit.colour(), QColor(Color::liveRed()));
        // Fires once exec() below is running. A click made before that would be lost, since
        // quitting has no effect without a running event loop.
        QTimer::singleShot(0, &quit, [&quit] { clickCentre(quit); });
        // Ends the loop with another code should the button not quit.
        QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(7); });
        // An ordinary quit ends the loop with 0, while the fallback timer ends it with 7, so the
        // code tells whether the button did it.
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

PANEL_TEST_MAIN(SettingsViewTest)

#include "tst_SettingsView.moc"
