#include "UpdateTestServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

UpdateTestServer::UpdateTestServer(QObject* parent)
    : QObject(parent)
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("The test server could not listen on 127.0.0.1");
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto* request = new QByteArray;
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QObject::destroyed, [request] { delete request; });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
                request->append(socket->readAll());
                if (request->contains("\r\n\r\n") && !socket->property("served").toBool()) {
                    socket->setProperty("served", true);
                    serve(socket, *request);
                }
            });
        }
    });
}

QUrl UpdateTestServer::url(const QString& path) const
{
    return QUrl(u"http://127.0.0.1:%1%2"_s.arg(m_server.serverPort()).arg(path));
}

void UpdateTestServer::setRoute(const QString& path, const Route& route)
{
    m_routes.insert(path, route);
}

void UpdateTestServer::serve(QTcpSocket* socket, const QByteArray& request)
{
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = QString::fromLatin1(requestLine.value(1));
    m_requests[path] += 1;
    const auto found = m_routes.constFind(path);
    const Route route = found != m_routes.cend() ? *found : Route {.body = "not found"_ba, .status = 404};

    const int status = route.location.isEmpty() ? route.status : 302;
    const qint64 announced = route.announcedLength >= 0 ? route.announcedLength : route.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Other") + "\r\n";
    head += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    if (!route.location.isEmpty())
        head += "Location: " + route.location + "\r\n";
    head += "Connection: close\r\n\r\n";
    const QByteArray body = route.cutAfter >= 0 ? route.body.left(route.cutAfter) : route.body;
    QTimer::singleShot(route.delayMs, socket, [socket, head, body, trickleMs = route.trickleMs] {
        if (trickleMs <= 0) {
            socket->write(head + body);
            socket->disconnectFromHost();
            return;
        }
        socket->write(head);
        auto* trickle = new QTimer(socket);
        connect(trickle, &QTimer::timeout, socket, [socket, trickle, rest = body]() mutable {
            if (rest.isEmpty()) {
                trickle->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(rest.first(1));
            rest.remove(0, 1);
        });
        trickle->start(trickleMs);
    });
}
