#include "Core/Updates/UpdateController.h"
#include "Core/Updates/UpdateViewRules.h"
#include "Platform/SelfUpdate/SelfUpdater.h"

#include "UpdateTestInstall.h"
#include "UpdateTestPhases.h"
#include "UpdateTestPublisher.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Kind = UpdatePhase::Kind;

Q_DECLARE_METATYPE(UpdatePhase::Kind)

namespace {

// A controller whose updater fails to start (no feed), so only the test calls its callbacks.
std::unique_ptr<UpdateController> makeController()
{
    QTest::ignoreMessage(
        QtInfoMsg, "SelfUpdater failed to start: No update feed is configured in the bundle info.");
    return std::make_unique<UpdateController>(SelfUpdateConfiguration {});
}

// Replies and acknowledgements that remember how they were answered.
struct Answers {
    QList<UpdateChoice> choices;
    int dropped = 0;
    int acknowledged = 0;
    QList<qint64> acknowledgedAt;
    QElapsedTimer clock;

    Answers() { clock.start(); }

    UpdateChoiceReply reply()
    {
        return UpdateChoiceReply([this](UpdateChoice c) { choices << c; }, [this] { ++dropped; });
    }
    UpdateAcknowledgement acknowledgement()
    {
        return UpdateAcknowledgement([this] {
            ++acknowledged;
            acknowledgedAt << clock.elapsed();
        });
    }
};

UpdateItem itemWithDisplayVersion(const QString& display)
{
    UpdateItem item;
    item.displayVersion = display;
    return item;
}

void driveTo(UpdateController& controller, Kind kind, Answers& answers)
{
    // Only the phases that wait for the user get a reply, so no other one is ever dropped.
    const bool waitsForUser = kind == Kind::available || kind == Kind::readyToRelaunch;
    UpdateTestPhases::enter(controller, kind,
        {.reply = waitsForUser ? answers.reply() : UpdateChoiceReply(),
            .acknowledge = answers.acknowledgement()});
    QCOMPARE(controller.phase().kind(), kind);
}

} // namespace

class UpdateControllerTest : public QObject {
    Q_OBJECT

private slots:
    void startsIdle()
    {
        const auto controller = makeController();
        QCOMPARE(controller->phase(), UpdatePhase::idle());
        QVERIFY(!controller->isUserInitiated());
        QVERIFY(!controller->updater());
    }

    // The one log line is plain text: a description holding format characters comes out as it is.
    void failedStartWritesOneLine_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QtMsgType>("type");
        QTest::addColumn<QString>("line");

