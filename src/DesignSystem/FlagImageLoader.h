#pragma once

#include <QCache>
#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QUrl>

#include <chrono>
#include <functional>

class LimitedReply;
class QNetworkAccessManager;

// Loads flag images for the views: one network access manager with a disk cache, recent images kept
// decoded in memory, one request per address however many views ask. Only absolute http and https
// addresses with a host are fetched; a load that takes too long, is too large, or does not decode into
// an image of a sane size fails. Main thread only.
class FlagImageLoader : public QObject {
    Q_OBJECT

public:
    struct Limits {
        std::chrono::milliseconds timeout {15000};
        qint64 maxBodyBytes = 1024 * 1024;
        QSize maxImageSize {2048, 2048};
    };

    // The program's loader, caching under the user's cache folder.
    static FlagImageLoader& shared();

    FlagImageLoader(QNetworkAccessManager* network, Limits limits, QObject* parent = nullptr);
    ~FlagImageLoader() override;

    static bool isFetchable(const QUrl& url);

    using Completion = std::function<void(const QImage& image)>;
    // Calls `done` once with the image, or a null image on failure, unless `receiver` is gone by then.
    // An image already in memory is handed over at once, before load() returns.
    void load(const QUrl& url, QObject* receiver, Completion done);

private:
    struct Waiter {
        QPointer<QObject> receiver;
        Completion done;
    };
    // The views waiting for one address, and its request while it runs.
    struct Load {
        QList<Waiter> waiters;
        LimitedReply* reply = nullptr;
    };

    QCoro::Task<> fetch(QUrl url);
    void finish(const QUrl& url, const QImage& image);
    QImage decode(std::optional<int> status, const QByteArray& body) const;

    QNetworkAccessManager* m_network;
    Limits m_limits;
    QHash<QUrl, Load> m_loads;
    QCache<QUrl, QImage> m_images;
};
