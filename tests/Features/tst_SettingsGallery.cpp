// Renders the settings page into build/gallery/settings-*.png for people to look at: the whole page
// with notifications off, with them on and nobody followed, with them on and teams followed, and the
// page as the panel shows it, scrolled to the top.

#include "Features/Settings/SettingsView.h"

#include "GalleryFrost.h"
#include "PanelFixture.h"
#include "SettingsFixture.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class SettingsGallery : public QObject {
    Q_OBJECT

private slots:
    void pages_data()
    {
        QTest::addColumn<bool>("notifications");
        QTest::addColumn<QStringList>("followed");
        QTest::addColumn<int>("height");
        QTest::newRow("settings-off") << false << QStringList() << 1500;
        QTest::newRow("settings-on-nobody") << true << QStringList() << 1500;
        QTest::newRow("settings-on-following") << true << QStringList {u"1"_s, u"3"_s} << 1500;
        QTest::newRow("settings-panel") << true << QStringList() << 640;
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
        auto* view = new SettingsView(model, nullptr);
        GalleryFrost frost(view);
        frost.resize(388, height);
        frost.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frost));
        frost.settle();
        frost.save(QString::fromLatin1(QTest::currentDataTag()));
    }
};

PANEL_TEST_MAIN(SettingsGallery)

#include "tst_SettingsGallery.moc"
