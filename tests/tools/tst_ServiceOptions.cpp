#include "sample-service/ServiceOptions.h"
#include "sample-service/TournamentClock.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace {

QDateTime utc(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute), QTimeZone::utc());
}

} // namespace

class ServiceOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void readsGoodCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QDateTime>("replayStart");
        QTest::addColumn<double>("speed");
        QTest::addColumn<QDateTime>("frozen");
        QTest::addColumn<QStringList>("faultPaths");

        QTest::newRow("defaults") << QStringList() << 8765 << u"/bundled"_s << QDateTime() << 1.0
                                  << QDateTime() << QStringList();
        QTest::newRow("free port and data")
            << QStringList {u"--port"_s, u"0"_s, u"--data"_s, u"/tmp/d"_s} << 0 << u"/tmp/d"_s << QDateTime()
            << 1.0 << QDateTime() << QStringList();
        QTest::newRow("highest port") << QStringList {u"--port=65535"_s} << 65535 << u"/bundled"_s
                                      << QDateTime() << 1.0 << QDateTime() << QStringList();
        QTest::newRow("replay at wall pace")
            << QStringList {u"--replay-start"_s, u"2026-06-11T18:30:00Z"_s} << 8765 << u"/bundled"_s
            << utc(11, 18, 30) << 1.0 << QDateTime() << QStringList();
        QTest::newRow("fast replay") << QStringList {u"--replay-start"_s, u"2026-06-11T18:30:00Z"_s,
            u"--speed"_s, u"60"_s} << 8765
                                     << u"/bundled"_s << utc(11, 18, 30) << 60.0 << QDateTime()
                                     << QStringList();
        QTest::newRow("slow replay") << QStringList {u"--replay-start"_s, u"2026-06-11T18:30:00Z"_s,
            u"--speed"_s, u"0.5"_s} << 8765
                                     << u"/bundled"_s << utc(11, 18, 30) << 0.5 << QDateTime()
                                     << QStringList();
        QTest::newRow("frozen with an offset")
            << QStringList {u"--frozen"_s, u"2026-06-11T13:00:00-06:00"_s} << 8765 << u"/bundled"_s
            << QDateTime() << 1.0 << utc(11, 19, 0) << QStringList();
        QTest::newRow("frozen without an offset is UTC")
            << QStringList {u"--frozen"_s, u"2026-06-11T13:00:00"_s} << 8765 << u"/bundled"_s << QDateTime()
            << 1.0 << utc(11, 13, 0) << QStringList();
        QTest::newRow("faults in order") << QStringList {u"--fault"_s, u"/get/games=status:500"_s,
            u"--fault"_s, u"/flags/mx.png=delay:10"_s}
                                         << 8765 << u"/bundled"_s << QDateTime() << 1.0 << QDateTime()
                                         << QStringList {u"/get/games"_s, u"/flags/mx.png"_s};
    }

    void readsGoodCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, port);
        QFETCH(QString, data);
        QFETCH(QDateTime, replayStart);
        QFETCH(double, speed);
        QFETCH(QDateTime, frozen);
        QFETCH(QStringList, faultPaths);

        const auto parsed = ServiceOptions::parse(QStringList {u"service"_s} + arguments, u"/bundled"_s);
        QVERIFY2(parsed.options, qPrintable(parsed.message));
        const ServiceOptions& options = *parsed.options;
        QCOMPARE(options.port, port);
        QCOMPARE(options.dataDirectory, data);
        QCOMPARE(options.replayStart.value_or(QDateTime()), replayStart);
        QCOMPARE(options.speed, speed);
        QCOMPARE(options.frozen.value_or(QDateTime()), frozen);
        QStringList paths;
        for (const auto& fault : options.faults)
            paths << fault.path;
        QCOMPARE(paths, faultPaths);
    }

    void refusesBadCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");

        QTest::newRow("unknown option") << QStringList {u"--verbose"_s} << u"verbose"_s;
        QTest::newRow("stray argument") << QStringList {u"games"_s} << u"games"_s;
        QTest::newRow("port without value") << QStringList {u"--port"_s} << u"port"_s;
        QTest::newRow("port of letters") << QStringList {u"--port"_s, u"http"_s} << u"http"_s;
        QTest::newRow("port too high") << QStringList {u"--port"_s, u"65536"_s} << u"65536"_s;
        QTest::newRow("negative port") << QStringList {u"--port"_s, u"-1"_s} << u"-1"_s;
        QTest::newRow("port twice") << QStringList {u"--port"_s, u"1"_s, u"--port"_s, u"2"_s}
                                    << u"more than once"_s;
        QTest::newRow("speed without start") << QStringList {u"--speed"_s, u"2"_s} << u"--replay-start"_s;
        QTest::newRow("zero speed") << QStringList {u"--replay-start"_s, u"2026-06-11T18:30:00Z"_s,
            u"--speed"_s, u"0"_s} << u"--speed"_s;
        QTest::newRow("negative speed") << QStringList {u"--replay-start"_s, u"2026-06-11T18:30:00Z"_s,
            u"--speed"_s, u"-3"_s} << u"--speed"_s;
        QTest::newRow("speed not a number") << QStringList {u"--replay-start"_s, u"2026-06-11T18:30:00Z"_s,
            u"--speed"_s, u"nan"_s} << u"--speed"_s;
        QTest::newRow("frozen and running") << QStringList {u"--frozen"_s, u"2026-06-11T18:30:00Z"_s,
            u"--replay-start"_s, u"2026-06-11T18:30:00Z"_s}
                                            << u"--frozen"_s;
        QTest::newRow("instant without time") << QStringList {u"--frozen"_s, u"11 June"_s} << u"11 June"_s;
        QTest::newRow("impossible date")
            << QStringList {u"--replay-start"_s, u"2026-02-30T10:00:00Z"_s} << u"2026-02-30"_s;
        QTest::newRow("fault without spec") << QStringList {u"--fault"_s, u"/get/games"_s} << u"PATH=SPEC"_s;
        QTest::newRow("fault on a relative path")
            << QStringList {u"--fault"_s, u"get/games=bare"_s} << u"get/games"_s;
        QTest::newRow("fault on control")
            << QStringList {u"--fault"_s, u"/control/clock=status:500"_s} << u"/control/clock"_s;
        QTest::newRow("fault with a query")
            << QStringList {u"--fault"_s, u"/get/games?a=1=bare"_s} << u"?a=1"_s;
        QTest::newRow("unknown fault") << QStringList {u"--fault"_s, u"/get/games=timeout"_s} << u"timeout"_s;
    }

    void refusesBadCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const auto parsed = ServiceOptions::parse(QStringList {u"service"_s} + arguments, u"/bundled"_s);
        QVERIFY(!parsed.options);
        QVERIFY(!parsed.helpRequested);
        QVERIFY2(parsed.message.contains(message), qPrintable(parsed.message));
    }

    void helpIsNoError()
    {
        const auto parsed = ServiceOptions::parse({u"service"_s, u"--help"_s}, u"/bundled"_s);
        QVERIFY(!parsed.options);
        QVERIFY(parsed.helpRequested);
        QVERIFY(parsed.message.contains(u"--replay-start"_s));
    }

    void readsFaultSpecs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status"); // 0: none
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("trickle");
        QTest::addColumn<bool>("malformed");
        QTest::addColumn<bool>("bare");
        QTest::addColumn<bool>("empty");

        QTest::newRow("nothing") << QString() << 0 << 0 << 0 << false << false << false;
        QTest::newRow("status") << u"status:503"_s << 503 << 0 << 0 << false << false << false;
        QTest::newRow("lowest status") << u"status:200"_s << 200 << 0 << 0 << false << false << false;
        QTest::newRow("delay") << u"delay:250"_s << 0 << 250 << 0 << false << false << false;
        QTest::newRow("trickle") << u"trickle:40"_s << 0 << 0 << 40 << false << false << false;
        QTest::newRow("longest trickle") << u"trickle:60000"_s << 0 << 0 << 60000 << false << false << false;
        QTest::newRow("every kind") << u"status:500,delay:5,trickle:7,malformed,bare,empty"_s << 500 << 5 << 7
                                    << true << true << true;
        QTest::newRow("spaces and empty items")
            << u" bare , ,empty"_s << 0 << 0 << 0 << false << true << true;
    }

    void readsFaultSpecs()
    {
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(int, delay);
        QFETCH(int, trickle);
        QFETCH(bool, malformed);
        QFETCH(bool, bare);
        QFETCH(bool, empty);

        QString error;
        const auto spec = FaultSpec::parse(text, &error);
        QVERIFY2(spec, qPrintable(error));
        QCOMPARE(spec->status.value_or(0), status);
        QCOMPARE(spec->delayMs, delay);
        QCOMPARE(spec->trickleMs, trickle);
        QCOMPARE(spec->malformed, malformed);
        QCOMPARE(spec->bare, bare);
        QCOMPARE(spec->empty, empty);
        QCOMPARE(spec->isNone(), text.trimmed().isEmpty());
    }

    void refusesBadFaultSpecs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown word") << u"slow"_s;
        QTest::newRow("status without code") << u"status"_s;
        QTest::newRow("status of letters") << u"status:abc"_s;
        QTest::newRow("informational status") << u"status:101"_s;
        QTest::newRow("status beyond HTTP") << u"status:600"_s;
        QTest::newRow("signed status") << u"status:+500"_s;
        QTest::newRow("negative delay") << u"delay:-1"_s;
        QTest::newRow("delay past two minutes") << u"delay:120001"_s;
        QTest::newRow("trickle of nothing") << u"trickle:0"_s;
        QTest::newRow("trickle past a minute") << u"trickle:60001"_s;
        QTest::newRow("trickle without milliseconds") << u"trickle"_s;
        QTest::newRow("argument on a flag") << u"bare:1"_s;
        QTest::newRow("wrong case") << u"Bare"_s;
    }

    void refusesBadFaultSpecs()
    {
        QFETCH(QString, text);
        QString error;
        QVERIFY(!FaultSpec::parse(text, &error));
        QVERIFY(!error.isEmpty());
    }

    void clockFollowsItsMode_data()
    {
        QTest::addColumn<int>("wallSeconds"); // after the clock was made
        QTest::addColumn<double>("speed"); // 0: frozen
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("running at start") << 0 << 1.0 << utc(11, 18, 0);
        QTest::newRow("running at wall pace") << 90 << 1.0 << utc(11, 18, 1).addSecs(30);
        QTest::newRow("running a minute a second") << 90 << 60.0 << utc(11, 19, 30);
        QTest::newRow("running slowly") << 120 << 0.5 << utc(11, 18, 1);
        QTest::newRow("frozen") << 3600 << 0.0 << utc(11, 18, 0);
    }

    void clockFollowsItsMode()
    {
        QFETCH(int, wallSeconds);
        QFETCH(double, speed);
        QFETCH(QDateTime, expected);
        const QDateTime wallStart(QDate(2030, 1, 1), QTime(12, 0), QTimeZone::utc());
        const TournamentClock clock = speed == 0 ? TournamentClock::frozen(utc(11, 18, 0))
                                                 : TournamentClock::running(utc(11, 18, 0), speed, wallStart);
        QCOMPARE(clock.instantAt(wallStart.addSecs(wallSeconds)), std::optional(expected));
        QVERIFY(!TournamentClock::stored().instantAt(wallStart));
    }
};

QTEST_GUILESS_MAIN(ServiceOptionsTest)
#include "tst_ServiceOptions.moc"
