#include "DesignSystem/FlagImageLoader.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int memoryCacheBytes = 8 * 1024 * 1024;
constexpr qint64 diskCacheBytes = 16 * 1024 * 1024;
constexpr int maxRedirects = 5;

qint64 imageCost(const QImage& image)
{
    return qMax<qint64>(1, image.sizeInBytes());
}

} // namespace

FlagImageLoader& FlagImageLoader::shared()
{
    static FlagImageLoader* loader = [] {
        auto* network = new QNetworkAccessManager;
        auto* cache = new QNetworkDiskCache(network);
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
            + u"/com.brantolle.vornhelm/flags"_s);
        cache->setMaximumCacheSize(diskCacheBytes);
        network->setCache(cache);
        auto* shared = new FlagImageLoader(network, Limits {});
        network->setParent(shared);
        return shared;
    }();
    return *loader;
}

FlagImageLoader::FlagImageLoader(QNetworkAccessManager* network, Limits limits, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_limits(limits)
    , m_images(memoryCacheBytes)
{
}

bool FlagImageLoader::isFetchable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.isRelative() && (scheme == u"http"_s || scheme == u"https"_s)
        && !url.host().isEmpty();
}

void FlagImageLoader::load(const QUrl& url, QObject* receiver, Completion done)
{
    if (!isFetchable(url)) {
        done(QImage());
        return;
    }
    if (const QImage* image = m_images.object(url)) {
        done(*image);
        return;
    }
    auto& waiters = m_waiting[url];
    waiters.append({receiver, std::move(done)});
    if (waiters.size() == 1)
        fetch(url);
}

void FlagImageLoader::fetch(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    request.setTransferTimeout(int(m_limits.timeout.count()));
    request.setRawHeader("Accept"_ba, "image/png, image/*"_ba);
    QNetworkReply* reply = m_network->get(request);

    // A redirect must not lead anywhere a first address could not.
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (isFetchable(target))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });

    // The whole load has one deadline, however slowly the bytes trickle in.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(m_limits.timeout);

    auto body = std::make_shared<QByteArray>();
    const qint64 maxBody = m_limits.maxBodyBytes;
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBody] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBody)
            reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, body, maxBody] {
        if (body->size() + reply->bytesAvailable() > maxBody) {
            reply->abort();
            return;
        }
        body->append(reply->readAll());
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, url] {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError
            && body->size() + reply->bytesAvailable() <= m_limits.maxBodyBytes)
            body->append(reply->readAll());
        finish(url, reply->error() == QNetworkReply::NoError ? decode(reply, *body) : QImage());
    });
}

QImage FlagImageLoader::decode(QNetworkReply* reply, const QByteArray& body) const
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status >= 300 || body.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(body);
    QImageReader reader(&buffer);
    // The size is read from the header before any pixel is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > m_limits.maxImageSize.width()
        || size.height() > m_limits.maxImageSize.height())
        return {};
    return reader.read();
}

void FlagImageLoader::finish(const QUrl& url, const QImage& image)
{
    if (!image.isNull())
        m_images.insert(url, new QImage(image), imageCost(image));
    const QList<Waiter> waiters = m_waiting.take(url);
    for (const Waiter& waiter : waiters) {
        if (waiter.receiver)
            waiter.done(image);
    }
}
