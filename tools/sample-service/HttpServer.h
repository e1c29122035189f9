#pragma once

#include "sample-service/HttpMessage.h"

#include <QObject>
#include <QTcpServer>

#include <functional>

// A small HTTP/1.1 front on 127.0.0.1: reads one request at a time per connection (keep-alive aware),
// asks the handler for the answer and sends it after the answer's delay.
class HttpServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit HttpServer(Handler handler, QObject* parent = nullptr);

    bool listen(quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void acceptConnections();

    Handler m_handler; // outlives the connections, which m_server owns
    QTcpServer m_server;
};
