#include "sample-service/SampleServer.h"

using namespace Qt::Literals::StringLiterals;

SampleServer::SampleServer(
    const ServiceOptions& options, const TournamentData& data, std::FILE* out, QObject* parent)
    : QObject(parent)
    , m_options(options)
    , m_router(data, TournamentClock::stored())
    , m_http([this](const HttpRequest& request) {
        return m_router.respond(request, QDateTime::currentDateTimeUtc());
    })
    , m_out(out)
{
    for (const auto& fault : options.faults)
        m_router.setFault(fault.path, fault.spec);
    m_router.onServed = [this](const QString& line) { printLine(line); };
}

bool SampleServer::start(QString* error)
{
    if (!m_http.listen(m_options.port)) {
        *error = u"cannot listen on 127.0.0.1:%1: %2"_s.arg(m_options.port).arg(m_http.errorString());
        return false;
    }
    if (m_options.frozen)
        m_router.setClock(TournamentClock::frozen(*m_options.frozen));
    else if (m_options.replayStart)
        m_router.setClock(TournamentClock::running(
            *m_options.replayStart, m_options.speed, QDateTime::currentDateTimeUtc()));

    const QString origin = u"http://127.0.0.1:%1"_s.arg(m_http.port());
    m_router.setOrigin(origin);
    printLine(u"Listening on "_s + origin);
    return true;
}

void SampleServer::printLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), m_out);
    std::fflush(m_out);
}
