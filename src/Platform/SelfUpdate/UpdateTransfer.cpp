/*
 * Downloads one address into a device and turns each way the transfer can end into nothing or an
 * error text. The constructor hands the request, the byte limit and the address check to a
 * LimitedReply. finished() awaits that, then judges its ending, the HTTP status, the network error
 * and the exact size, in that order. The sink is held by reference and must outlive the transfer.
 */
#include "Platform/SelfUpdate/UpdateTransfer.h"

#include "Platform/SelfUpdate/UpdateAddress.h"

#include <QIODevice>
#include <QNetworkRequest>

using namespace Qt::Literals::StringLiterals;

namespace {

QNetworkRequest transferRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    // The bytes must arrive as they were signed, so no transfer compression.
    request.setRawHeader("Accept-Encoding"_ba, "identity"_ba);
    // Bypasses any cache of the network manager, which could otherwise answer with an outdated
    // copy.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return request;
}

} // namespace

UpdateTransfer::UpdateTransfer(QNetworkAccessManager& network, const QUrl& url, QIODevice& sink, Limit limit,
    NetworkLimits time, std::function<void(qint64 bytes)> received)
    : m_sink(sink)
    , m_limit(limit)
    , m_reply(network, transferRequest(url), time, body(sink, limit, std::move(received)),
          &UpdateAddress::isAllowed)
{
}

// Runs while m_reply is being constructed, so it is static and takes what it needs as parameters.
LimitedReply::Body UpdateTransfer::body(QIODevice& sink, Limit limit, std::function<void(qint64)> received)
{
    return {.sink = &sink, .maximumBytes = limit.bytes, .received = std::move(received)};
}

QCoro::Task<std::optional<UpdateError>> UpdateTransfer::finished()
{
    switch (co_await m_reply.finished()) {
    case LimitedReply::Ending::redirectRefused:
        co_return UpdateError {u"The update server sent the updater to an address that is not secure."_s};
    case LimitedReply::Ending::tooLarge:
        co_return UpdateError {sizeProblem(m_reply.bodyBytes())};
    case LimitedReply::Ending::notStored:
        co_return UpdateError {u"The download could not be stored: %1"_s.arg(m_sink.errorString())};
    case LimitedReply::Ending::timedOut:
        co_return UpdateError {u"The update server did not answer in time."_s};
    case LimitedReply::Ending::aborted:
        co_return UpdateError {u"The transfer from the update server was stopped."_s};
    case LimitedReply::Ending::finished:
        break;
    }
    // Asked before the network error, because Qt also reports a status such as 404 as an error and
    // the number says more. Without a status the next test decides.
    const std::optional<int> status = m_reply.statusCode();
    if (status && *status != 200)
        co_return UpdateError {u"The update server answered with status %1."_s.arg(*status)};
    if (m_reply.reply().error() != QNetworkReply::NoError)
        co_return UpdateError {
            u"The transfer from the update server failed: %1"_s.arg(m_reply.reply().errorString())};
    // Catches a short body: with exactly 1000 bytes expected, one that ends after 990 fails here.
    if (m_limit.exact && m_reply.bodyBytes() != m_limit.bytes)
        co_return UpdateError {sizeProblem(m_reply.bodyBytes())};
    co_return std::nullopt;
}

QString UpdateTransfer::sizeProblem(qint64 bytes) const
{
    if (m_limit.exact)
        return u"The download has %1 bytes, not the %2 that the update feed says."_s.arg(bytes).arg(
            m_limit.bytes);
    return u"The update server sent more than the updater accepts."_s;
}