        // A bundle without a feed does not update itself, as a bundle may; the others are faults.
        QTest::newRow("no feed")
            << QString() << QString() << QtInfoMsg
            << u"SelfUpdater failed to start: No update feed is configured in the bundle info."_s;
        QTest::newRow("insecure feed with format characters")
            << u"http://updates.example.org/%s%n%1"_s << QString() << QtWarningMsg
            << u"SelfUpdater failed to start: The update feed address http://updates.example.org/%s%n%1 is "
               u"not "
               u"secure: it must be https."_s;
        QTest::newRow("no key")
            << u"https://updates.example.org/feed.xml"_s << QString() << QtWarningMsg
            << u"SelfUpdater failed to start: The bundle info holds no valid update public key."_s;
    }

    void failedStartWritesOneLine()
    {
        QFETCH(QString, feed);
        QFETCH(QString, key);
        QFETCH(QtMsgType, type);
        QFETCH(QString, line);

        SelfUpdateConfiguration configuration;
        configuration.feedUrl = feed;
        configuration.publicKey = key;
        QTest::ignoreMessage(type, line.toUtf8().constData());
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        const UpdateController controller(configuration);
        QVERIFY(!controller.updater());
        QCOMPARE(controller.phase(), UpdatePhase::idle());
    }

    void soundInstallStartsTheUpdater()
    {
        const UpdateTestInstall install;
        const UpdateTestPublisher publisher;
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        UpdateController controller(
            install.configuration(QUrl(u"https://updates.example.org/feed.xml"_s), publisher.publicKey()));
        QVERIFY(controller.updater());
        QVERIFY(controller.updater()->canCheckForUpdates());
        // The permission is asked on a later pass and answered at once; the phase stays idle.
        QSignalSpy phases(&controller, &UpdateController::phaseChanged);
        QTest::qWait(50);
        QCOMPARE(phases.count(), 0);
    }

    void presentation_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<QString>>("subtitle");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<std::optional<QString>>("secondary");
        QTest::addColumn<std::optional<QString>>("primary");
        QTest::addColumn<bool>("spinner");

        using S = std::optional<QString>;
        const QString sync = u"arrow.triangle.2.circlepath"_s;
        QTest::newRow("available") << Kind::available << u"Update available"_s
                                   << S(u"Brantolle 2.1 is ready to install."_s)
                                   << u"arrow.down.circle.fill"_s << S(u"Later"_s) << S(u"Update"_s) << false;
        QTest::newRow("downloading") << Kind::downloading << u"Downloading update\u2026"_s << S() << sync
                                     << S() << S() << true;
        QTest::newRow("error") << Kind::error << u"Update failed"_s << S(u"The feed is gone."_s)
                               << u"exclamationmark.triangle.fill"_s << S(u"Dismiss"_s) << S() << false;
        QTest::newRow("idle") << Kind::idle << QString() << S() << sync << S() << S() << false;
        QTest::newRow("checking") << Kind::checking << u"Checking for updates\u2026"_s << S() << sync << S()
                                  << S() << true;
        QTest::newRow("readyToRelaunch")
            << Kind::readyToRelaunch << u"Update ready"_s << S(u"Relaunch to finish updating."_s)
            << u"arrow.down.circle.fill"_s << S() << S(u"Relaunch"_s) << false;
        QTest::newRow("installing") << Kind::installing << u"Installing\u2026"_s << S() << sync << S() << S()
                                    << true;
        QTest::newRow("upToDate") << Kind::upToDate << u"You're up to date"_s
                                  << S(u"You have the latest version."_s) << u"checkmark.circle.fill"_s
                                  << S(u"Done"_s) << S() << false;
    }

    void presentation()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, title);
        QFETCH(std::optional<QString>, subtitle);
        QFETCH(QString, icon);
        QFETCH(std::optional<QString>, secondary);
        QFETCH(std::optional<QString>, primary);
        QFETCH(bool, spinner);

        const auto controller = makeController();
        Answers answers;
        driveTo(*controller, kind, answers);
        QCOMPARE(controller->statusTitle(), title);
        QCOMPARE(controller->statusSubtitle(), subtitle);
        QCOMPARE(controller->iconName(), icon);
        QCOMPARE(controller->secondaryTitle(), secondary);
        QCOMPARE(UpdateViewRules::primaryTitle(controller->phase()), primary);
        QCOMPARE(UpdateViewRules::showsSpinner(controller->phase()), spinner);
        QCOMPARE(UpdateViewRules::showsProgress(controller->phase()), kind == Kind::downloading);
    }

    void phaseEquality_data()
    {
        QTest::addColumn<UpdatePhase>("a");
        QTest::addColumn<UpdatePhase>("b");
        QTest::addColumn<bool>("equal");

        QTest::newRow("same error text") << UpdatePhase::error(u"x"_s) << UpdatePhase::error(u"x"_s) << true;
        QTest::newRow("other error text")
            << UpdatePhase::error(u"x"_s) << UpdatePhase::error(u"y"_s) << false;
        QTest::newRow("same progress")
            << UpdatePhase::downloading(0.5) << UpdatePhase::downloading(0.5) << true;
        QTest::newRow("other progress")
            << UpdatePhase::downloading(0.5) << UpdatePhase::downloading(-1) << false;
        QTest::newRow("other case, same text")
            << UpdatePhase::available(u"x"_s) << UpdatePhase::error(u"x"_s) << false;
        QTest::newRow("payload-free cases") << UpdatePhase::checking() << UpdatePhase::installing() << false;
    }

    void phaseEquality()
    {
        QFETCH(UpdatePhase, a);
        QFETCH(UpdatePhase, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
    }

    // An observer of the phase reads the flag that belongs to it: the flag is written first.
    void flagIsWrittenBeforePhase_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("user check") << u"userCheck"_s
                                    << QStringList {u"flag:true"_s, u"phase:checking:true"_s};
        QTest::newRow("found by the schedule")
            << u"foundScheduled"_s << QStringList {u"flag:false"_s, u"phase:available:false"_s};
        QTest::newRow("found by the user")
            << u"foundByUser"_s << QStringList {u"flag:true"_s, u"phase:available:true"_s};
        QTest::newRow("dismiss installation")
            << u"dismissInstallation"_s << QStringList {u"flag:false"_s, u"phase:idle:false"_s};
        QTest::newRow("dismiss button")
            << u"dismiss"_s << QStringList {u"flag:false"_s, u"phase:idle:false"_s};
    }

    void flagIsWrittenBeforePhase()
    {
        QFETCH(QString, flow);
        QFETCH(QStringList, expected);

        const auto controller = makeController();
        controller->userCheckStarted({}); // start from a flag of true, so each write is seen
        QStringList seen;
        connect(controller.get(), &UpdateController::isUserInitiatedChanged, this,
            [&] { seen << u"flag:"_s + (controller->isUserInitiated() ? u"true"_s : u"false"_s); });
        connect(controller.get(), &UpdateController::phaseChanged, this, [&] {
            static const QStringList names {u"available"_s, u"downloading"_s, u"error"_s, u"idle"_s,
                u"checking"_s, u"readyToRelaunch"_s, u"installing"_s, u"upToDate"_s};
            seen << u"phase:"_s + names[int(controller->phase().kind())] + u':'
                    + (controller->isUserInitiated() ? u"true"_s : u"false"_s);
        });
        Answers answers;
        if (flow == u"userCheck")
            controller->userCheckStarted({});
        else if (flow == u"foundScheduled")
            controller->updateFound(itemWithDisplayVersion(u"1.0"_s), {false}, answers.reply());
        else if (flow == u"foundByUser")
            controller->updateFound(itemWithDisplayVersion(u"1.0"_s), {true}, answers.reply());
        else if (flow == u"dismissInstallation")
            controller->dismissInstallation();
        else
            controller->dismiss();
        QCOMPARE(seen, expected);
    }

    void everyAssignmentIsAnnounced()
    {
        const auto controller = makeController();
        QSignalSpy phases(controller.get(), &UpdateController::phaseChanged);
        QSignalSpy flags(controller.get(), &UpdateController::isUserInitiatedChanged);
        controller->dismissInstallation();
        controller->dismissInstallation();
        QCOMPARE(phases.count(), 2);
        QCOMPARE(flags.count(), 2);
    }

    void permissionIsAnsweredAtOnce()
    {
        const auto controller = makeController();
        QSignalSpy phases(controller.get(), &UpdateController::phaseChanged);
        std::optional<UpdatePermissionResponse> answer;
        controller->permissionRequested(
            UpdatePermissionReply([&](const UpdatePermissionResponse& r) { answer = r; }));
        QVERIFY(answer);
        QVERIFY(answer->automaticChecks);
        QVERIFY(!answer->sendSystemProfile);
        QCOMPARE(phases.count(), 0);
    }

    void callbacksThatChangeNothing()
    {
        const auto controller = makeController();
        Answers answers;
        driveTo(*controller, Kind::available, answers);
        QSignalSpy phases(controller.get(), &UpdateController::phaseChanged);
        QSignalSpy flags(controller.get(), &UpdateController::isUserInitiatedChanged);
        controller->releaseNotesDownloaded("notes"_ba);
        controller->releaseNotesFailed({u"gone"_s});
        controller->updateInFocus();
        controller->expectedContentLength(10);
        int acknowledged = 0;
        controller->installedAndRelaunched(true, UpdateAcknowledgement([&] { ++acknowledged; }));
        QCOMPARE(acknowledged, 1);
        QCOMPARE(phases.count(), 0);
        QCOMPARE(flags.count(), 0);
        QCOMPARE(controller->phase(), UpdatePhase::available(u"2.1"_s));
    }

    void primaryAction_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("answersInstall");
        UpdateTestPhases::addRows([](const char* name, Kind kind) {
            QTest::newRow(name) << kind << (kind == Kind::available || kind == Kind::readyToRelaunch);
        });
    }

    // Only an offered or a staged update is answered; the phase waits for the updater's next callback.
    void primaryAction()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, answersInstall);

        const auto controller = makeController();
        Answers answers;
        driveTo(*controller, kind, answers);
        const UpdatePhase before = controller->phase();
        controller->primaryAction();
        QCOMPARE(answers.choices, answersInstall ? QList {UpdateChoice::install} : QList<UpdateChoice>());
        QCOMPARE(controller->phase(), before);
        // The reply was taken: a second press answers nothing more.
        controller->primaryAction();
        QCOMPARE(answers.choices.size(), answersInstall ? 1 : 0);
        QCOMPARE(answers.dropped, 0);
    }

    void dismiss_data()
    {
        QTest::addColumn<Kind>("kind");
        UpdateTestPhases::addRows([](const char* name, Kind kind) { QTest::newRow(name) << kind; });
    }

    // Every phase returns to idle at once; only an offered update is answered, and only once.
    void dismiss()
    {
        QFETCH(Kind, kind);

        const auto controller = makeController();
        Answers answers;
        controller->userCheckStarted({});
        driveTo(*controller, kind, answers);
        controller->dismiss();
        QCOMPARE(controller->phase(), UpdatePhase::idle());
        QVERIFY(!controller->isUserInitiated());
        const QList<UpdateChoice> expected
            = kind == Kind::available ? QList {UpdateChoice::dismiss} : QList<UpdateChoice>();
        QCOMPARE(answers.choices, expected);
        controller->dismiss();
        QCOMPARE(answers.choices, expected);
    }

    // A later offer or staged update replaces the pending reply; the earlier one is never answered.
    void newerReplyReplacesPendingOne_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("update found") << Kind::available;
        QTest::newRow("ready to install") << Kind::readyToRelaunch;
    }

    void newerReplyReplacesPendingOne()
    {
        QFETCH(Kind, kind);

        const auto controller = makeController();
        Answers first;
        Answers second;
        driveTo(*controller, kind, first);
        driveTo(*controller, kind, second);
        QCOMPARE(first.dropped, 1);
        controller->primaryAction();
        QCOMPARE(first.choices, QList<UpdateChoice>());
        QCOMPARE(second.choices, QList {UpdateChoice::install});
    }

    void downloadProgress_data()
    {
        QTest::addColumn<QList<qint64>>("steps"); // -n: expected length n; +n: n bytes received
        QTest::addColumn<QList<double>>("progress");

        QTest::newRow("no expected length") << QList<qint64> {+10, +20} << QList<double> {-1, -1};
        QTest::newRow("expected length zero") << QList<qint64> {0, +10} << QList<double> {-1};
        QTest::newRow("fractions") << QList<qint64> {-200, +50, +50, +100} << QList<double> {0.25, 0.5, 1.0};
        QTest::newRow("more than expected") << QList<qint64> {-100, +80, +80} << QList<double> {0.8, 1.0};
        QTest::newRow("bytes before the length")
            << QList<qint64> {+50, -100, +25} << QList<double> {-1, 0.75};
    }

    void downloadProgress()
    {
        QFETCH(QList<qint64>, steps);
        QFETCH(QList<double>, progress);

        const auto controller = makeController();
        // A previous download's counts must not carry over.
        controller->downloadStarted({});
        controller->expectedContentLength(7);
        controller->dataReceived(5);
        controller->downloadStarted({});
        QCOMPARE(controller->phase(), UpdatePhase::downloading(-1));

        QList<double> seen;
        connect(controller.get(), &UpdateController::phaseChanged, this,
            [&] { seen << controller->phase().progress(); });
        for (const qint64 step : steps) {
            if (step <= 0)
                controller->expectedContentLength(quint64(-step));
            else
                controller->dataReceived(quint64(step));
        }
        QCOMPARE(seen, progress);
    }

    void extractionProgress()
    {
        const auto controller = makeController();
        controller->downloadStarted({});
        controller->expectedContentLength(10);
        controller->dataReceived(10);
        controller->extractionStarted();
        QCOMPARE(controller->phase(), UpdatePhase::downloading(-1));
        controller->extractionProgress(0.3);
        QCOMPARE(controller->phase(), UpdatePhase::downloading(0.3));
        QCOMPARE(UpdateViewRules::progressValue(controller->phase()), std::optional<double>(0.3));
        controller->extractionStarted();
        QCOMPARE(UpdateViewRules::progressValue(controller->phase()), std::nullopt);
    }

    void upToDateReturnsToIdleAfterItsDelay()
    {
        const auto controller = makeController();
        Answers answers;
        controller->userCheckStarted({});
        qint64 idleAt = -1;
        connect(controller.get(), &UpdateController::phaseChanged, this, [&] {
            if (controller->phase().is(Kind::idle))
                idleAt = answers.clock.elapsed();
        });
        controller->updateNotFound({u"newest"_s}, answers.acknowledgement());
        QCOMPARE(controller->phase(), UpdatePhase::upToDate());
        QVERIFY(controller->isUserInitiated());
        QTest::qWait(2000);
        QCOMPARE(controller->phase(), UpdatePhase::upToDate());
        QCOMPARE(answers.acknowledged, 0);
        QTRY_COMPARE_WITH_TIMEOUT(answers.acknowledged, 1, 10'000);
        QVERIFY(idleAt >= 2200);
        QVERIFY(answers.acknowledgedAt.first() >= idleAt);
        QVERIFY(!controller->isUserInitiated());
    }

    // Found within 2.2 s of not found: the offer stays; the old wait only acknowledges.
    void notFoundThenFoundWithinTheDelay()
    {
        const auto controller = makeController();
        Answers answers;
        controller->updateNotFound({u"newest"_s}, answers.acknowledgement());
        QTest::qWait(800);
        controller->updateFound(itemWithDisplayVersion(u"3.0"_s), {false}, answers.reply());
        QSignalSpy phases(controller.get(), &UpdateController::phaseChanged);
        QTRY_COMPARE_WITH_TIMEOUT(answers.acknowledged, 1, 10'000);
        QVERIFY(answers.acknowledgedAt.first() >= 2200);
        QCOMPARE(phases.count(), 0);
        QCOMPARE(controller->phase(), UpdatePhase::available(u"3.0"_s));
        controller->primaryAction();
        QCOMPARE(answers.choices, QList {UpdateChoice::install});
    }

    void dismissInUpToDateIsImmediate()
    {
        const auto controller = makeController();
        Answers answers;
        controller->updateNotFound({u"newest"_s}, answers.acknowledgement());
        controller->dismiss();
        QCOMPARE(controller->phase(), UpdatePhase::idle());
        // A new check before the old wait ends is left alone by it.
        controller->userCheckStarted({});
        QTRY_COMPARE_WITH_TIMEOUT(answers.acknowledged, 1, 10'000);
        QCOMPARE(controller->phase(), UpdatePhase::checking());
        QVERIFY(controller->isUserInitiated());
    }

    // The first wait finds another text and leaves it; the second returns to idle 4 s after it came.
    void twoErrorsWithDifferentTexts()
    {
        const auto controller = makeController();
        Answers answers;
        qint64 idleAt = -1;
        connect(controller.get(), &UpdateController::phaseChanged, this, [&] {
            if (controller->phase().is(Kind::idle))
                idleAt = answers.clock.elapsed();
        });
        controller->updaterError({u"first"_s}, answers.acknowledgement());
        QTest::qWait(1000);
        const qint64 secondAt = answers.clock.elapsed();
        controller->updaterError({u"second"_s}, answers.acknowledgement());
        QTRY_COMPARE_WITH_TIMEOUT(answers.acknowledged, 1, 10'000);
        QCOMPARE(controller->phase(), UpdatePhase::error(u"second"_s));
        QTRY_COMPARE_WITH_TIMEOUT(answers.acknowledged, 2, 10'000);
        QCOMPARE(controller->phase(), UpdatePhase::idle());
        QVERIFY(answers.acknowledgedAt[0] >= 4000);
        QVERIFY(idleAt >= secondAt + 4000);
    }

    void twoErrorsWithTheSameText()
    {
        const auto controller = makeController();
        Answers answers;
        controller->userCheckStarted({});
        controller->updaterError({u"same"_s}, answers.acknowledgement());
        QTest::qWait(1000);
        controller->updaterError({u"same"_s}, answers.acknowledgement());
        QTRY_COMPARE_WITH_TIMEOUT(answers.acknowledged, 1, 10'000);
        QCOMPARE(controller->phase(), UpdatePhase::idle());
        QVERIFY(!controller->isUserInitiated());
        QVERIFY(answers.acknowledgedAt[0] >= 4000);
        QTRY_COMPARE_WITH_TIMEOUT(answers.acknowledged, 2, 10'000);
    }

    void errorReplacedByAnotherPhaseStays()
    {
        const auto controller = makeController();
        Answers answers;
        controller->updaterError({u"gone"_s}, answers.acknowledgement());
        controller->downloadStarted({});
        QTRY_COMPARE_WITH_TIMEOUT(answers.acknowledged, 1, 10'000);
        QCOMPARE(controller->phase(), UpdatePhase::downloading(-1));
    }
};

QTEST_GUILESS_MAIN(UpdateControllerTest)
#include "tst_UpdateController.moc"
