#pragma once

#include <QByteArray>

// One request as the HTTP front read it: the method and the request target ("/get/games?x=1").
struct HttpRequest {
    QByteArray method;
    QByteArray target;
};

// One answer; the front waits delayMs before sending it.
struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    int delayMs = 0;

    static HttpResponse json(const QByteArray& body) { return {200, "application/json", body, 0}; }
    static HttpResponse text(int status, const QByteArray& body)
    {
        return {status, "text/plain; charset=utf-8", body, 0};
    }

    // The status line, headers and body; 204 and 304 carry no body, as HTTP requires.
    QByteArray serialized(bool keepAlive) const;
};
