#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A tournament service on a loopback port that answers each path with the body a test gives it, and
// 404 for any other; enough to make a model's next load bring changed games. It can also hold its
// answers, so that a load stays running until the test drops the held requests.
class LoopbackService : public QObject {
    Q_OBJECT

public:
    LoopbackService();

    QString url() const;
    void setBody(const QString& path, const QByteArray& body) { m_bodies.insert(path, body); }

    void holdRequests() { m_holding = true; }
    // Cuts the held connections: the requests fail.
    void dropHeldRequests();

private:
    void answer(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QString, QByteArray> m_bodies;
    bool m_holding = false;
    QList<QPointer<QTcpSocket>> m_held;
};
