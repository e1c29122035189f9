#include "sample-service/ServiceRouter.h"

#include "sample-service/FlagImage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

// The origin the data files' flag addresses were written for.
constexpr auto storedOrigin = "http://127.0.0.1:8765/"_L1;

const QStringList listKeys = {u"games"_s, u"groups"_s, u"teams"_s, u"stadiums"_s};

QString listKey(const QString& path)
{
    if (!path.startsWith("/get/"_L1))
        return {};
    const QString key = path.mid(5);
    return listKeys.contains(key) ? key : QString();
}

QByteArray notFound(const QString& path)
{
    return "No such resource: " + path.toUtf8() + '\n';
}

} // namespace

ServiceRouter::ServiceRouter(const TournamentData& data, const TournamentClock& clock)
    : m_data(data)
    , m_replay(data)
    , m_clock(clock)
    , m_servedTeams(data.teams)
{
    // Every team gets a flag of its own: a design already taken passes to the next free one.
    QSet<int> taken;
    for (const QJsonValue& team : data.teams) {
        const QString code = team.toObject().value("iso2"_L1).toString().toLower();
        const QString path = "/flags/"_L1 + code + ".png"_L1;
        if (code.isEmpty() || m_flags.contains(path))
            continue;
        int design = FlagImage::designFor(code);
        while (taken.contains(design) && taken.size() < FlagImage::designCount())
            design = (design + 1) % FlagImage::designCount();
        taken.insert(design);
        m_flags.insert(path, FlagImage::png(design));
    }
}

void ServiceRouter::setOrigin(const QString& origin)
{
    m_servedTeams = QJsonArray();
    for (const QJsonValue& value : m_data.teams) {
        QJsonObject team = value.toObject();
        const QString flag = team.value("flag"_L1).toString();
        if (flag.startsWith(storedOrigin))
            team["flag"_L1] = QString(origin + u'/' + flag.mid(storedOrigin.size()));
        m_servedTeams.append(team);
    }
}

void ServiceRouter::setFault(const QString& path, const FaultSpec& spec)
{
    if (spec.isNone())
        m_faults.remove(path);
    else
        m_faults.insert(path, spec);
}

HttpResponse ServiceRouter::respond(const HttpRequest& request, const QDateTime& wallNow)
{
    const QUrl url = QUrl::fromEncoded(request.target);
    const QString path = url.path(QUrl::FullyDecoded);
    if (!url.isValid() || !path.startsWith(u'/'))
        return HttpResponse::text(400, "Bad request target\n"_ba);
    if (path.startsWith("/control/"_L1))
        return control(request.method, path, QUrlQuery(url));

    if (onServed) {
        // The encoded path keeps a request on one line, whatever it holds.
        onServed(wallNow.toUTC().toString(Qt::ISODateWithMs) + u' ' + QString::fromLatin1(request.method)
            + u' ' + url.path(QUrl::FullyEncoded));
    }
    if (path.startsWith("/get/"_L1) || path.startsWith("/flags/"_L1))
        m_log.record(path, wallNow);
    if (request.method != "GET")
        return HttpResponse::text(405, "Only GET is served here\n"_ba);

    const FaultSpec fault = m_faults.value(path);
    HttpResponse response = listKey(path).isEmpty() ? flag(path) : list(listKey(path), fault, wallNow);
    if (fault.malformed)
        response.body.truncate(response.body.size() / 2);
    if (fault.status)
        response
            = HttpResponse::text(*fault.status, "Fault: status " + QByteArray::number(*fault.status) + '\n');
    response.delayMs = fault.delayMs;
    response.trickleMs = fault.trickleMs;
    return response;
}

HttpResponse ServiceRouter::flag(const QString& path) const
{
    const auto flag = m_flags.constFind(path);
    if (flag == m_flags.constEnd())
        return HttpResponse::text(404, notFound(path));
    return {200, "image/png"_ba, *flag, 0};
}

HttpResponse ServiceRouter::list(const QString& key, const FaultSpec& fault, const QDateTime& wallNow) const
{
    const QJsonArray records = fault.empty ? QJsonArray() : storedOrReplayed(key, wallNow);
    const QJsonDocument body
        = fault.bare ? QJsonDocument(records) : QJsonDocument(QJsonObject {{key, records}});
    return HttpResponse::json(body.toJson(QJsonDocument::Compact));
}

QJsonArray ServiceRouter::storedOrReplayed(const QString& key, const QDateTime& wallNow) const
{
    const auto instant = m_clock.instantAt(wallNow);
    if (key == "games"_L1)
        return instant ? m_replay.gamesAt(*instant) : m_data.games;
    if (key == "groups"_L1)
        return instant ? m_replay.groupsAt(*instant) : m_data.groups;
    if (key == "teams"_L1)
        return m_servedTeams;
    return m_data.stadiums;
}

HttpResponse ServiceRouter::control(const QByteArray& method, const QString& path, const QUrlQuery& query)
{
    const QByteArray expected = path == "/control/requests"_L1 ? "GET"_ba : "POST"_ba;
    const bool known = path == "/control/requests"_L1 || path == "/control/requests/clear"_L1
        || path == "/control/fault"_L1 || path == "/control/clock"_L1;
    if (!known)
        return HttpResponse::text(404, notFound(path));
    if (method != expected)
        return HttpResponse::text(405, expected + " only\n");

    if (path == "/control/requests"_L1)
        return HttpResponse::json(m_log.toJson());
    if (path == "/control/requests/clear"_L1) {
        m_log.clear();
        return HttpResponse::text(200, "Cleared\n"_ba);
    }
    if (path == "/control/clock"_L1) {
        const auto instant
            = TournamentClock::parseInstant(query.queryItemValue(u"frozen"_s, QUrl::FullyDecoded));
        if (!instant)
            return HttpResponse::text(400, "frozen needs an ISO 8601 instant\n"_ba);
        m_clock = TournamentClock::frozen(*instant);
        return HttpResponse::text(200, "Clock frozen\n"_ba);
    }

    const QString faultPath = query.queryItemValue(u"path"_s, QUrl::FullyDecoded);
    if (!FaultSpec::isFaultablePath(faultPath))
        return HttpResponse::text(400, "path needs an absolute path such as /get/games\n"_ba);
    QString error;
    const auto spec = FaultSpec::parse(query.queryItemValue(u"spec"_s, QUrl::FullyDecoded), &error);
    if (!spec)
        return HttpResponse::text(400, error.toUtf8() + '\n');
    setFault(faultPath, *spec);
    return HttpResponse::text(200, "Fault set\n"_ba);
}
