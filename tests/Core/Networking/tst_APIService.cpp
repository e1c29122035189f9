#include "Core/Models/APIResponses.h"
#include "Core/Networking/APIService.h"
#include "FullFileSystem.h"
#include "Platform/Bundle.h"
#include "TaskResult.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(AppError)

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A service over a fresh caches folder; it never talks to the network.
struct CacheFixture {
    QTemporaryDir caches;
    APIService service {u"http://127.0.0.1:9"_s, caches.path()};

    QString file(const QString& name) const
    {
        return caches.filePath(u"com.brantolle.vornhelm/api/"_s + name);
    }
};

// A games body that reads, padded with white space to `size` bytes.
QByteArray gamesBodyOfSize(qsizetype size)
{
    const QByteArray body = R"({"games": [{"id": "1"}, {"id": "2"}]})";
    return body + QByteArray(size - body.size(), ' ');
}

} // namespace

class APIServiceTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void errorDescriptions_data()
    {
        QTest::addColumn<AppError>("error");
        QTest::addColumn<QString>("description");

        QTest::newRow("server error 503") << AppError::serverError(503) << u"Server error 503."_s;
        QTest::newRow("server error 404") << AppError::serverError(404) << u"Server error 404."_s;
        QTest::newRow("invalid URL") << AppError::invalidURL() << u"Invalid API URL."_s;
        QTest::newRow("unauthorized") << AppError::unauthorized() << u"The API rejected the request."_s;
        QTest::newRow("rate limited") << AppError::rateLimited() << u"Rate limited — retrying soon."_s;
    }

    void errorDescriptions()
    {
        QFETCH(AppError, error);
        QFETCH(QString, description);
        QCOMPARE(error.errorDescription(), description);
    }

    void statusCodeMapping_data()
    {
        QTest::addColumn<int>("statusCode");
        QTest::addColumn<std::optional<AppError>>("error");

        const auto none = std::optional<AppError>();
        QTest::newRow("200") << 200 << none;
        QTest::newRow("204") << 204 << none;
        QTest::newRow("299") << 299 << none;
        QTest::newRow("199") << 199 << std::optional(AppError::serverError(199));
        QTest::newRow("300") << 300 << std::optional(AppError::serverError(300));
        QTest::newRow("302") << 302 << std::optional(AppError::serverError(302));
        QTest::newRow("400") << 400 << std::optional(AppError::serverError(400));
        QTest::newRow("401") << 401 << std::optional(AppError::unauthorized());
        QTest::newRow("403") << 403 << std::optional(AppError::unauthorized());
        QTest::newRow("404") << 404 << std::optional(AppError::serverError(404));
        QTest::newRow("429") << 429 << std::optional(AppError::rateLimited());
        QTest::newRow("500") << 500 << std::optional(AppError::serverError(500));
    }

    void statusCodeMapping()
    {
        QFETCH(int, statusCode);
        QFETCH(std::optional<AppError>, error);
        QCOMPARE(AppError::forStatusCode(statusCode), error);
    }

    void requests_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url"); // empty: invalidURL

        QTest::newRow("games") << u"http://127.0.0.1:8765"_s << u"/get/games"_s
                               << u"http://127.0.0.1:8765/get/games"_s;
        QTest::newRow("base with a path")
            << u"https://example.org/v2"_s << u"/get/teams"_s << u"https://example.org/v2/get/teams"_s;
        QTest::newRow("trailing slash kept")
            << u"http://127.0.0.1:8765/"_s << u"/get/games"_s << u"http://127.0.0.1:8765//get/games"_s;
        QTest::newRow("default base") << APIService::defaultBaseURL.toString() << u"/get/stadiums"_s
                                      << u"https://api.brantolle.invalid/get/stadiums"_s;
        QTest::newRow("broken host") << u"http://[::1"_s << u"/get/games"_s << QString();
        QTest::newRow("space in host") << u"http://exa mple.org"_s << u"/get/games"_s << QString();
        QTest::newRow("bad escape") << u"http://127.0.0.1/%zz"_s << u"/get/games"_s << QString();
    }

    void requests()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, url);

        const APIService service(base, QString());
        const Result<QNetworkRequest, AppError> request = service.makeRequest(path);
        if (url.isEmpty()) {
            QVERIFY(!request);
            QCOMPARE(request.error(), AppError::invalidURL());
            return;
        }
        QVERIFY(request);
        const QNetworkRequest& made = request.value();
        QCOMPARE(made.url().toString(), url);
        QCOMPARE(made.rawHeaderList(), QList<QByteArray> {"Accept"_ba});
        QCOMPARE(made.rawHeader("Accept"), "application/json"_ba);
        QCOMPARE(made.transferTimeout(), 25'000);
    }

    void timeoutIsConfigurable()
    {
        const APIService service(
            u"http://127.0.0.1:1"_s, QString(), {std::chrono::milliseconds(750), std::chrono::seconds(60)});
        QCOMPARE(service.makeRequest(u"/get/games"_s).value().transferTimeout(), 750);
    }

    void invalidURLFetchFailsWithoutNetwork()
    {
        APIService service(u"http://[::1"_s, QString());
        const std::optional<APIResult<QList<APIGame>>> result = taskResult(service.fetchGames());
        QVERIFY(result && !*result);
        QCOMPARE(std::get<AppError>(result->error()), AppError::invalidURL());
    }

    void baseURLFromBundle_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("baseURL");

        const QString fallback = APIService::defaultBaseURL.toString();
        QTest::newRow("configured") << R"({"WC_API_BASE_URL": "http://127.0.0.1:8765"})"_ba
                                    << u"http://127.0.0.1:8765"_s;
        QTest::newRow("used as found") << R"({"WC_API_BASE_URL": " http://h/ "})"_ba << u" http://h/ "_s;
        QTest::newRow("absent") << R"({"CFBundleShortVersionString": "0.1.0"})"_ba << fallback;
        QTest::newRow("not text") << R"({"WC_API_BASE_URL": 8765})"_ba << fallback;
        QTest::newRow("no file") << QByteArray() << fallback;
    }

    void baseURLFromBundle()
    {
        QFETCH(QByteArray, info);
        QFETCH(QString, baseURL);

        QTemporaryDir dir;
        const QString path = dir.filePath(u"Info.json"_s);
        if (!info.isNull())
            writeFile(path, info);
        QCOMPARE(APIService::configuredBaseURL(Bundle(path)), baseURL);
    }

    void sharedInstanceUsesTheXdgCacheFolder()
    {
        const QString caches = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        QVERIFY(!caches.isEmpty());
        QCOMPARE(&APIService::shared(), &APIService::shared());
        QCOMPARE(APIService::shared().cacheURL(u"/get/games"),
            caches + u"/com.brantolle.vornhelm/api/get_games.json");
        QVERIFY(QFileInfo(caches + u"/com.brantolle.vornhelm/api").isDir());
    }

    void cacheFileNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");

        QTest::newRow("games") << u"/get/games"_s << u"get_games.json"_s;
        QTest::newRow("groups") << u"/get/groups"_s << u"get_groups.json"_s;
        QTest::newRow("teams") << u"/get/teams"_s << u"get_teams.json"_s;
        QTest::newRow("stadiums") << u"/get/stadiums"_s << u"get_stadiums.json"_s;
        QTest::newRow("empty pieces dropped") << u"//get//games/"_s << u"get_games.json"_s;
    }

    void cacheFileNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);

        CacheFixture fixture;
        QCOMPARE(fixture.service.cacheURL(path), fixture.file(name));
    }

    void noCachesFolderMeansNoCache()
    {
        const APIService service(u"http://127.0.0.1:9"_s, QString());
        QVERIFY(!service.cacheURL(u"/get/games"));
        QVERIFY(!service.cacheTimestamp());
        QVERIFY(service.cachedGames().isEmpty());
    }

    void cacheFolderThatCannotBeMade()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(u"blocked"_s), "a file where the folder should be");
        const APIService service(u"http://127.0.0.1:9"_s, dir.filePath(u"blocked"_s));
        QVERIFY(service.cachedTeams().isEmpty());
        QVERIFY(!service.cacheTimestamp());
    }

    void cachedReads_data()
    {
        QTest::addColumn<QByteArray>("games");
        QTest::addColumn<int>("count");

        QTest::newRow("wrapped") << R"({"games": [{"id": "1"}, {"id": "2"}]})"_ba << 2;
        QTest::newRow("bare") << R"([{"id": "1"}])"_ba << 1;
        QTest::newRow("damaged") << R"({"games": [{"id": "1"})"_ba << 0;
        QTest::newRow("foreign") << "\x89PNG\r\n"_ba << 0;
        QTest::newRow("a record that is not an object") << R"({"games": [1]})"_ba << 0;
        QTest::newRow("missing") << QByteArray() << 0;
    }

    void cachedReads()
    {
        QFETCH(QByteArray, games);
        QFETCH(int, count);

        CacheFixture fixture;
        fixture.service.cacheURL(u"/get/games"); // makes the folder
        if (!games.isNull())
            writeFile(fixture.file(u"get_games.json"_s), games);
        writeFile(fixture.file(u"get_teams.json"_s), R"({"teams": [{"id": "1", "name_en": "Mexico"}]})");

        QCOMPARE(fixture.service.cachedGames().size(), count);
        const QList<APITeam> teams = fixture.service.cachedTeams();
        QCOMPARE(teams.size(), 1);
        QCOMPARE(teams.at(0).nameEn, u"Mexico"_s);
        QVERIFY(fixture.service.cachedGroups().isEmpty());
        QVERIFY(fixture.service.cachedStadiums().isEmpty());
    }

    // Only a regular file up to the cap is read; anything else reads as damaged, without blocking, and
    // the other endpoints read on.
    void oddCacheFilesReadAsDamaged_data()
    {
        QTest::addColumn<QString>("oddity");
        QTest::addColumn<int>("count");

        QTest::newRow("a fifo") << u"fifo"_s << 0;
        QTest::newRow("a folder") << u"folder"_s << 0;
        QTest::newRow("a link to a device") << u"/dev/zero"_s << 0;
        QTest::newRow("a file above the cap") << u"oversized"_s << 0;
        QTest::newRow("a file at the cap") << u"at the cap"_s << 2;
        QTest::newRow("a link to a good file") << u"link"_s << 2;
    }

    void oddCacheFilesReadAsDamaged()
    {
        QFETCH(QString, oddity);
        QFETCH(int, count);

        CacheFixture fixture;
        fixture.service.cacheURL(u"/get/games"); // makes the folder
        writeFile(fixture.file(u"get_teams.json"_s), R"({"teams": [{"id": "1", "name_en": "Mexico"}]})");
        const QString games = fixture.file(u"get_games.json"_s);
        const QByteArray encoded = QFile::encodeName(games);
        if (oddity == u"fifo") {
            QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
        } else if (oddity == u"folder") {
            QVERIFY(QDir().mkpath(games));
        } else if (oddity.startsWith(u'/')) {
            QVERIFY(QFile::link(oddity, games));
        } else if (oddity == u"link") {
            const QString elsewhere = fixture.caches.filePath(u"games.json"_s);
            writeFile(elsewhere, gamesBodyOfSize(100));
            QVERIFY(QFile::link(elsewhere, games));
        } else {
            writeFile(
                games, gamesBodyOfSize(APIService::maximumBodyBytes + (oddity == u"oversized" ? 1 : 0)));
        }

        QCOMPARE(fixture.service.cachedGames().size(), count);
        QCOMPARE(fixture.service.cachedTeams().size(), 1);
    }

    // The new body could not be written: the old one stays byte for byte, no new file is left, the
    // fetch itself succeeded.
    void fullDiskKeepsTheOldCacheFile_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a small body") << R"({"games": [{"id": "9"}]})"_ba;
        QTest::newRow("a body of many blocks") << gamesBodyOfSize(512 * 1024);
    }

    void fullDiskKeepsTheOldCacheFile()
    {
        QFETCH(QByteArray, body);
        CacheFixture fixture;
        FullFileSystem disk(fixture.caches.path());
        if (!disk.isReady())
            QSKIP(qPrintable(disk.problem()));
        const std::optional<QString> cacheFile = fixture.service.cacheURL(u"/get/games");
        const QByteArray old = R"({"games": [{"id": "old"}]})";
        QVERIFY(APIService::finishResponse<APIGamesResponse>(200, old, cacheFile));
        QCOMPARE(readFile(*cacheFile), old);

        QVERIFY(disk.fill());
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(u"^Could not save .*get_games\\.json: writing failed: "_s));
        const APIResult<APIGamesResponse> result
            = APIService::finishResponse<APIGamesResponse>(200, body, cacheFile);
        disk.release();

        QVERIFY(result);
        QCOMPARE(result.value().games.size(), body.size() > 100 ? 2 : 1);
        QCOMPARE(readFile(*cacheFile), old);
        QCOMPARE(QDir(QFileInfo(*cacheFile).path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList {u"get_games.json"_s});
        QCOMPARE(fixture.service.cachedGames().size(), 1);
    }

    void cacheTimestampIsTheNewestFile()
    {
        CacheFixture fixture;
        QVERIFY(!fixture.service.cacheTimestamp());

        const QDateTime older(QDate(2026, 6, 10), QTime(8, 0), Qt::UTC);
        const QDateTime newer(QDate(2026, 6, 11), QTime(9, 30), Qt::UTC);
        const auto touch = [&](const QString& name, const QDateTime& modified) {
            writeFile(fixture.file(name), "[]");
            QFile file(fixture.file(name));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        };

        touch(u"get_teams.json"_s, older);
        QCOMPARE(fixture.service.cacheTimestamp(), older);
        touch(u"get_stadiums.json"_s, newer);
        touch(u"get_games.json"_s, older);
        QCOMPARE(fixture.service.cacheTimestamp(), newer);
        touch(u"other.json"_s, newer.addDays(1));
        QCOMPARE(fixture.service.cacheTimestamp(), newer);
    }

    void finishedResponses_data()
    {
        QTest::addColumn<std::optional<int>>("statusCode");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("games"); // -1: the fetch fails
        QTest::addColumn<bool>("cached"); // the body replaced the old cache file

        const QByteArray good = R"({"games": [{"id": "9"}]})";
        QTest::newRow("200 reads") << std::optional(200) << good << 1 << true;
        QTest::newRow("no HTTP status") << std::optional<int>() << good << 1 << true;
        QTest::newRow("bare list reads") << std::optional(200) << R"([{"id": "9"}, {}])"_ba << 2 << true;
        QTest::newRow("empty list kept out") << std::optional(200) << R"({"games": []})"_ba << 0 << false;
        QTest::newRow("empty bare list kept out") << std::optional(200) << "[]"_ba << 0 << false;
        QTest::newRow("204 empty body") << std::optional(204) << QByteArray() << -1 << false;
        QTest::newRow("malformed") << std::optional(200) << R"({"games": [)"_ba << -1 << false;
        QTest::newRow("wrong shape") << std::optional(200) << R"({"teams": []})"_ba << -1 << false;
        QTest::newRow("500 with a good body") << std::optional(500) << good << -1 << false;
        QTest::newRow("429 with a good body") << std::optional(429) << good << -1 << false;
    }

    void finishedResponses()
    {
        QFETCH(std::optional<int>, statusCode);
        QFETCH(QByteArray, body);
        QFETCH(int, games);
        QFETCH(bool, cached);

        CacheFixture fixture;
        const std::optional<QString> cacheFile = fixture.service.cacheURL(u"/get/games");
        const QByteArray old = R"({"games": [{"id": "old"}]})";
        writeFile(*cacheFile, old);

        const APIResult<APIGamesResponse> result
            = APIService::finishResponse<APIGamesResponse>(statusCode, body, cacheFile);
        QCOMPARE(result ? result.value().games.size() : -1, games);
        QCOMPARE(readFile(*cacheFile), cached ? body : old);
        if (statusCode && *statusCode >= 300)
            QCOMPARE(std::get<AppError>(result.error()), *AppError::forStatusCode(*statusCode));
        else if (games < 0)
            QVERIFY(std::holds_alternative<DecodingError>(result.error()));
    }

    void firstGoodBodyCreatesTheCacheFile()
    {
        CacheFixture fixture;
        const std::optional<QString> cacheFile = fixture.service.cacheURL(u"/get/teams");
        const QByteArray body = R"({"teams": [{"id": "1"}]})";
        QVERIFY(APIService::finishResponse<APITeamsResponse>(200, body, cacheFile));
        QCOMPARE(readFile(*cacheFile), body);
        QCOMPARE(QDir(fixture.caches.filePath(u"com.brantolle.vornhelm/api"_s)).entryList(QDir::Files),
            QStringList {u"get_teams.json"_s});
    }

    void gameStatus_data()
    {
        QTest::addColumn<QString>("finished");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<MatchStatus>("status");

        const QString no = u"FALSE"_s;
        QTest::newRow("finished flag") << u"TRUE"_s << u"67"_s << MatchStatus::finished;
        QTest::newRow("finished flag in lower case") << u"true"_s << u"notstarted"_s << MatchStatus::finished;
        QTest::newRow("finished flag mixed case") << u"tRuE"_s << u"HT"_s << MatchStatus::finished;
        QTest::newRow("flag 1 is not finished") << u"1"_s << u"notstarted"_s << MatchStatus::scheduled;
        QTest::newRow("flag with a space") << u"TRUE "_s << u"ns"_s << MatchStatus::scheduled;
        QTest::newRow("FT between spaces") << no << u"  FT "_s << MatchStatus::finished;
        QTest::newRow("fulltime") << no << u"FullTime"_s << MatchStatus::finished;
        QTest::newRow("full-time") << no << u"full-time"_s << MatchStatus::finished;
        QTest::newRow("finished text") << no << u"\tFinished\t"_s << MatchStatus::finished;
        QTest::newRow("Half Time") << no << u"Half Time"_s << MatchStatus::halfTime;
        QTest::newRow("2nd half") << no << u"2nd half"_s << MatchStatus::halfTime;
        QTest::newRow("HT") << no << u"HT"_s << MatchStatus::halfTime;
        QTest::newRow("ht and a line break") << no << u"ht\n"_s << MatchStatus::inPlay;
        QTest::newRow("empty") << no << QString() << MatchStatus::scheduled;
        QTest::newRow("only spaces") << no << u"   "_s << MatchStatus::scheduled;
        QTest::newRow("notstarted") << no << u"notstarted"_s << MatchStatus::scheduled;
        QTest::newRow("NS") << no << u"NS"_s << MatchStatus::scheduled;
        QTest::newRow("scheduled") << no << u"Scheduled"_s << MatchStatus::scheduled;
        QTest::newRow("zero") << no << u"0"_s << MatchStatus::scheduled;
        QTest::newRow("double zero") << no << u"00"_s << MatchStatus::inPlay;
        QTest::newRow("minute") << no << u"45"_s << MatchStatus::inPlay;
        QTest::newRow("added time") << no << u"90+4"_s << MatchStatus::inPlay;
        QTest::newRow("other phase word") << no << u"extra time"_s << MatchStatus::inPlay;
    }

    void gameStatus()
    {
        QFETCH(QString, finished);
        QFETCH(QString, elapsed);
        QFETCH(MatchStatus, status);

        APIGame game = *APIGame::fromJSON(QJsonObject());
        game.finished = finished;
        game.timeElapsed = elapsed;
        QCOMPARE(APIService::status(game), status);
    }
};

QTEST_GUILESS_MAIN(APIServiceTest)
#include "tst_APIService.moc"
