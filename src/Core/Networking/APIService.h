#pragma once

#include "Core/Models/APIGame.h"
#include "Core/Models/APIGroup.h"
#include "Core/Models/APIStadium.h"
#include "Core/Models/APITeam.h"
#include "Core/Models/MatchStatus.h"
#include "Core/Networking/APIResult.h"
#include "Core/Networking/NetworkLimits.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <QStringView>

#include <memory>
#include <mutex>
#include <optional>

class Bundle;
class QNetworkAccessManager;

// The one client of the tournament service. A fetch requests an endpoint, maps a bad status to an
// AppError, reads the body on Qt's thread pool and only then keeps the raw body as the endpoint's
// cache file, which the cached reads give back at the next start. Used from the main thread; the
// service must outlive the fetches it started.
class APIService {
public:
    static constexpr QStringView baseURLInfoKey = u"WC_API_BASE_URL";
    // A reserved name that never resolves: the shipped bundle info names the real service.
    static constexpr QStringView defaultBaseURL = u"https://api.brantolle.invalid";
    // Far above the real bodies (under 50 KB): a larger answer or cache file reads as damaged.
    static constexpr qint64 maximumBodyBytes = 2 * 1024 * 1024;

    // The program's instance: the base URL from the bundle info, the cache under the XDG cache folder.
    // Made on first use and never released.
    static APIService& shared();
    // The bundle's "WC_API_BASE_URL" text exactly as found, else the default.
    static QString configuredBaseURL(const Bundle& bundle);

    // `cachesFolder` is the user's caches folder (the cache goes into "com.brantolle.vornhelm/api"
    // inside it); an empty text means there is none, so nothing is cached. Every request runs under
    // `limits`; one that passes either ends as a TransportError with QNetworkReply::TimeoutError. An
    // answer or cache file above `bodyLimit` bytes reads as damaged.
    APIService(QString baseURL, QString cachesFolder, NetworkLimits limits = NetworkLimits::standard(),
        qint64 bodyLimit = maximumBodyBytes);
    ~APIService();
    APIService(const APIService&) = delete;
    APIService& operator=(const APIService&) = delete;

    const QString& baseURL() const { return m_baseURL; }

    // A GET of base URL and path joined as text, with the one header "Accept: application/json",
    // the idle limit as its timeout and no locally cached response; invalidURL when the text does not
    // parse.
    Result<QNetworkRequest, AppError> makeRequest(const QString& path) const;

    // One endpoint's body read as `Response` (one of the four API...Response wrappers).
    template <typename Response> QCoro::Task<APIResult<Response>> decode(QString path);

    QCoro::Task<APIResult<QList<APIGame>>> fetchGames();
    QCoro::Task<APIResult<QList<APIGroup>>> fetchGroups();
    QCoro::Task<APIResult<QList<APITeam>>> fetchTeams();
    QCoro::Task<APIResult<QList<APIStadium>>> fetchStadiums();

    // The lists kept in the cache files; empty when a file is missing, is not a regular file, is larger
    // than the body limit or does not read.
    QList<APIGame> cachedGames() const;
    QList<APIGroup> cachedGroups() const;
    QList<APITeam> cachedTeams() const;
    QList<APIStadium> cachedStadiums() const;

    // The cache file of a path ("/get/games" gives get_games.json); none without a cache folder.
    std::optional<QString> cacheURL(QStringView path) const;
    // The newest modification time among the four cache files.
    std::optional<QDateTime> cacheTimestamp() const;

    // A wire game's state, from its finished flag and then its elapsed-time text.
    static MatchStatus status(const APIGame& game);

    // What follows a response (run on the thread pool): the status check, the reading, and the
    // atomic cache write of a body that read and holds at least one record.
    template <typename Response>
    static APIResult<Response> finishResponse(
        std::optional<int> statusCode, const QByteArray& body, const std::optional<QString>& cacheFile);

private:
    template <typename Response, typename Record>
    QCoro::Task<APIResult<QList<Record>>> fetchList(QString path, QList<Record> Response::*list);
    template <typename Response> Response readCache(QStringView path) const;
    const std::optional<QString>& cacheDirectory() const;

    QString m_baseURL;
    QString m_cachesFolder;
    NetworkLimits m_limits;
    qint64 m_bodyLimit;
    std::unique_ptr<QNetworkAccessManager> m_session;
    mutable std::once_flag m_cacheDirectoryResolved;
    mutable std::optional<QString> m_cacheDirectory;
};
