#include "SampleService.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Fetched {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// One request to the service, awaited; status 0 when no HTTP answer came.
Fetched fetch(const QString& url, const QByteArray& method = "GET"_ba)
{
    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request {QUrl(url)};
    request.setTransferTimeout(15'000);
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
        reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
}

QJsonArray storedList(const QString& key)
{
    QFile file(qEnvironmentVariable("BRANTOLLE_SAMPLE_DATA") + u'/' + key + ".json"_L1);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(key).toArray();
}

QJsonObject gameWithID(const QByteArray& body, const QString& id)
{
    for (const QJsonValue& game : QJsonDocument::fromJson(body).object().value("games"_L1).toArray()) {
        if (game.toObject().value("id"_L1).toString() == id)
            return game.toObject();
    }
    return {};
}

} // namespace

class SampleServiceHttpTest : public QObject {
    Q_OBJECT

private slots:
    void servesStoredListsInTheWrapper_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::newRow("games") << u"games"_s << 104;
        QTest::newRow("groups") << u"groups"_s << 12;
        QTest::newRow("teams") << u"teams"_s << 48;
        QTest::newRow("stadiums") << u"stadiums"_s << 16;
    }

    void servesStoredListsInTheWrapper()
    {
        QFETCH(QString, key);
        QFETCH(int, count);
        SampleService service;
        QVERIFY(service.start());

        const Fetched reply = fetch(service.baseUrl() + "/get/"_L1 + key);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.contentType, "application/json"_ba);
        const QJsonDocument document = QJsonDocument::fromJson(reply.body);
        QVERIFY(document.isObject());
        QCOMPARE(document.object().keys(), QStringList {key});
        const QJsonArray list = document.object().value(key).toArray();
        QCOMPARE(list.size(), count);
        if (key != "teams"_L1)
            QCOMPARE(list, storedList(key));
    }

    void teamFlagsPointAtTheirOwnImages()
    {
        SampleService service;
        QVERIFY(service.start());
        const QJsonArray teams = QJsonDocument::fromJson(fetch(service.baseUrl() + "/get/teams"_L1).body)
                                     .object()["teams"_L1]
                                     .toArray();
        const QJsonArray stored = storedList(u"teams"_s);
        QCOMPARE(teams.size(), stored.size());
        QSet<QByteArray> images;
        for (qsizetype index = 0; index < teams.size(); ++index) {
            QJsonObject team = teams[index].toObject();
            const QString code = team["iso2"_L1].toString().toLower();
            QCOMPARE(team["flag"_L1].toString(), service.baseUrl() + "/flags/"_L1 + code + ".png"_L1);
            const Fetched flag = fetch(team["flag"_L1].toString());
            QCOMPARE(flag.status, 200);
            QVERIFY2(!images.contains(flag.body), qPrintable(code));
            images.insert(flag.body);
            team["flag"_L1] = stored[index]["flag"_L1];
            QCOMPARE(team, stored[index].toObject());
        }
    }

    void refusesWhatItDoesNotServe_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("root") << "GET"_ba << u"/"_s << 404;
        QTest::newRow("unknown list") << "GET"_ba << u"/get/players"_s << 404;
        QTest::newRow("list with a trailing slash") << "GET"_ba << u"/get/games/"_s << 404;
        QTest::newRow("code of no team") << "GET"_ba << u"/flags/xx.png"_s << 404;
        QTest::newRow("flag of another type") << "GET"_ba << u"/flags/mx.gif"_s << 404;
        QTest::newRow("upper-case code") << "GET"_ba << u"/flags/MX.png"_s << 404;
        QTest::newRow("unknown control") << "POST"_ba << u"/control/reset"_s << 404;
        QTest::newRow("post a list") << "POST"_ba << u"/get/games"_s << 405;
        QTest::newRow("delete a flag") << "DELETE"_ba << u"/flags/mx.png"_s << 405;
        QTest::newRow("get a fault") << "GET"_ba << u"/control/fault?path=/get/games&spec=bare"_s << 405;
        QTest::newRow("post the log") << "POST"_ba << u"/control/requests"_s << 405;
    }

    void refusesWhatItDoesNotServe()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        SampleService service;
        QVERIFY(service.start());
        QCOMPARE(fetch(service.baseUrl() + path, method).status, status);
        // Nothing refused changed what the service serves.
        const Fetched games = fetch(service.baseUrl() + "/get/games"_L1);
        QCOMPARE(games.status, 200);
        QCOMPARE(QJsonDocument::fromJson(games.body).object()["games"_L1].toArray(), storedList(u"games"_s));
    }

    void flagsArePngImages_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("country") << u"mx"_s;
        QTest::newRow("home nation") << u"gb-eng"_s;
    }

    void flagsArePngImages()
    {
        QFETCH(QString, code);
        SampleService service;
        QVERIFY(service.start());
        const Fetched reply = fetch(service.baseUrl() + "/flags/"_L1 + code + ".png"_L1);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.contentType, "image/png"_ba);
        const QImage image = QImage::fromData(reply.body, "PNG");
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(48, 32));
    }

    void faultsChangeTheAnswer_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<bool>("onCommandLine");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shape"); // object, bare, broken, text, none
        QTest::addColumn<int>("count");

        for (const bool onCommandLine : {true, false}) {
            const char* how = onCommandLine ? "command line" : "control";
            const auto row
                = [how](const char* name) -> QTestData& { return QTest::addRow("%s, %s", name, how); };
            row("server error") << u"status:500"_s << onCommandLine << 500 << u"text"_s << 0;
            row("unauthorised") << u"status:401"_s << onCommandLine << 401 << u"text"_s << 0;
            row("rate limited") << u"status:429"_s << onCommandLine << 429 << u"text"_s << 0;
            row("no content") << u"status:204"_s << onCommandLine << 204 << u"none"_s << 0;
            row("malformed") << u"malformed"_s << onCommandLine << 200 << u"broken"_s << 0;
            row("bare array") << u"bare"_s << onCommandLine << 200 << u"bare"_s << 104;
            row("empty wrapper") << u"empty"_s << onCommandLine << 200 << u"object"_s << 0;
            row("empty bare array") << u"bare,empty"_s << onCommandLine << 200 << u"bare"_s << 0;
            row("status wins over shape") << u"bare,status:503"_s << onCommandLine << 503 << u"text"_s << 0;
        }
    }

    void faultsChangeTheAnswer()
    {
        QFETCH(QString, spec);
        QFETCH(bool, onCommandLine);
        QFETCH(int, status);
        QFETCH(QString, shape);
        QFETCH(int, count);

        SampleService service(
            onCommandLine ? QStringList {u"--fault"_s, "/get/games="_L1 + spec} : QStringList {});
        QVERIFY(service.start());
        if (!onCommandLine)
            QVERIFY(service.setFault(u"/get/games"_s, spec));

        const Fetched reply = fetch(service.baseUrl() + "/get/games"_L1);
        QCOMPARE(reply.status, status);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reply.body, &error);
        if (shape == "object"_L1) {
            QCOMPARE(document.object().keys(), QStringList {u"games"_s});
            QCOMPARE(document.object()["games"_L1].toArray().size(), count);
        } else if (shape == "bare"_L1) {
            QVERIFY(document.isArray());
            QCOMPARE(document.array().size(), count);
            if (count > 0)
                QCOMPARE(document.array(), storedList(u"games"_s));
        } else if (shape == "broken"_L1) {
            QVERIFY(error.error != QJsonParseError::NoError);
            QVERIFY(!reply.body.isEmpty());
        } else if (shape == "none"_L1) {
            QVERIFY(reply.body.isEmpty());
        } else {
            QVERIFY(error.error != QJsonParseError::NoError);
            QVERIFY(reply.body.contains(QByteArray::number(status)));
        }

        // The fault is the path's alone.
        const Fetched other = fetch(service.baseUrl() + "/get/teams"_L1);
        QCOMPARE(other.status, 200);
        QCOMPARE(QJsonDocument::fromJson(other.body).object()["teams"_L1].toArray().size(), 48);
    }

    void emptySpecClearsTheFault()
    {
        SampleService service({u"--fault"_s, u"/get/groups=status:500"_s});
        QVERIFY(service.start());
        QCOMPARE(fetch(service.baseUrl() + "/get/groups"_L1).status, 500);
        QVERIFY(service.setFault(u"/get/groups"_s, QString()));
        const Fetched reply = fetch(service.baseUrl() + "/get/groups"_L1);
        QCOMPARE(reply.status, 200);
        QCOMPARE(
            QJsonDocument::fromJson(reply.body).object()["groups"_L1].toArray(), storedList(u"groups"_s));
    }

    void delayHoldsTheAnswerBack()
    {
        SampleService service;
        QVERIFY(service.start());
        QVERIFY(service.setFault(u"/get/stadiums"_s, u"delay:600"_s));
        QElapsedTimer timer;
        timer.start();
        const Fetched reply = fetch(service.baseUrl() + "/get/stadiums"_L1);
        QVERIFY2(timer.elapsed() >= 600, qPrintable(u"answered after %1 ms"_s.arg(timer.elapsed())));
        QCOMPARE(reply.status, 200);
        QCOMPARE(
            QJsonDocument::fromJson(reply.body).object()["stadiums"_L1].toArray(), storedList(u"stadiums"_s));
    }

    void badControlCallsAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("spec");
        QTest::newRow("unknown fault") << u"/get/games"_s << u"slow"_s;
        QTest::newRow("status without code") << u"/get/games"_s << u"status:"_s;
        QTest::newRow("informational status") << u"/get/games"_s << u"status:100"_s;
        QTest::newRow("negative delay") << u"/get/games"_s << u"delay:-5"_s;
        QTest::newRow("relative path") << u"get/games"_s << u"bare"_s;
        QTest::newRow("control path") << u"/control/requests"_s << u"status:500"_s;
    }

    void badControlCallsAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(QString, spec);
        SampleService service;
        QVERIFY(service.start());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"failed"_s));
        QVERIFY(!service.setFault(path, spec));
        QCOMPARE(fetch(service.baseUrl() + "/get/games"_L1).status, 200);
    }

    void requestLogKeepsDataAndFlagRequestsInOrder()
    {
        SampleService service({u"--fault"_s, u"/get/groups=status:500"_s});
        QVERIFY(service.start());
        for (const char* path : {"/get/games", "/flags/mx.png", "/get/groups", "/nothing", "/get/games?x=1"})
            fetch(service.baseUrl() + QLatin1StringView(path));
        QVERIFY(service.setFault(u"/get/teams"_s, u"bare"_s));

        const QStringList expected = {u"/get/games"_s, u"/flags/mx.png"_s, u"/get/groups"_s, u"/get/games"_s};
        QCOMPARE(service.requestedPaths(), expected);
        QCOMPARE(service.requestedPaths(), expected); // reading the log is no request

        const QJsonArray entries
            = QJsonDocument::fromJson(fetch(service.baseUrl() + "/control/requests"_L1).body).array();
        QCOMPARE(entries.size(), expected.size());
        for (const QJsonValue& entry : entries) {
            const QDateTime time = QDateTime::fromString(entry["time"_L1].toString(), Qt::ISODateWithMs);
            QVERIFY(time.isValid());
            QVERIFY(qAbs(time.secsTo(QDateTime::currentDateTimeUtc())) < 600);
        }

        QVERIFY(service.clearRequests());
        QCOMPARE(service.requestedPaths(), QStringList());
        fetch(service.baseUrl() + "/get/stadiums"_L1);
        QCOMPARE(service.requestedPaths(), QStringList {u"/get/stadiums"_s});
    }

    void clockControlMovesTheReplay()
    {
        SampleService service;
        QVERIFY(service.start());
        QCOMPARE(
            gameWithID(fetch(service.baseUrl() + "/get/games"_L1).body, u"1"_s)["time_elapsed"_L1].toString(),
            u"finished"_s);

        // Mexico – South Africa kicked off at 13:00 in Mexico City, 19:00 UTC.
        QVERIFY(service.setFrozenClock(QDateTime(QDate(2026, 6, 11), QTime(19, 20), QTimeZone::utc())));
        QJsonObject game = gameWithID(fetch(service.baseUrl() + "/get/games"_L1).body, u"1"_s);
        QCOMPARE(game["time_elapsed"_L1].toString(), u"21"_s);
        QCOMPARE(game["home_score"_L1].toString(), u"1"_s);

        QVERIFY(service.setFrozenClock(QDateTime(QDate(2026, 6, 11), QTime(18, 0), QTimeZone::utc())));
        game = gameWithID(fetch(service.baseUrl() + "/get/games"_L1).body, u"1"_s);
        QCOMPARE(game["time_elapsed"_L1].toString(), u"notstarted"_s);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"failed"_s));
        QVERIFY(!service.setFrozenClock(QDateTime()));
    }

    void clockOptionsSetTheTournamentTime_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("elapsed");
        QTest::newRow("frozen") << QStringList {u"--frozen"_s, u"2026-06-11T19:50:00Z"_s} << u"HT"_s;
        QTest::newRow("frozen with an offset")
            << QStringList {u"--frozen"_s, u"2026-06-11T13:00:00-06:00"_s} << u"1"_s;
        // A day of tournament time passes in under a second, so the replay has left kickoff far behind.
        QTest::newRow("running fast") << QStringList {u"--replay-start"_s, u"2026-06-11T19:00:00Z"_s,
            u"--speed"_s, u"100000"_s} << u"finished"_s;
        QTest::newRow("running at wall pace")
            << QStringList {u"--replay-start"_s, u"2026-06-11T19:00:00Z"_s} << u"1"_s;
    }

    void clockOptionsSetTheTournamentTime()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, elapsed);
        SampleService service(arguments);
        QVERIFY(service.start());
        if (elapsed == "finished"_L1)
            QTest::qWait(1000);
        const QJsonObject game = gameWithID(fetch(service.baseUrl() + "/get/games"_L1).body, u"1"_s);
        QCOMPARE(game["time_elapsed"_L1].toString(), elapsed);
    }

    void announcesItselfAndEachRequestOnStdout()
    {
        QProcess process;
        process.start(qEnvironmentVariable("BRANTOLLE_SAMPLE_SERVICE"), {u"--port"_s, u"0"_s});
        QVERIFY(QTest::qWaitFor([&process] { return process.canReadLine(); }, 10'000));
        const QString first = QString::fromUtf8(process.readLine());
        const QRegularExpressionMatch listening
            = QRegularExpression(u"^Listening on (http://127\\.0\\.0\\.1:\\d+)\n$"_s).match(first);
        QVERIFY2(listening.hasMatch(), qPrintable(first));
        const QString base = listening.captured(1);

        // Lines come in request order, so a control line would come before the others.
        fetch(base + "/control/requests"_L1);
        fetch(base + "/get/teams?fresh=1"_L1);
        fetch(base + "/flags/a%0Ab.png"_L1);
        QByteArray output;
        QVERIFY(QTest::qWaitFor(
            [&] {
                output += process.readAllStandardOutput();
                return output.count('\n') >= 2;
            },
            10'000));
        const QStringList lines = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts).mid(0, 2);
        process.terminate();
        QVERIFY(process.waitForFinished(5000));

        const QRegularExpression served(
            u"^(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z) GET (\\S+)$"_s);
        QStringList paths;
        for (const QString& line : lines) {
            const QRegularExpressionMatch match = served.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            QVERIFY(QDateTime::fromString(match.captured(1), Qt::ISODateWithMs).isValid());
            paths << match.captured(2);
        }
        QCOMPARE(paths, (QStringList {u"/get/teams"_s, u"/flags/a%0Ab.png"_s}));
    }

    void helperStopsTheServiceWithItself()
    {
        QString base;
        {
            SampleService service;
            QVERIFY(service.start());
            base = service.baseUrl();
            QCOMPARE(fetch(base + "/get/stadiums"_L1).status, 200);
        }
        QCOMPARE(fetch(base + "/get/stadiums"_L1).status, 0);
    }

    void helperReportsAServiceThatDoesNotStart()
    {
        SampleService service({u"--speed"_s, u"2"_s});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no Listening line"_s));
        QVERIFY(!service.start());
    }

    void badCommandLineExitsWithUsageError_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList {u"--colour"_s} << u"colour"_s;
        QTest::newRow("port out of range") << QStringList {u"--port"_s, u"70000"_s} << u"--port"_s;
        QTest::newRow("speed alone") << QStringList {u"--speed"_s, u"2"_s} << u"--replay-start"_s;
        QTest::newRow("bad instant") << QStringList {u"--frozen"_s, u"tomorrow"_s} << u"tomorrow"_s;
        QTest::newRow("bad fault") << QStringList {u"--fault"_s, u"/get/games=explode"_s} << u"explode"_s;
        QTest::newRow("missing data")
            << QStringList {u"--data"_s, u"/nonexistent/folder"_s} << u"/nonexistent/folder"_s;
        QTest::newRow("stray argument") << QStringList {u"serve"_s} << u"serve"_s;
    }

    void badCommandLineExitsWithUsageError()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QProcess process;
        process.start(qEnvironmentVariable("BRANTOLLE_SAMPLE_SERVICE"), arguments);
        QVERIFY(process.waitForFinished(10'000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardOutput().isEmpty());
        const QString error = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(error.contains(message), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(SampleServiceHttpTest)
#include "tst_SampleServiceHttp.moc"
