#include "sample-service/HttpServer.h"

#include <QTcpSocket>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype maximumHeadBytes = 16 * 1024;
constexpr qsizetype maximumBodyBytes = 1024 * 1024;

// One client connection; answers in order, holding later requests while a delayed or trickled answer
// is on its way.
class HttpConnection : public QObject {
public:
    HttpConnection(QTcpSocket* socket, const HttpServer::Handler& handler)
        : QObject(socket)
        , m_socket(socket)
        , m_handler(handler)
    {
        connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(&m_trickle, &QTimer::timeout, this, &HttpConnection::trickleNextByte);
    }

private:
    struct Head {
        HttpRequest request;
        qsizetype length = 0; // request line, headers and body
        bool keepAlive = true;
    };

    void readRequests()
    {
        m_buffer += m_socket->readAll();
        while (!m_waiting && !m_closing) {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end > maximumHeadBytes || (end < 0 && m_buffer.size() > maximumHeadBytes)) {
                refuse(431, "Request head too large\n"_ba);
                return;
            }
            if (end < 0)
                return;
            const auto head = parseHead(end);
            if (!head)
                return;
            if (m_buffer.size() < head->length)
                return; // the body is still on its way
            m_buffer.remove(0, head->length);
            answer(m_handler(head->request), head->keepAlive);
        }
    }

    std::optional<Head> parseHead(qsizetype end)
    {
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.constFirst().trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")
            || !requestLine[1].startsWith('/')) {
            refuse(400, "Bad request line\n"_ba);
            return std::nullopt;
        }
        Head head {{requestLine[0], requestLine[1]}, end + 4, requestLine[2] != "HTTP/1.0"};
        for (qsizetype index = 1; index < lines.size(); ++index) {
            const QByteArray line = lines[index].trimmed();
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed().toLower();
            if (name == "content-length") {
                bool ok = false;
                const qsizetype length = value.toLongLong(&ok);
                if (!ok || length < 0 || length > maximumBodyBytes) {
                    refuse(413, "Request body too large\n"_ba);
                    return std::nullopt;
                }
                head.length += length;
            } else if (name == "transfer-encoding") {
                refuse(501, "Chunked requests are not supported\n"_ba);
                return std::nullopt;
            } else if (name == "connection") {
                head.keepAlive = value.contains("keep-alive") || (head.keepAlive && !value.contains("close"));
            }
        }
        return head;
    }

    void answer(const HttpResponse& response, bool keepAlive)
    {
        if (response.delayMs <= 0 && response.trickleMs <= 0) {
            send(response, keepAlive);
            return;
        }
        m_waiting = true;
        QTimer::singleShot(response.delayMs, this, [this, response, keepAlive] {
            if (response.trickleMs > 0) {
                startTrickle(response, keepAlive);
                return;
            }
            m_waiting = false;
            send(response, keepAlive);
            readRequests();
        });
    }

    void send(const HttpResponse& response, bool keepAlive)
    {
        m_socket->write(response.serialized(keepAlive));
        closeUnlessKeptAlive(keepAlive);
    }

    void startTrickle(const HttpResponse& response, bool keepAlive)
    {
        m_socket->write(response.head(keepAlive));
        m_trickled = response.sentBody();
        m_trickleKeepAlive = keepAlive;
        m_trickle.start(response.trickleMs);
        trickleNextByte();
    }

    void trickleNextByte()
    {
        if (!m_trickled.isEmpty()) {
            m_socket->write(m_trickled.first(1));
            m_trickled.remove(0, 1);
            return;
        }
        m_trickle.stop();
        m_waiting = false;
        closeUnlessKeptAlive(m_trickleKeepAlive);
        readRequests();
    }

    void closeUnlessKeptAlive(bool keepAlive)
    {
        if (keepAlive)
            return;
        m_closing = true;
        m_socket->disconnectFromHost();
    }

    void refuse(int status, const QByteArray& reason) { send(HttpResponse::text(status, reason), false); }

    QTcpSocket* m_socket;
    const HttpServer::Handler& m_handler;
    QByteArray m_buffer;
    bool m_waiting = false;
    bool m_closing = false;
    QTimer m_trickle;
    QByteArray m_trickled; // what a trickled answer has still to send
    bool m_trickleKeepAlive = true;
};

} // namespace

HttpServer::HttpServer(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::acceptConnections);
}

bool HttpServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void HttpServer::acceptConnections()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection())
        new HttpConnection(socket, m_handler);
}
