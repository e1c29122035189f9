#include "SampleService.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int startTimeoutMs = 10'000;
constexpr int controlTimeoutMs = 10'000;
constexpr int stopTimeoutMs = 5'000;

} // namespace

SampleService::SampleService(const QStringList& arguments)
    : m_arguments(arguments)
{
    // The service's own complaints belong in the test's output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_network.setProxy(QNetworkProxy::NoProxy);
}

SampleService::~SampleService()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(stopTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(stopTimeoutMs);
    }
}

bool SampleService::start()
{
    const QString program = qEnvironmentVariable("BRANTOLLE_SAMPLE_SERVICE");
    if (program.isEmpty()) {
        qWarning("SampleService: BRANTOLLE_SAMPLE_SERVICE is not set");
        return false;
    }
    m_process.start(program, QStringList {u"--port"_s, u"0"_s} + m_arguments);
    if (!m_process.waitForStarted(startTimeoutMs)) {
        qWarning("SampleService: cannot start %s: %s", qUtf8Printable(program),
            qUtf8Printable(m_process.errorString()));
        return false;
    }

    QElapsedTimer waited;
    waited.start();
    while (!m_process.canReadLine()) {
        const qint64 left = startTimeoutMs - waited.elapsed();
        if (left <= 0 || m_process.state() != QProcess::Running
            || !m_process.waitForReadyRead(static_cast<int>(left))) {
            if (m_process.canReadLine())
                break;
            qWarning("SampleService: no Listening line from the service");
            return false;
        }
    }
    const QByteArray line = m_process.readLine().trimmed();
    const QByteArray prefix = "Listening on "_ba;
    if (!line.startsWith(prefix)) {
        qWarning("SampleService: unexpected first line: %s", line.constData());
        return false;
    }
    m_baseUrl = QString::fromUtf8(line.mid(prefix.size()));
    // The service logs every request on stdout; reading it keeps the pipe from filling up.
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_network,
        [this] { m_process.readAllStandardOutput(); });
    return true;
}

QString SampleService::baseUrl() const
{
    return m_baseUrl;
}

bool SampleService::setFault(const QString& path, const QString& spec)
{
    QUrlQuery query;
    query.addQueryItem(u"path"_s, QString::fromUtf8(QUrl::toPercentEncoding(path)));
    query.addQueryItem(u"spec"_s, QString::fromUtf8(QUrl::toPercentEncoding(spec)));
    return control("POST"_ba, u"/control/fault"_s, query).has_value();
}

bool SampleService::setFrozenClock(const QDateTime& instant)
{
    QUrlQuery query;
    const QString text = instant.toUTC().toString(Qt::ISODateWithMs);
    query.addQueryItem(u"frozen"_s, QString::fromUtf8(QUrl::toPercentEncoding(text)));
    return control("POST"_ba, u"/control/clock"_s, query).has_value();
}

QStringList SampleService::requestedPaths()
{
    const auto body = control("GET"_ba, u"/control/requests"_s);
    QStringList paths;
    if (!body)
        return paths;
    for (const QJsonValue& entry : QJsonDocument::fromJson(*body).array())
        paths.append(entry.toObject().value("path"_L1).toString());
    return paths;
}

bool SampleService::clearRequests()
{
    return control("POST"_ba, u"/control/requests/clear"_s).has_value();
}

std::optional<QByteArray> SampleService::control(
    const QByteArray& method, const QString& path, const QUrlQuery& query)
{
    if (m_baseUrl.isEmpty()) {
        qWarning("SampleService: control call before start()");
        return std::nullopt;
    }
    QUrl url(m_baseUrl + path);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setTransferTimeout(controlTimeoutMs);
    if (method == "POST")
        request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain"_ba);
    std::unique_ptr<QNetworkReply> reply(
        method == "POST" ? m_network.post(request, QByteArray()) : m_network.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(controlTimeoutMs + 1000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!reply->isFinished() || reply->error() != QNetworkReply::NoError || status != 200) {
        qWarning("SampleService: %s %s failed: %s", method.constData(), qUtf8Printable(url.toString()),
            qUtf8Printable(reply->errorString()));
        return std::nullopt;
    }
    return reply->readAll();
}
