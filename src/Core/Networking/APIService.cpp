#include "Core/Networking/APIService.h"

#include "Core/Models/APIResponses.h"
#include "Core/Networking/LimitedReply.h"
#include "Core/Support/AtomicFile.h"
#include "Core/Support/RegularFile.h"
#include "Platform/Bundle.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString gamesPath = u"/get/games"_s;
const QString groupsPath = u"/get/groups"_s;
const QString teamsPath = u"/get/teams"_s;
const QString stadiumsPath = u"/get/stadiums"_s;

QString trimmedSpacesAndTabs(const QString& text)
{
    const auto isBlank = [](QChar character) { return character == u' ' || character == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

APIService& APIService::shared()
{
    static APIService* const service = new APIService(configuredBaseURL(Bundle::main()),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    return *service;
}

QString APIService::configuredBaseURL(const Bundle& bundle)
{
    return bundle.string(baseURLInfoKey.toString()).value_or(defaultBaseURL.toString());
}

APIService::APIService(QString baseURL, QString cachesFolder, NetworkLimits limits, qint64 bodyLimit)
    : m_baseURL(std::move(baseURL))
    , m_cachesFolder(std::move(cachesFolder))
    , m_limits(limits)
    , m_bodyLimit(bodyLimit)
    , m_session(std::make_unique<QNetworkAccessManager>())
{
}

APIService::~APIService() = default;

Result<QNetworkRequest, AppError> APIService::makeRequest(const QString& path) const
{
    const QUrl url(m_baseURL + path, QUrl::StrictMode);
    if (!url.isValid())
        return AppError::invalidURL();
    QNetworkRequest request(url);
    request.setRawHeader("Accept"_ba, "application/json"_ba);
    request.setTransferTimeout(static_cast<int>(m_limits.idle.count()));
    // The session has no cache, so every request goes to the network; AlwaysNetwork would add
    // no-cache headers to the request.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

template <typename Response> QCoro::Task<APIResult<Response>> APIService::decode(QString path)
{
    Result<QNetworkRequest, AppError> request = makeRequest(path);
    if (!request)
        co_return APIError(request.error());

    QByteArray body;
    QBuffer sink(&body);
    sink.open(QIODevice::WriteOnly);
    LimitedReply reply(*m_session, request.value(), m_limits, {.sink = &sink, .maximumBytes = m_bodyLimit});
    const LimitedReply::Ending ending = co_await reply.finished();
    if (ending == LimitedReply::Ending::timedOut)
        co_return APIError(
            TransportError {QNetworkReply::TimeoutError, u"The service did not answer in time."_s});
    // Read no further than the cap: it fails like a body that does not read, so the cache keeps the last
    // good one.
    if (ending == LimitedReply::Ending::tooLarge)
        co_return APIError(DecodingError {u"The answer has more than %1 bytes."_s.arg(m_bodyLimit)});

    const std::optional<int> statusCode = reply.statusCode();
    // A bad status is the service's answer, whatever the reply reports about the transfer.
    const bool badStatus = statusCode && AppError::forStatusCode(*statusCode);
    if (!badStatus && reply.reply().error() != QNetworkReply::NoError)
        co_return APIError(TransportError {reply.reply().error(), reply.reply().errorString()});

    co_return co_await QtConcurrent::run(
        &APIService::finishResponse<Response>, statusCode, body, cacheURL(path));
}

template <typename Response>
APIResult<Response> APIService::finishResponse(
    std::optional<int> statusCode, const QByteArray& body, const std::optional<QString>& cacheFile)
{
    if (statusCode) {
        if (std::optional<AppError> error = AppError::forStatusCode(*statusCode))
            return APIError(*error);
    }
    Decoded<Response> response = decodeBody<Response>(body);
    if (!response)
        return APIError(std::move(response).error());
    // An empty list never replaces the last good body: the model keeps what it knows on an empty
    // answer, and the next offline start must find it too.
    // A failed write leaves the old file and is only logged: the fetch itself succeeded.
    if (cacheFile && !response.value().isEmpty()) {
        if (const std::optional<QString> problem = AtomicFile::write(*cacheFile, body))
            qWarning().noquote() << u"Could not save %1: %2"_s.arg(*cacheFile, *problem);
    }
    return std::move(response).value();
}

template QCoro::Task<APIResult<APIGamesResponse>> APIService::decode<APIGamesResponse>(QString);
template QCoro::Task<APIResult<APIGroupsResponse>> APIService::decode<APIGroupsResponse>(QString);
template QCoro::Task<APIResult<APITeamsResponse>> APIService::decode<APITeamsResponse>(QString);
template QCoro::Task<APIResult<APIStadiumsResponse>> APIService::decode<APIStadiumsResponse>(QString);
template APIResult<APIGamesResponse> APIService::finishResponse<APIGamesResponse>(
    std::optional<int>, const QByteArray&, const std::optional<QString>&);
template APIResult<APIGroupsResponse> APIService::finishResponse<APIGroupsResponse>(
    std::optional<int>, const QByteArray&, const std::optional<QString>&);
template APIResult<APITeamsResponse> APIService::finishResponse<APITeamsResponse>(
    std::optional<int>, const QByteArray&, const std::optional<QString>&);
template APIResult<APIStadiumsResponse> APIService::finishResponse<APIStadiumsResponse>(
    std::optional<int>, const QByteArray&, const std::optional<QString>&);

template <typename Response, typename Record>
QCoro::Task<APIResult<QList<Record>>> APIService::fetchList(QString path, QList<Record> Response::*list)
{
    APIResult<Response> response = co_await decode<Response>(std::move(path));
    co_return std::move(response).transform([list](Response body) { return std::move(body.*list); });
}

QCoro::Task<APIResult<QList<APIGame>>> APIService::fetchGames()
{
    return fetchList(gamesPath, &APIGamesResponse::games);
}

QCoro::Task<APIResult<QList<APIGroup>>> APIService::fetchGroups()
{
    return fetchList(groupsPath, &APIGroupsResponse::groups);
}

QCoro::Task<APIResult<QList<APITeam>>> APIService::fetchTeams()
{
    return fetchList(teamsPath, &APITeamsResponse::teams);
}

QCoro::Task<APIResult<QList<APIStadium>>> APIService::fetchStadiums()
{
    return fetchList(stadiumsPath, &APIStadiumsResponse::stadiums);
}

template <typename Response> Response APIService::readCache(QStringView path) const
{
    const std::optional<QString> file = cacheURL(path);
    if (!file)
        return {};
    const Result<QByteArray, RegularFile::Problem> bytes = RegularFile::read(*file, m_bodyLimit);
    if (!bytes)
        return {};
    Decoded<Response> response = decodeBody<Response>(bytes.value());
    return response ? std::move(response).value() : Response {};
}

QList<APIGame> APIService::cachedGames() const
{
    return readCache<APIGamesResponse>(gamesPath).games;
}

QList<APIGroup> APIService::cachedGroups() const
{
    return readCache<APIGroupsResponse>(groupsPath).groups;
}

QList<APITeam> APIService::cachedTeams() const
{
    return readCache<APITeamsResponse>(teamsPath).teams;
}

QList<APIStadium> APIService::cachedStadiums() const
{
    return readCache<APIStadiumsResponse>(stadiumsPath).stadiums;
}

const std::optional<QString>& APIService::cacheDirectory() const
{
    std::call_once(m_cacheDirectoryResolved, [this] {
        if (m_cachesFolder.isEmpty())
            return;
        const QString folder = QDir(m_cachesFolder).filePath(u"com.brantolle.vornhelm/api"_s);
        // A folder that cannot be made is used all the same: its writes and reads then fail quietly.
        QDir().mkpath(folder);
        m_cacheDirectory = folder;
    });
    return m_cacheDirectory;
}

std::optional<QString> APIService::cacheURL(QStringView path) const
{
    const std::optional<QString>& folder = cacheDirectory();
    if (!folder)
        return std::nullopt;
    const QString name = path.toString().split(u'/', Qt::SkipEmptyParts).join(u'_') + u".json";
    return QDir(*folder).filePath(name);
}

std::optional<QDateTime> APIService::cacheTimestamp() const
{
    std::optional<QDateTime> newest;
    for (const QString& path : {gamesPath, groupsPath, teamsPath, stadiumsPath}) {
        const std::optional<QString> file = cacheURL(path);
        if (!file)
            continue;
        const QFileInfo info(*file);
        const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
        if (modified.isValid() && (!newest || modified > *newest))
            newest = modified;
    }
    return newest;
}

MatchStatus APIService::status(const APIGame& game)
{
    if (game.finished.toUpper() == u"TRUE")
        return MatchStatus::finished;
    const QString elapsed = trimmedSpacesAndTabs(game.timeElapsed.toLower());
    if (elapsed == u"ft" || elapsed == u"fulltime" || elapsed == u"full-time" || elapsed == u"finished")
        return MatchStatus::finished;
    if (elapsed.contains(u"half") || elapsed == u"ht")
        return MatchStatus::halfTime;
    if (elapsed.isEmpty() || elapsed == u"notstarted" || elapsed == u"ns" || elapsed == u"scheduled"
        || elapsed == u"0")
        return MatchStatus::scheduled;
    return MatchStatus::inPlay;
}
