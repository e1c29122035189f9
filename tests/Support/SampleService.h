#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <optional>

// Runs the sample tournament service (BRANTOLLE_SAMPLE_SERVICE) on a free loopback port for one test and
// drives its control endpoints synchronously.
class SampleService {
public:
    explicit SampleService(const QStringList& arguments = {}); // extra command-line options
    ~SampleService(); // stops the process

    SampleService(const SampleService&) = delete;
    SampleService& operator=(const SampleService&) = delete;

    bool start(); // launches with --port 0, waits up to 10 s for the Listening line
    QString baseUrl() const; // "http://127.0.0.1:PORT" (no trailing slash)
    bool setFault(const QString& path, const QString& spec);
    bool setFrozenClock(const QDateTime& instant);
    QStringList requestedPaths(); // paths from /control/requests, in order
    bool clearRequests();

private:
    // The body of a successful control call, or nothing (with a warning) on any failure or timeout.
    std::optional<QByteArray> control(
        const QByteArray& method, const QString& path, const QUrlQuery& query = {});

    QStringList m_arguments;
    QProcess m_process;
    QNetworkAccessManager m_network;
    QString m_baseUrl;
};
