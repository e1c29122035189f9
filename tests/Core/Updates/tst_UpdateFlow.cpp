#include "Core/Updates/UpdateController.h"
#include "Platform/SelfUpdate/SelfUpdater.h"

#include "UpdateTestArchive.h"
#include "UpdateTestInstall.h"
#include "UpdateTestPublisher.h"
#include "UpdateTestServer.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Kind = UpdatePhase::Kind;

// The whole update flow as the program runs it: the controller drives the real updater against a
// loopback feed, and the relaunched program is the probe of the new version.
class UpdateFlowTest : public QObject {
    Q_OBJECT

private:
    struct Release {
        UpdateTestInstall install;
        UpdateTestPublisher publisher;
        UpdateTestServer server;
        QTemporaryDir work;
    };

    // Publishes a signed 0.2.0 whose archive is large enough to arrive in several chunks.
    static void publish(Release& release)
    {
        const QString archive = release.work.filePath(u"Brantolle-0.2.0.tar.xz"_s);
        QVERIFY(
            UpdateTestArchive::write(archive, UpdateTestArchive::bundleEntries(u"0.2.0"_s, 3 * 1024 * 1024)));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::ReadOnly));
        release.server.setRoute(u"/Brantolle-0.2.0.tar.xz"_s, {.body = file.readAll()});
        const QByteArray item = release.publisher.item(archive, u"0.2.0"_s,
            release.server.url(u"/Brantolle-0.2.0.tar.xz"_s), {u"--display-version"_s, u"0.2"_s});
        QVERIFY(!item.isEmpty());
        release.server.setRoute(u"/appcast.xml"_s, {.body = UpdateTestPublisher::feed({item})});
    }

private slots:
    void userStartedUpdateInstallsAndRelaunches()
    {
        Release release;
        publish(release);
        if (QTest::currentTestFailed())
            return;
        int quits = 0;
        SelfUpdateConfiguration configuration = release.install.configuration(
            release.server.url(u"/appcast.xml"_s), release.publisher.publicKey());
        configuration.quit = [&quits] { ++quits; };
        UpdateController controller(configuration);
        QVERIFY(controller.updater());

        QList<UpdatePhase> phases;
        QList<bool> flags;
        connect(&controller, &UpdateController::phaseChanged, this, [&] {
            phases << controller.phase();
            flags << controller.isUserInitiated();
        });

        QVERIFY(controller.updater()->canCheckForUpdates());
        controller.updater()->checkForUpdates();
        QTRY_COMPARE_WITH_TIMEOUT(controller.phase(), UpdatePhase::available(u"0.2"_s), 10'000);
        QVERIFY(controller.isUserInitiated());
        QCOMPARE(controller.statusSubtitle(), u"Brantolle 0.2 is ready to install."_s);
        QVERIFY(!controller.updater()->canCheckForUpdates());

        controller.primaryAction();
        QTRY_COMPARE_WITH_TIMEOUT(controller.phase(), UpdatePhase::readyToRelaunch(), 30'000);
        // Nothing is switched before the user relaunches.
        QCOMPARE(release.install.currentTarget(), u"versions/0.1.0"_s);

        // checking, available, then the download from -1 rising to 1, then the extraction from -1 to 1.
        QCOMPARE(phases.first(), UpdatePhase::checking());
        QCOMPARE(phases[1], UpdatePhase::available(u"0.2"_s));
        QCOMPARE(phases[2], UpdatePhase::downloading(-1));
        const qsizetype extractionStart = phases.lastIndexOf(UpdatePhase::downloading(-1));
        QVERIFY(extractionStart > 3);
        QCOMPARE(phases[extractionStart - 1], UpdatePhase::downloading(1));
        for (qsizetype i = 3; i < phases.size() - 1; ++i) {
            QVERIFY(phases[i].is(Kind::downloading));
            if (i != extractionStart)
                QVERIFY2(phases[i].progress() >= phases[i - 1].progress(),
                    qPrintable(u"progress went back at %1: %2 after %3"_s.arg(i)
                                   .arg(phases[i].progress())
                                   .arg(phases[i - 1].progress())));
        }
        QCOMPARE(phases[phases.size() - 2], UpdatePhase::downloading(1));
        QCOMPARE(phases.last(), UpdatePhase::readyToRelaunch());
        QVERIFY(!flags.contains(false));

        controller.primaryAction();
        QTRY_COMPARE_WITH_TIMEOUT(quits, 1, 10'000);
        QVERIFY(phases.contains(UpdatePhase::installing()));
        QCOMPARE(release.install.currentTarget(), u"versions/0.2.0"_s);
        const QString newExecutable
            = QDir(release.install.root()).filePath(u"versions/0.2.0/bin/brantolle"_s);
        QTRY_COMPARE_WITH_TIMEOUT(release.install.relaunches(), QStringList {newExecutable}, 10'000);
        // The old version stays until the new one has started.
        QVERIFY(QFileInfo::exists(release.install.bundlePath() + u"/bin/brantolle"_s));

        // The new version's updater, starting, cleans up after the old one.
        SelfUpdateConfiguration next = configuration;
        next.runningVersion = u"0.2.0"_s;
        next.bundlePath = QFileInfo(newExecutable).dir().absoluteFilePath(u".."_s);
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        UpdateController nextController(next);
        QVERIFY(nextController.updater());
        QVERIFY(!QFileInfo::exists(release.install.bundlePath()));
        QCOMPARE(QDir(release.install.root() + u"/versions"_s)
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList {u"0.2.0"_s});
    }

    // A check the updater starts by itself offers with the flag false (the toast's case); "Later"
    // ends the flow and leaves the install as it was.
    void scheduledCheckOffersAndLaterDismisses()
    {
        Release release;
        publish(release);
        if (QTest::currentTestFailed())
            return;
        const auto before = release.install.snapshot();
        SelfUpdateConfiguration configuration = release.install.configuration(
            release.server.url(u"/appcast.xml"_s), release.publisher.publicKey());
        configuration.firstCheckDelay = std::chrono::milliseconds(100);
        UpdateController controller(configuration);
        QVERIFY(controller.updater());
        QTRY_COMPARE_WITH_TIMEOUT(controller.phase(), UpdatePhase::available(u"0.2"_s), 10'000);
        QVERIFY(!controller.isUserInitiated());
        QCOMPARE(controller.secondaryTitle(), u"Later"_s);

        controller.dismiss();
        QCOMPARE(controller.phase(), UpdatePhase::idle());
        QTRY_VERIFY_WITH_TIMEOUT(controller.updater()->canCheckForUpdates(), 5'000);
        QCOMPARE(release.server.requestCount(u"/Brantolle-0.2.0.tar.xz"_s), 0);
        QCOMPARE(release.install.snapshot(), before);
    }
};

QTEST_GUILESS_MAIN(UpdateFlowTest)
#include "tst_UpdateFlow.moc"
