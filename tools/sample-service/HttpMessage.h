#pragma once

#include <QByteArray>

// One request as the HTTP front read it: the method and the request target ("/get/games?x=1").
struct HttpRequest {
    QByteArray method;
    QByteArray target;
};

// One answer; the front waits delayMs before sending it, then with trickleMs sends the head at once and
// the body one byte every trickleMs.
struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    int delayMs = 0;
    int trickleMs = 0;

    static HttpResponse json(const QByteArray& body) { return {200, "application/json", body, 0}; }
    static HttpResponse text(int status, const QByteArray& body)
    {
        return {status, "text/plain; charset=utf-8", body, 0};
    }

    // The status line and headers.
    QByteArray head(bool keepAlive) const;
    // The body as sent: 204 and 304 carry none, as HTTP requires.
    QByteArray sentBody() const;
    // head() and sentBody().
    QByteArray serialized(bool keepAlive) const;
};
