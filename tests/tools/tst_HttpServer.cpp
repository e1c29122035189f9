#include "sample-service/HttpServer.h"

#include <QTcpSocket>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Answer {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// Answers the target back; "/slow" waits, "/trickle" sends its body a byte at a time, "/none" has no
// content.
HttpResponse echo(const HttpRequest& request)
{
    if (request.target == "/none")
        return {204, "text/plain"_ba, "ignored"_ba, 0};
    HttpResponse response = HttpResponse::text(200, request.method + ' ' + request.target);
    if (request.target == "/slow")
        response.delayMs = 300;
    if (request.target == "/trickle")
        response.trickleMs = 30;
    return response;
}

// Reads answers off the socket until `count` came, the server closed, or five seconds passed. The server
// runs on this thread, so the wait keeps the event loop turning.
QList<Answer> readAnswers(QTcpSocket& socket, int count)
{
    QList<Answer> answers;
    QByteArray buffer;
    const auto takeAnswers = [&] {
        buffer += socket.readAll();
        for (;;) {
            const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            Answer answer;
            answer.head = buffer.left(headEnd);
            answer.status = answer.head.mid(9, 3).toInt();
            qsizetype length = 0;
            for (const QByteArray& line : answer.head.split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (buffer.size() < headEnd + 4 + length)
                return;
            answer.body = buffer.mid(headEnd + 4, length);
            buffer.remove(0, headEnd + 4 + length);
            answers.append(answer);
        }
    };
    [[maybe_unused]] const bool settled = QTest::qWaitFor(
        [&] {
            takeAnswers();
            return answers.size() >= count || socket.state() == QAbstractSocket::UnconnectedState;
        },
        5000);
    takeAnswers();
    return answers;
}

} // namespace

class HttpServerTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_server = std::make_unique<HttpServer>(echo);
        QVERIFY(m_server->listen(0));
        m_socket = std::make_unique<QTcpSocket>();
        m_socket->connectToHost(QHostAddress::LocalHost, m_server->port());
        QTRY_COMPARE(m_socket->state(), QAbstractSocket::ConnectedState);
    }

    void cleanup()
    {
        m_socket.reset();
        m_server.reset();
    }

    void answersInOrderOnOneConnection_data()
    {
        QTest::addColumn<QList<QByteArray>>("writes");
        QTest::addColumn<QList<QByteArray>>("bodies");

        QTest::newRow("two in one write")
            << QList<QByteArray> {"GET /a HTTP/1.1\r\nHost: x\r\n\r\nGET /b HTTP/1.1\r\nHost: x\r\n\r\n"}
            << QList<QByteArray> {"GET /a", "GET /b"};
        QTest::newRow("a delayed answer holds the next")
            << QList<QByteArray> {"GET /slow HTTP/1.1\r\n\r\nGET /fast HTTP/1.1\r\n\r\n"}
            << QList<QByteArray> {"GET /slow", "GET /fast"};
        QTest::newRow("a trickled answer holds the next")
            << QList<QByteArray> {"GET /trickle HTTP/1.1\r\n\r\nGET /fast HTTP/1.1\r\n\r\n"}
            << QList<QByteArray> {"GET /trickle", "GET /fast"};
        QTest::newRow("head split across writes") << QList<QByteArray> {"GET /spl", "it HTTP/1.1\r\nHo",
            "st: x\r\n", "\r\n"} << QList<QByteArray> {"GET /split"};
        QTest::newRow("request body is skipped") << QList<QByteArray> {
            "POST /a HTTP/1.1\r\nContent-Length: 10\r\n\r\nGET /x",
            "1234GET /b HTTP/1.1\r\n\r\n"} << QList<QByteArray> {"POST /a", "GET /b"};
    }

    void answersInOrderOnOneConnection()
    {
        QFETCH(QList<QByteArray>, writes);
        QFETCH(QList<QByteArray>, bodies);
        for (const QByteArray& part : writes) {
            m_socket->write(part);
            QTest::qWait(20);
        }
        const QList<Answer> answers = readAnswers(*m_socket, static_cast<int>(bodies.size()));
        QCOMPARE(answers.size(), bodies.size());
        for (qsizetype index = 0; index < answers.size(); ++index) {
            QCOMPARE(answers[index].status, 200);
            QCOMPARE(answers[index].body, bodies[index]);
            QVERIFY(answers[index].head.contains("Connection: keep-alive"));
        }
        QCOMPARE(m_socket->state(), QAbstractSocket::ConnectedState);
    }

    void closesWhenAskedOrBroken_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");

        QTest::newRow("connection close") << "GET /a HTTP/1.1\r\nConnection: close\r\n\r\n"_ba << 200;
        QTest::newRow("HTTP/1.0") << "GET /a HTTP/1.0\r\n\r\n"_ba << 200;
        QTest::newRow("not HTTP") << "HELLO\r\n\r\n"_ba << 400;
        QTest::newRow("target not a path") << "GET a HTTP/1.1\r\n\r\n"_ba << 400;
        QTest::newRow("bad length") << "POST /a HTTP/1.1\r\nContent-Length: lots\r\n\r\n"_ba << 413;
        QTest::newRow("chunked body") << "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"_ba << 501;
        QTest::newRow("endless head") << "GET /a HTTP/1.1\r\nX: "_ba + QByteArray(20'000, 'x') << 431;
    }

    void closesWhenAskedOrBroken()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        m_socket->write(request + "GET /after HTTP/1.1\r\n\r\n");
        const QList<Answer> answers = readAnswers(*m_socket, 2);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0].status, status);
        QVERIFY(answers[0].head.contains("Connection: close"));
        QTRY_COMPARE(m_socket->state(), QAbstractSocket::UnconnectedState);
    }

    // The head comes at once, the body a byte at a time: the client holds the head long before the body.
    void trickledAnswerSendsItsHeadFirst()
    {
        m_socket->write("GET /trickle HTTP/1.1\r\nConnection: close\r\n\r\n");
        QByteArray received;
        const auto take = [&] { received += m_socket->readAll(); };
        QVERIFY(QTest::qWaitFor([&] {
            take();
            return received.contains("\r\n\r\n");
        }));
        const qsizetype headEnd = received.indexOf("\r\n\r\n") + 4;
        const QByteArray body = "GET /trickle";
        QVERIFY2(received.size() - headEnd < body.size(), received.constData());
        QVERIFY(QTest::qWaitFor([&] {
            take();
            return m_socket->state() == QAbstractSocket::UnconnectedState;
        }));
        take();
        QVERIFY(received.left(headEnd).contains("Content-Length: 12\r\n"));
        QCOMPARE(received.mid(headEnd), body);
    }

    void noContentHasNoBody()
    {
        m_socket->write("GET /none HTTP/1.1\r\n\r\nGET /b HTTP/1.1\r\n\r\n");
        const QList<Answer> answers = readAnswers(*m_socket, 2);
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers[0].status, 204);
        QVERIFY(!answers[0].head.toLower().contains("content-length"));
        QCOMPARE(answers[1].body, "GET /b"_ba);
    }

private:
    std::unique_ptr<HttpServer> m_server;
    std::unique_ptr<QTcpSocket> m_socket;
};

QTEST_GUILESS_MAIN(HttpServerTest)
#include "tst_HttpServer.moc"
