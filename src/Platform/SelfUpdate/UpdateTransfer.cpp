#include "Platform/SelfUpdate/UpdateTransfer.h"

#include "Platform/SelfUpdate/UpdateAddress.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int idleTimeoutMs = 30'000;
constexpr int maximumRedirects = 5;

} // namespace

UpdateTransfer::UpdateTransfer(
    QNetworkAccessManager& network, const QUrl& url, QIODevice& sink, Limit limit, QObject* parent)
    : QObject(parent)
    , m_sink(sink)
    , m_limit(limit)
{
    QNetworkRequest request(url);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setTransferTimeout(idleTimeoutMs);
    // The bytes must arrive as they were signed, so no transfer compression.
    request.setRawHeader("Accept-Encoding"_ba, "identity"_ba);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = network.get(request);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl& target) {
        if (UpdateAddress::isAllowed(target))
            emit m_reply->redirectAllowed();
        else
            fail(u"The update server sent the updater to an address that is not secure."_s);
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateTransfer::onFinished);
}

UpdateTransfer::~UpdateTransfer()
{
    abort();
}

void UpdateTransfer::abort()
{
    if (!m_reply)
        return;
    const bool running = !m_replyFinished;
    QNetworkReply* reply = release();
    // A finished reply is only let go: aborting it would report a second error.
    if (running)
        reply->abort();
}

QNetworkReply* UpdateTransfer::release()
{
    QNetworkReply* reply = std::exchange(m_reply, nullptr);
    reply->disconnect(this);
    return reply;
}

std::optional<QString> UpdateTransfer::headerProblem() const
{
    bool known = false;
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && (m_limit.exact ? announced != m_limit.bytes : announced > m_limit.bytes))
        return sizeProblem(announced);
    return std::nullopt;
}

QString UpdateTransfer::sizeProblem(qint64 bytes) const
{
    if (m_limit.exact)
        return u"The download has %1 bytes, not the %2 that the update feed says."_s.arg(bytes).arg(
            m_limit.bytes);
    return u"The update server sent more than the updater accepts."_s;
}

void UpdateTransfer::onReadyRead()
{
    // A failed reply, an error status among them, is judged once it has finished; aborting it earlier
    // would make the reply report a second error.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (m_reply->error() != QNetworkReply::NoError || (status.isValid() && status.toInt() != 200))
        return;
    if (!m_headersChecked) {
        m_headersChecked = true;
        if (const auto problem = headerProblem()) {
            fail(*problem);
            return;
        }
    }
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    if (m_received + chunk.size() > m_limit.bytes) {
        fail(sizeProblem(m_received + chunk.size()));
        return;
    }
    if (m_sink.write(chunk) != chunk.size()) {
        fail(u"The download could not be stored: %1"_s.arg(m_sink.errorString()));
        return;
    }
    m_received += chunk.size();
    emit received(chunk.size());
}

void UpdateTransfer::onFinished()
{
    if (!m_reply)
        return;
    m_replyFinished = true;
    // Takes the last bytes (and checks the headers of an empty body); stops here if that failed.
    onReadyRead();
    if (!m_reply)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = m_reply->error();
    const QString errorText = m_reply->errorString();
    release();
    if (status.isValid() && status.toInt() != 200)
        emit finished(UpdateError {u"The update server answered with status %1."_s.arg(status.toInt())});
    else if (error != QNetworkReply::NoError)
        emit finished(UpdateError {u"The transfer from the update server failed: %1"_s.arg(errorText)});
    else if (m_limit.exact && m_received != m_limit.bytes)
        emit finished(UpdateError {sizeProblem(m_received)});
    else
        emit finished(std::nullopt);
}

void UpdateTransfer::fail(const QString& description)
{
    abort();
    emit finished(UpdateError {description});
}
