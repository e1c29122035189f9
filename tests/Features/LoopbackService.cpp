#include "LoopbackService.h"

using namespace Qt::Literals::StringLiterals;

LoopbackService::LoopbackService()
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackService::url() const
{
    return u"http://127.0.0.1:%1"_s.arg(m_server.serverPort());
}

void LoopbackService::dropHeldRequests()
{
    m_holding = false;
    for (const QPointer<QTcpSocket>& socket : std::exchange(m_held, {})) {
        if (socket)
            socket->abort();
    }
}

void LoopbackService::answer(QTcpSocket* socket)
{
    if (m_holding) {
        m_held.append(socket);
        return;
    }
    // One request per connection; its first line names the path.
    const QByteArray request = socket->readAll();
    const QList<QByteArray> requestLine = request.left(request.indexOf('\r')).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
    const auto found = m_bodies.constFind(path);
    const QByteArray status = found == m_bodies.cend() ? "404 Not Found"_ba : "200 OK"_ba;
    const QByteArray body = found == m_bodies.cend() ? QByteArray() : *found;
    socket->write("HTTP/1.1 " + status
        + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
}
