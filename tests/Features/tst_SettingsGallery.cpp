// Pictures of the settings page, taken in the shown panel and checked against what the panel is to
// draw there: the whole page (in a panel tall enough for it) with notifications off, with them on and
// nobody followed, with them on and teams followed, and the page at the panel's own height.

#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/RootPanelView.h"
#include "Features/Settings/AboutCard.h"
#include "Features/Settings/ChoiceCards.h"
#include "Features/Settings/GeneralCard.h"
#include "Features/Settings/GlassSettingsCard.h"
#include "Features/Settings/NotificationsCard.h"
#include "Features/Settings/NotifyToggleRow.h"
#include "Features/Settings/SettingsView.h"
#include "Features/Settings/TitledText.h"
#include "Navigation/DetailScaffold.h"

#include "GalleryPanel.h"
#include "LayoutChecks.h"
#include "PanelFixture.h"
#include "SettingsFixture.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class SettingsGallery : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void pages_data()
    {
        QTest::addColumn<bool>("notifications");
        QTest::addColumn<QStringList>("followed");
        QTest::addColumn<int>("height");
        QTest::newRow("settings-off") << false << QStringList() << 1500;
        QTest::newRow("settings-on-nobody") << true << QStringList() << 1500;
        QTest::newRow("settings-on-following") << true << QStringList {u"1"_s, u"3"_s} << 1500;
        QTest::newRow("settings-panel") << true << QStringList() << GalleryPanel::panelSize.height();
    }

    void pages()
    {
        QFETCH(bool, notifications);
        QFETCH(QStringList, followed);
        QFETCH(int, height);

        SettingsFixture fixture;
        fixture.cacheTeams(PanelFixture::teams());
        AppModel& model = fixture.makeModel();
        model.setNotificationsEnabled(notifications);
        model.setGlassTintHue(0.62);
        model.updateTrayDisplayMode(AppModel::TrayDisplayMode::pinned);
        for (const QString& id : followed)
            model.toggleFavorite(id);
        GalleryPanel panel(model, QSize(GalleryPanel::panelSize.width(), height));
        QVERIFY(panel.showPanel());
        // Opened on the shown panel, as the gear button does.
        model.open(PanelRoute::settings());
        panel.settle();
        panel.save(QString::fromLatin1(QTest::currentDataTag()));

        const SettingsView& page = *panel.findChild<SettingsView*>();
        VERIFY_NO_FAULT(LayoutChecks::pageBlocks(page.scaffold()));
        VERIFY_NO_FAULT(LayoutChecks::cardInsets(panel.root(), LayoutChecks::cardPaddings()));
        // The six cards, 10 points apart, from the top of the scroll area.
        const QList<const QWidget*> cards {&page.glassCard(), &page.notificationsCard(), &page.refreshCard(),
            &page.menuBarCard(), &page.generalCard(), &page.aboutCard()};
        int top = 0;
        for (const QWidget* card : cards) {
            QCOMPARE(card->mapTo(page.scaffold().scrollView().content(), QPoint()), QPoint(0, top));
            QCOMPARE(card->width(), 356);
            top += card->height() + 10;
        }
        // The whole page fits the tall panels; the panel's own height scrolls it.
        QCOMPARE(page.scaffold().scrollView().edges().atEnd, height > 1000);

        const NotificationsCard& alerts = page.notificationsCard();
        QCOMPARE(alerts.rows().size(), 4);
        QCOMPARE(alerts.divider().isVisible(), notifications);
        QCOMPARE(alerts.tip().isVisible(), notifications && followed.isEmpty());
        // Help texts wrap at the row's width and keep their whole height.
        for (const NotifyToggleRow* row : alerts.rows()) {
            QCOMPARE(row->isVisible(), notifications);
            if (!notifications)
                continue;
            const PlainTextLabel& help = row->text().subtitle();
            QCOMPARE(help.height(), help.heightForWidth(help.width()));
            QVERIFY(!help.currentLayout().truncated);
        }
        // The logo's green tile, where the card is in view.
        const QWidget& logo = page.aboutCard().logo();
        const QRect logoInView(logo.mapTo(page.scaffold().scrollView().viewport(), QPoint()), logo.size());
        if (page.scaffold().scrollView().viewport()->rect().contains(logoInView)) {
            const QColor tile
                = panel.grab(QRect(logo.mapTo(&panel, QPoint()), logo.size())).toImage().pixelColor(4, 18);
            QVERIFY2(
                tile.green() > tile.red() + 40 && tile.green() > tile.blue() + 20, qPrintable(tile.name()));
        }
        const PlainTextLabel& description = page.aboutCard().description();
        QCOMPARE(description.height(), description.heightForWidth(description.width()));
        QVERIFY(description.currentLayout().lines.size() > 1);
        QVERIFY(!description.currentLayout().truncated);
    }
};

PANEL_TEST_MAIN(SettingsGallery)

#include "tst_SettingsGallery.moc"
