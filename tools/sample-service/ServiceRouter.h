#pragma once

#include "sample-service/FaultSpec.h"
#include "sample-service/HttpMessage.h"
#include "sample-service/RequestLog.h"
#include "sample-service/TournamentClock.h"
#include "sample-service/TournamentData.h"
#include "sample-service/TournamentReplay.h"

#include <QHash>
#include <QJsonArray>
#include <QUrlQuery>

#include <functional>

// What the service answers: the four data endpoints after the clock and the faults, the generated
// flags, and the control endpoints that set faults, freeze the clock and read the request log.
class ServiceRouter {
public:
    ServiceRouter(const TournamentData& data, const TournamentClock& clock);

    // The address the service is reached at; the stored flag addresses are moved onto it.
    void setOrigin(const QString& origin);
    void setFault(const QString& path, const FaultSpec& spec);
    void setClock(const TournamentClock& clock) { m_clock = clock; }
    const RequestLog& requestLog() const { return m_log; }

    // Told "<time> <method> <path>" for every request that is not a control request.
    std::function<void(const QString& line)> onServed;

    HttpResponse respond(const HttpRequest& request, const QDateTime& wallNow);

private:
    HttpResponse control(const QByteArray& method, const QString& path, const QUrlQuery& query);
    HttpResponse flag(const QString& path) const;
    HttpResponse list(const QString& key, const FaultSpec& fault, const QDateTime& wallNow) const;
    QJsonArray storedOrReplayed(const QString& key, const QDateTime& wallNow) const;

    TournamentData m_data;
    TournamentReplay m_replay;
    TournamentClock m_clock;
    QJsonArray m_servedTeams;
    QHash<QString, QByteArray> m_flags; // by "/flags/<code>.png"
    QHash<QString, FaultSpec> m_faults;
    RequestLog m_log;
};
