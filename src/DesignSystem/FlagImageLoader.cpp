#include "DesignSystem/FlagImageLoader.h"

#include "Core/Networking/LimitedReply.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int memoryCacheBytes = 8 * 1024 * 1024;
constexpr qint64 diskCacheBytes = 16 * 1024 * 1024;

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

FlagImageLoader::~FlagImageLoader()
{
    // Loads still running resume inside abort() and find nothing left to finish.
    const QHash<QUrl, Load> loads = std::exchange(m_loads, {});
    for (const Load& load : loads) {
        if (load.reply)
            load.reply->abort();
    }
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
    Load& load = m_loads[url];
    load.waiters.append({receiver, std::move(done)});
    if (load.waiters.size() == 1)
        fetch(url);
}

QCoro::Task<> FlagImageLoader::fetch(QUrl url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setRawHeader("Accept"_ba, "image/png, image/*"_ba);
    QByteArray body;
    QBuffer sink(&body);
    sink.open(QIODevice::WriteOnly);
    // The whole load has one deadline, however slowly the bytes trickle in, and a redirect must not
    // lead anywhere a first address could not.
    LimitedReply reply(*m_network, request, {m_limits.timeout, m_limits.timeout},
        {.sink = &sink, .maximumBytes = m_limits.maxBodyBytes}, &FlagImageLoader::isFetchable);
    m_loads[url].reply = &reply;
    const LimitedReply::Ending ending = co_await reply.finished();
    const auto load = m_loads.find(url);
    if (load == m_loads.end() || load->reply != &reply)
        co_return;
    load->reply = nullptr;
    const bool complete
        = ending == LimitedReply::Ending::finished && reply.reply().error() == QNetworkReply::NoError;
    finish(url, complete ? decode(reply.statusCode(), body) : QImage());
}

QImage FlagImageLoader::decode(std::optional<int> status, const QByteArray& body) const
{
    if (!status || *status < 200 || *status >= 300 || body.isEmpty())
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
    const QList<Waiter> waiters = m_loads.take(url).waiters;
    for (const Waiter& waiter : waiters) {
        if (waiter.receiver)
            waiter.done(image);
    }
}
