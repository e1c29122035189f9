#pragma once

#include "Platform/SelfUpdate/UpdateError.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

// One GET of the updater into a device, with its rules: only allowed addresses (redirects included),
// status 200, no more than `limit` bytes, and with `exact` set exactly `limit` bytes. The manager must
// delete its replies itself (QNetworkAccessManager::setAutoDeleteReplies).
class UpdateTransfer : public QObject {
    Q_OBJECT

public:
    struct Limit {
        qint64 bytes = 0;
        bool exact = false;
    };

    UpdateTransfer(QNetworkAccessManager& network, const QUrl& url, QIODevice& sink, Limit limit,
        QObject* parent = nullptr);
    ~UpdateTransfer() override;

    // Stops without a finished signal.
    void abort();

signals:
    void received(qint64 bytes);
    // Nothing on success. The transfer may be deleted in a slot of this signal only with deleteLater().
    void finished(const std::optional<UpdateError>& error);

private:
    QNetworkReply* release();
    std::optional<QString> headerProblem() const;
    QString sizeProblem(qint64 bytes) const;
    void onReadyRead();
    void onFinished();
    void fail(const QString& description);

    QPointer<QNetworkReply> m_reply;
    QIODevice& m_sink;
    Limit m_limit;
    qint64 m_received = 0;
    bool m_headersChecked = false;
    bool m_replyFinished = false;
};
