#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

// A loopback server that answers every request with one canned response and closes the connection, or
// never answers, when the response is empty.
class CannedServer : public QObject {
public:
    explicit CannedServer(QByteArray response);

    QUrl url(const QString& path = QStringLiteral("/")) const;

private:
    QTcpServer m_server;
    QByteArray m_response;
};
