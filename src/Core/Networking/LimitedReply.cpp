#include "Core/Networking/LimitedReply.h"

#include <QCoroNetworkReply>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {

constexpr int maximumRedirects = 5;

} // namespace

LimitedReply::LimitedReply(QNetworkAccessManager& network, QNetworkRequest request, NetworkLimits limits,
    Body body, RedirectRule allowsRedirect)
    : m_body(std::move(body))
    , m_allowsRedirect(std::move(allowsRedirect))
{
    request.setTransferTimeout(int(limits.idle.count()));
    if (m_allowsRedirect) {
        request.setAttribute(
            QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        request.setMaximumRedirectsAllowed(maximumRedirects);
    }
    m_reply = network.get(request);
    if (m_allowsRedirect) {
        m_redirected = QObject::connect(m_reply, &QNetworkReply::redirected, m_reply,
            [this](const QUrl& target) { onRedirected(target); });
    }
    m_readyRead = QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, [this] { onReadyRead(); });
    m_finished = QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [this] { onFinished(); });
    m_deadline.setSingleShot(true);
    QObject::connect(&m_deadline, &QTimer::timeout, &m_deadline, [this] { end(Ending::timedOut); });
    m_deadline.start(limits.deadline);
}

LimitedReply::~LimitedReply()
{
    m_deadline.stop();
    if (!m_reply)
        return;
    QObject::disconnect(m_redirected);
    QObject::disconnect(m_readyRead);
    QObject::disconnect(m_finished);
    if (!m_reply->isFinished())
        m_reply->abort();
    m_reply->deleteLater();
}

QCoro::Task<LimitedReply::Ending> LimitedReply::finished()
{
    if (m_reply && !m_reply->isFinished())
        co_await m_reply.data();
    co_return m_ending.value_or(Ending::finished);
}

void LimitedReply::abort()
{
    end(Ending::aborted);
}

std::optional<int> LimitedReply::statusCode() const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? std::optional(status.toInt()) : std::nullopt;
}

bool LimitedReply::keepsBody() const
{
    const std::optional<int> status = statusCode();
    return m_reply->error() == QNetworkReply::NoError && (!status || (*status >= 200 && *status <= 299));
}

void LimitedReply::onRedirected(const QUrl& target)
{
    if (m_allowsRedirect(target))
        emit m_reply->redirectAllowed();
    else
        end(Ending::redirectRefused, Qt::QueuedConnection);
}

void LimitedReply::onReadyRead()
{
    // A failed reply, an error status among them, is judged once it has finished.
    if (m_ending || !keepsBody())
        return;
    if (!m_headersChecked) {
        m_headersChecked = true;
        bool known = false;
        const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > m_body.maximumBytes) {
            m_bodyBytes = announced;
            end(Ending::tooLarge, Qt::QueuedConnection);
            return;
        }
    }
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    if (m_bodyBytes + chunk.size() > m_body.maximumBytes) {
        m_bodyBytes += chunk.size();
        end(Ending::tooLarge, Qt::QueuedConnection);
        return;
    }
    if (m_body.sink->write(chunk) != chunk.size()) {
        end(Ending::notStored, Qt::QueuedConnection);
        return;
    }
    m_bodyBytes += chunk.size();
    if (m_body.received)
        m_body.received(chunk.size());
}

void LimitedReply::onFinished()
{
    m_deadline.stop();
    // Ended here already: the abort that did it brought this signal.
    if (m_ending)
        return;
    // Nothing here aborted it, so Qt did: the idle limit passed (Qt reports it as a cancel).
    if (m_reply->error() == QNetworkReply::OperationCanceledError) {
        m_ending = Ending::timedOut;
        return;
    }
    // Takes the last bytes, and checks the headers of an empty body.
    onReadyRead();
}

void LimitedReply::end(Ending ending, Qt::ConnectionType abort)
{
    if (m_ending)
        return;
    m_ending = ending;
    m_deadline.stop();
    // A finished reply is only let go: aborting it would report a second error. Aborting resumes the
    // awaiting coroutine, which may delete this object, so nothing may follow.
    if (!m_reply->isFinished())
        QMetaObject::invokeMethod(m_reply.data(), &QNetworkReply::abort, abort);
}
