#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>
#include <QUrl>

// A small HTTP/1.1 server on 127.0.0.1 that serves fixed bodies, with the faults the updater must survive.
class UpdateTestServer : public QObject {
    Q_OBJECT

public:
    struct Route {
        QByteArray body {};
        int status = 200;
        QByteArray location {}; // sent as Location (a redirect with status 302)
        qint64 announcedLength = -1; // the Content-Length sent, when not the body's size
        qint64 cutAfter = -1; // closes the connection after this many body bytes
        int delayMs = 0; // waits this long before answering
        int trickleMs = 0; // then sends the body one byte every this many milliseconds
    };

    explicit UpdateTestServer(QObject* parent = nullptr);

    QUrl url(const QString& path) const;
    void setRoute(const QString& path, const Route& route);
    int requestCount(const QString& path) const { return m_requests.value(path); }

private:
    void serve(class QTcpSocket* socket, const QByteArray& request);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QString, int> m_requests;
};
