#pragma once

#include "Core/Networking/NetworkLimits.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkRequest;

// One GET, awaited with co_await, under the guards every download of the program shares: the pair of
// time limits (no byte for `idle`, or the whole request past its `deadline`, however slowly its bytes
// trickle in, ends it as timed out); the body of an answer with a status of 200-299 goes chunk by chunk
// into a sink and may not pass a cap (announced or received); with a redirect rule a redirect goes only
// where the rule allows. Bodies of other statuses are not kept: the caller judges them by the reply's
// status once it has finished.
//
// Whatever ends the request resumes the awaiting coroutine once. Ending it from here (abort(), a limit)
// resumes that coroutine at once, inside the call that ended it, so nothing here touches the object
// after ending the reply. The reply belongs to the access manager and is deleted later.
class LimitedReply {
public:
    enum class Ending {
        finished, // by itself: see the reply's error and status
        tooLarge, // the body was announced or grew above the cap
        notStored, // the sink took less than it was given
        redirectRefused, // the rule refused a redirect target
        timedOut, // either time limit passed
        aborted, // by abort()
    };

    struct Body {
        QIODevice* sink = nullptr;
        qint64 maximumBytes = 0;
        std::function<void(qint64 bytes)> received = {}; // after each chunk the sink took
    };

    // Where a redirect may lead; none leaves redirects to Qt's own policy.
    using RedirectRule = std::function<bool(const QUrl& target)>;

    LimitedReply(QNetworkAccessManager& network, QNetworkRequest request, NetworkLimits limits, Body body,
        RedirectRule allowsRedirect = {});
    ~LimitedReply(); // a request still running is aborted without resuming anybody
    LimitedReply(const LimitedReply&) = delete;
    LimitedReply& operator=(const LimitedReply&) = delete;

    // Resumes once the reply has finished, however that came about.
    QCoro::Task<Ending> finished();
    // Ends a running request; the awaiting coroutine resumes with Ending::aborted.
    void abort();

    // The reply's status, headers and error; valid for the life of this object.
    const QNetworkReply& reply() const { return *m_reply; }
    std::optional<int> statusCode() const;
    // The body bytes seen: those stored, or the announced or received size that passed the cap.
    qint64 bodyBytes() const { return m_bodyBytes; }

private:
    bool keepsBody() const;
    void onRedirected(const QUrl& target);
    void onReadyRead();
    void onFinished();
    // From inside the reply's own signals the abort waits until the signal has returned: a reply read
    // through the cache reports an abort made there twice.
    void end(Ending ending, Qt::ConnectionType abort = Qt::DirectConnection);

    QPointer<QNetworkReply> m_reply;
    Body m_body;
    RedirectRule m_allowsRedirect;
    QTimer m_deadline;
    QMetaObject::Connection m_redirected;
    QMetaObject::Connection m_readyRead;
    QMetaObject::Connection m_finished;
    std::optional<Ending> m_ending;
    bool m_headersChecked = false;
    qint64 m_bodyBytes = 0;
};
