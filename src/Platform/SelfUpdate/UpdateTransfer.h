#pragma once

#include "Core/Networking/LimitedReply.h"
#include "Platform/SelfUpdate/UpdateError.h"

#include <QCoroTask>
#include <QUrl>

#include <functional>
#include <optional>

class QIODevice;
class QNetworkAccessManager;

// One GET of the updater into a device, with its rules: only allowed addresses (redirects included),
// status 200, no more than `limit` bytes, and with `exact` set exactly `limit` bytes, within the time
// limits.
class UpdateTransfer {
public:
    struct Limit {
        qint64 bytes = 0;
        bool exact = false;
    };

    UpdateTransfer(QNetworkAccessManager& network, const QUrl& url, QIODevice& sink, Limit limit,
        NetworkLimits time, std::function<void(qint64 bytes)> received = {});

    // Nothing on success.
    QCoro::Task<std::optional<UpdateError>> finished();
    // Ends the transfer; the coroutine awaiting finished() resumes at once, inside this call.
    void abort() { m_reply.abort(); }

private:
    static LimitedReply::Body body(QIODevice& sink, Limit limit, std::function<void(qint64)> received);
    QString sizeProblem(qint64 bytes) const;

    QIODevice& m_sink;
    Limit m_limit;
    LimitedReply m_reply;
};
