#pragma once

#include "sample-service/HttpServer.h"
#include "sample-service/ServiceOptions.h"
#include "sample-service/ServiceRouter.h"

#include <QObject>

#include <cstdio>

// The running service: the router behind the HTTP front, announcing itself and each request on `out`.
class SampleServer : public QObject {
public:
    SampleServer(
        const ServiceOptions& options, const TournamentData& data, std::FILE* out, QObject* parent = nullptr);

    // Listens on 127.0.0.1 and prints "Listening on http://127.0.0.1:PORT"; false with the reason in *error.
    bool start(QString* error);

private:
    void printLine(const QString& line);

    ServiceOptions m_options;
    ServiceRouter m_router;
    HttpServer m_http;
    std::FILE* m_out;
};
