#include "CannedServer.h"
#include "Core/Networking/APIService.h"
#include "SampleService.h"
#include "TaskResult.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(AppError)
Q_DECLARE_METATYPE(NetworkLimits)

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The body the service answers right now, fetched past the client.
QByteArray download(const QString& url)
{
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(url))));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10'000))
        return {};
    return reply->readAll();
}

// A loopback port that nothing listens on.
quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 0;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// A fresh caches folder and a client of the sample service that keeps its cache there.
struct ClientFixture {
    explicit ClientFixture(const QString& baseURL, NetworkLimits limits = NetworkLimits::standard())
        : service(baseURL, caches.path(), limits)
    {
    }

    QString cacheFile(const QString& path) const { return *service.cacheURL(path); }

    QTemporaryDir caches;
    APIService service;
};

} // namespace

class APIServiceNetworkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_sampleService.start()); }

    void init()
    {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        for (const QString& path : {u"/get/games"_s, u"/get/groups"_s, u"/get/teams"_s, u"/get/stadiums"_s})
            QVERIFY(m_sampleService.setFault(path, QString()));
        QVERIFY(m_sampleService.clearRequests());
    }

    void fetchesKeepTheServedBytes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("count");

        QTest::newRow("games") << u"/get/games"_s << 104;
        QTest::newRow("groups") << u"/get/groups"_s << 12;
        QTest::newRow("teams") << u"/get/teams"_s << 48;
        QTest::newRow("stadiums") << u"/get/stadiums"_s << 16;
    }

    void fetchesKeepTheServedBytes()
    {
        QFETCH(QString, path);
        QFETCH(int, count);

        ClientFixture client(m_sampleService.baseUrl());
        QCOMPARE(fetchedCount(client.service, path), count);
        const QByteArray served = download(m_sampleService.baseUrl() + path);
        QVERIFY(!served.isEmpty());
        QCOMPARE(readFile(client.cacheFile(path)), served);
    }

    void cachedReadsGiveBackTheFetchedLists()
    {
        ClientFixture client(m_sampleService.baseUrl());
        const auto games = taskResult(client.service.fetchGames());
        const auto teams = taskResult(client.service.fetchTeams());
        QVERIFY(games && *games && teams && *teams);
        QCOMPARE(client.service.cachedGames(), games->value());
        QCOMPARE(client.service.cachedTeams(), teams->value());
        QVERIFY(client.service.cachedGroups().isEmpty());
        QVERIFY(client.service.cacheTimestamp());
    }

    void badStatusesMapToAppErrors_data()
    {
        QTest::addColumn<int>("statusCode");
        QTest::addColumn<AppError>("error");

        QTest::newRow("401") << 401 << AppError::unauthorized();
        QTest::newRow("403") << 403 << AppError::unauthorized();
        QTest::newRow("429") << 429 << AppError::rateLimited();
        QTest::newRow("500") << 500 << AppError::serverError(500);
        QTest::newRow("503") << 503 << AppError::serverError(503);
        QTest::newRow("404") << 404 << AppError::serverError(404);
        QTest::newRow("400") << 400 << AppError::serverError(400);
        QTest::newRow("302 not followed") << 302 << AppError::serverError(302);
        QTest::newRow("304") << 304 << AppError::serverError(304);
    }

    void badStatusesMapToAppErrors()
    {
        QFETCH(int, statusCode);
        QFETCH(AppError, error);

        ClientFixture client(m_sampleService.baseUrl());
        QCOMPARE(fetchedCount(client.service, u"/get/games"_s), 104);
        const QByteArray good = readFile(client.cacheFile(u"/get/games"_s));

        QVERIFY(m_sampleService.setFault(u"/get/games"_s, u"status:"_s + QString::number(statusCode)));
        const auto result = taskResult(client.service.fetchGames());
        QVERIFY(result);
        QVERIFY(!*result);
        QCOMPARE(std::get<AppError>(result->error()), error);
        QCOMPARE(readFile(client.cacheFile(u"/get/games"_s)), good);
    }

    void bodiesThatDoNotReadKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("fault");

        QTest::newRow("malformed") << u"malformed"_s;
        QTest::newRow("204 without a list") << u"status:204"_s;
    }

    void bodiesThatDoNotReadKeepTheOldFile()
    {
        QFETCH(QString, fault);

        ClientFixture client(m_sampleService.baseUrl());
        QCOMPARE(fetchedCount(client.service, u"/get/groups"_s), 12);
        const QByteArray good = readFile(client.cacheFile(u"/get/groups"_s));

        QVERIFY(m_sampleService.setFault(u"/get/groups"_s, fault));
        const auto result = taskResult(client.service.fetchGroups());
        QVERIFY(result);
        QVERIFY(!*result);
        QVERIFY(std::holds_alternative<DecodingError>(result->error()));
        QCOMPARE(readFile(client.cacheFile(u"/get/groups"_s)), good);
        QCOMPARE(client.service.cachedGroups().size(), 12);
    }

    void bareListReadsLikeTheWrappedOne()
    {
        ClientFixture client(m_sampleService.baseUrl());
        const auto wrapped = taskResult(client.service.fetchStadiums());
        QVERIFY(m_sampleService.setFault(u"/get/stadiums"_s, u"bare"_s));
        const auto bare = taskResult(client.service.fetchStadiums());
        QVERIFY(wrapped && *wrapped && bare && *bare);
        QCOMPARE(bare->value(), wrapped->value());

        const QByteArray cached = readFile(client.cacheFile(u"/get/stadiums"_s));
        QVERIFY(cached.trimmed().startsWith('['));
        QCOMPARE(cached, download(m_sampleService.baseUrl() + u"/get/stadiums"));
    }

    void emptyListNeverReplacesTheCache()
    {
        ClientFixture client(m_sampleService.baseUrl());
        QVERIFY(m_sampleService.setFault(u"/get/teams"_s, u"empty"_s));
        QCOMPARE(fetchedCount(client.service, u"/get/teams"_s), 0);
        QVERIFY(!QFile::exists(client.cacheFile(u"/get/teams"_s)));

        QVERIFY(m_sampleService.setFault(u"/get/teams"_s, QString()));
        QCOMPARE(fetchedCount(client.service, u"/get/teams"_s), 48);
        const QByteArray good = readFile(client.cacheFile(u"/get/teams"_s));

        QVERIFY(m_sampleService.setFault(u"/get/teams"_s, u"empty"_s));
        QCOMPARE(fetchedCount(client.service, u"/get/teams"_s), 0);
        QCOMPARE(readFile(client.cacheFile(u"/get/teams"_s)), good);
        QCOMPARE(client.service.cachedTeams().size(), 48);
    }

    void closedPortIsATransportFailure()
    {
        const quint16 port = closedPort();
        QVERIFY(port != 0);
        ClientFixture client(u"http://127.0.0.1:"_s + QString::number(port));
        const auto result = taskResult(client.service.fetchGames());
        QVERIFY(result);
        QVERIFY(!*result);
        const TransportError error = std::get<TransportError>(result->error());
        QCOMPARE(error.code, QNetworkReply::ConnectionRefusedError);
        QVERIFY(!error.description.isEmpty());
        QVERIFY(!QFile::exists(client.cacheFile(u"/get/games"_s)));
    }

    void slowAnswerTimesOut()
    {
        ClientFixture client(
            m_sampleService.baseUrl(), {std::chrono::milliseconds(300), NetworkLimits::standard().deadline});
        QCOMPARE(fetchedCount(client.service, u"/get/games"_s), 104);
        const QByteArray good = readFile(client.cacheFile(u"/get/games"_s));

        QVERIFY(m_sampleService.setFault(u"/get/games"_s, u"delay:3000"_s));
        const auto result = taskResult(client.service.fetchGames());
        QVERIFY(result);
        QVERIFY(!*result);
        QVERIFY(std::holds_alternative<TransportError>(result->error()));
        QCOMPARE(readFile(client.cacheFile(u"/get/games"_s)), good);
    }

    // A server that says nothing, or trickles its answer, ends as a timeout with the cache untouched,
    // and frees the way for the next load.
    void requestsThatTakeTooLongTimeOut_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<NetworkLimits>("limits");

        const auto ms = [](int count) { return std::chrono::milliseconds(count); };
        QTest::newRow("silent past the idle limit") << u"delay:5000"_s << NetworkLimits {ms(300), ms(30'000)};
        QTest::newRow("trickling past the deadline")
            << u"trickle:50"_s << NetworkLimits {ms(30'000), ms(800)};
        QTest::newRow("silent, then trickling")
            << u"delay:200,trickle:50"_s << NetworkLimits {ms(30'000), ms(800)};
    }

    void requestsThatTakeTooLongTimeOut()
    {
        QFETCH(QString, fault);
        QFETCH(NetworkLimits, limits);

        ClientFixture client(m_sampleService.baseUrl(), limits);
        QCOMPARE(fetchedCount(client.service, u"/get/games"_s), 104);
        const QByteArray good = readFile(client.cacheFile(u"/get/games"_s));

        QVERIFY(m_sampleService.setFault(u"/get/games"_s, fault));
        // Bounded well below the idle limit: only the deadline can end a trickle in time.
        const auto result = taskResult(client.service.fetchGames(), 10'000);
        QVERIFY(result);
        QVERIFY(!*result);
        const TransportError error = std::get<TransportError>(result->error());
        QCOMPARE(error.code, QNetworkReply::TimeoutError);
        QCOMPARE(error.description, u"The service did not answer in time."_s);
        QCOMPARE(readFile(client.cacheFile(u"/get/games"_s)), good);

        QVERIFY(m_sampleService.setFault(u"/get/games"_s, QString()));
        QCOMPARE(fetchedCount(client.service, u"/get/games"_s), 104);
    }

    // An answer above the cap is not read to its end; it fails like a body that does not read, and the
    // cache keeps the last good body.
    void oversizedAnswersFailLikeADamagedBody_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("accepted");

        const qsizetype cap = APIService::maximumBodyBytes;
        const QByteArray unannounced = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                       "Connection: close\r\n\r\n";
        const auto announced = [](qsizetype size) -> QByteArray {
            return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "_ba
                + QByteArray::number(size) + "\r\nConnection: close\r\n\r\n"_ba;
        };
        QTest::newRow("announced above the cap") << announced(cap + 1) << cap + 1 << false;
        QTest::newRow("unannounced above the cap") << unannounced << cap + 1 << false;
        QTest::newRow("many times the cap") << unannounced << 8 * cap << false;
        QTest::newRow("exactly the cap") << announced(cap) << cap << true;
    }

    void oversizedAnswersFailLikeADamagedBody()
    {
        QFETCH(QByteArray, head);
        QFETCH(qsizetype, size);
        QFETCH(bool, accepted);

        const QByteArray records = R"({"games": [{"id": "big"}]})";
        const QByteArray body = records + QByteArray(size - records.size(), ' ');
        CannedServer server(head + body);
        ClientFixture client(server.url().toString(QUrl::RemovePath | QUrl::StripTrailingSlash));
        const QByteArray good = R"({"games": [{"id": "good"}]})";
        QFile cached(client.cacheFile(u"/get/games"_s));
        QVERIFY(cached.open(QIODevice::WriteOnly));
        QCOMPARE(cached.write(good), good.size());
        cached.close();

        const auto result = taskResult(client.service.fetchGames());
        QVERIFY(result);
        QCOMPARE(result->hasValue(), accepted);
        if (accepted) {
            QCOMPARE(result->value().first().id, u"big"_s);
            QCOMPARE(readFile(client.cacheFile(u"/get/games"_s)), body);
            return;
        }
        QCOMPARE(std::get<DecodingError>(result->error()).description,
            u"The answer has more than %1 bytes."_s.arg(APIService::maximumBodyBytes));
        QCOMPARE(readFile(client.cacheFile(u"/get/games"_s)), good);
    }

    // A cache write replaces a link in the cache folder; whatever the link names keeps its bytes.
    void cacheWriteReplacesALink_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file elsewhere") << false;
        QTest::newRow("link to nothing") << true;
    }

    void cacheWriteReplacesALink()
    {
        QFETCH(bool, dangling);
        ClientFixture client(m_sampleService.baseUrl());
        const QString elsewhere = client.caches.filePath(u"precious.json"_s);
        if (!dangling) {
            QFile file(elsewhere);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("precious");
        }
        const QString games = client.cacheFile(u"/get/games"_s);
        QVERIFY(QFile::link(elsewhere, games));

        QCOMPARE(fetchedCount(client.service, u"/get/games"_s), 104);
        QCOMPARE(readFile(elsewhere), dangling ? QByteArray() : "precious"_ba);
        QCOMPARE(QFileInfo::exists(elsewhere), !dangling);
        QVERIFY(!QFileInfo(games).isSymLink());
        QCOMPARE(readFile(games), download(m_sampleService.baseUrl() + u"/get/games"_s));
    }

    void everyFetchGoesToTheService()
    {
        ClientFixture client(m_sampleService.baseUrl());
        QCOMPARE(fetchedCount(client.service, u"/get/games"_s), 104);
        QCOMPARE(fetchedCount(client.service, u"/get/games"_s), 104);
        QCOMPARE(m_sampleService.requestedPaths(), (QStringList {u"/get/games"_s, u"/get/games"_s}));
    }

    void concurrentFetchesResumeOnTheMainThread()
    {
        ClientFixture client(m_sampleService.baseUrl());
        QList<QThread*> resumedOn;
        const auto record = [&resumedOn](const auto& result) {
            if (result)
                resumedOn.append(QThread::currentThread());
        };
        auto games = client.service.fetchGames().then(record);
        auto groups = client.service.fetchGroups().then(record);
        auto teams = client.service.fetchTeams().then(record);
        auto stadiums = client.service.fetchStadiums().then(record);
        QTRY_COMPARE_WITH_TIMEOUT(resumedOn.size(), 4, 20'000);
        for (QThread* thread : std::as_const(resumedOn))
            QCOMPARE(thread, QThread::currentThread());
        for (const QString& name :
            {u"get_games.json"_s, u"get_groups.json"_s, u"get_teams.json"_s, u"get_stadiums.json"_s})
            QVERIFY2(QFile::exists(client.caches.filePath(u"com.brantolle.vornhelm/api/"_s + name)),
                qPrintable(name));
    }

    void requestCarriesTheAcceptHeader()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QByteArray request;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&request, socket] {
                request += socket->readAll();
                if (request.contains("\r\n\r\n"))
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n[]");
            });
        });

        ClientFixture client(u"http://127.0.0.1:"_s + QString::number(server.serverPort()));
        const auto result = taskResult(client.service.fetchGames());
        QVERIFY(result && *result);
        QVERIFY(result->value().isEmpty());

        const QList<QByteArray> lines = request.split('\n');
        QCOMPARE(lines.value(0).trimmed(), "GET /get/games HTTP/1.1"_ba);
        QList<QByteArray> accept;
        for (const QByteArray& line : lines) {
            if (line.toLower().startsWith("accept:"))
                accept.append(line.trimmed());
        }
        QCOMPARE(accept, QList<QByteArray> {"Accept: application/json"_ba});
        // The HTTP stack adds its own transport headers (Host, Connection, Accept-Encoding, Accept-Language,
        // User-Agent); nothing that would make a proxy or the service answer differently.
        QVERIFY(!request.toLower().contains("cache-control:"));
        QVERIFY(!request.toLower().contains("authorization:"));
        QVERIFY(!request.toLower().contains("cookie:"));
    }

private:
    // The number of records the path's fetch gave; -1 when it failed or never finished.
    static qsizetype fetchedCount(APIService& service, const QString& path)
    {
        const auto count
            = [](auto result) -> qsizetype { return result && *result ? result->value().size() : -1; };
        if (path == u"/get/games")
            return count(taskResult(service.fetchGames()));
        if (path == u"/get/groups")
            return count(taskResult(service.fetchGroups()));
        if (path == u"/get/teams")
            return count(taskResult(service.fetchTeams()));
        return count(taskResult(service.fetchStadiums()));
    }

    SampleService m_sampleService;
};

QTEST_GUILESS_MAIN(APIServiceNetworkTest)
#include "tst_APIServiceNetwork.moc"
