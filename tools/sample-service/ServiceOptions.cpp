#include "sample-service/ServiceOptions.h"

#include "sample-service/TournamentClock.h"

#include <QCommandLineParser>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double maximumSpeed = 100'000;

ServiceOptions::Parsed failure(const QString& message)
{
    return {std::nullopt, message, false};
}

} // namespace

ServiceOptions::Parsed ServiceOptions::parse(
    const QStringList& arguments, const QString& defaultDataDirectory)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Serves the tournament data on 127.0.0.1 for tests and demos."_s);
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Show this help."_s);
    const QCommandLineOption port(
        u"port"_s, u"Port to listen on (0 picks a free one; default 8765)."_s, u"N"_s);
    const QCommandLineOption data(u"data"_s, u"Folder with the data files."_s, u"DIR"_s);
    const QCommandLineOption replayStart(u"replay-start"_s,
        u"Tournament time when the service starts (ISO 8601; UTC without an "
        "offset)."_s,
        u"INSTANT"_s);
    const QCommandLineOption speed(
        u"speed"_s, u"Pace of the replay clock against the wall clock (default 1)."_s, u"F"_s);
    const QCommandLineOption frozen(
        u"frozen"_s, u"Tournament time standing still at INSTANT."_s, u"INSTANT"_s);
    const QCommandLineOption fault(u"fault"_s,
        u"Misbehave on PATH: comma-separated status:CODE, delay:MS, trickle:MS, malformed, "
        "bare, empty (repeatable)."_s,
        u"PATH=SPEC"_s);
    parser.addOptions({help, port, data, replayStart, speed, frozen, fault});

    if (!parser.parse(arguments))
        return failure(parser.errorText());
    if (parser.isSet(help))
        return {std::nullopt, parser.helpText(), true};
    if (!parser.positionalArguments().isEmpty())
        return failure(u"Unexpected argument: %1"_s.arg(parser.positionalArguments().constFirst()));
    for (const auto* single : {&port, &data, &replayStart, &speed, &frozen}) {
        if (parser.values(*single).size() > 1)
            return failure(u"--%1 given more than once"_s.arg(single->names().constFirst()));
    }

    ServiceOptions options;
    options.dataDirectory = parser.isSet(data) ? parser.value(data) : defaultDataDirectory;

    if (parser.isSet(port)) {
        bool ok = false;
        const uint value = parser.value(port).toUInt(&ok);
        if (!ok || value > 65535)
            return failure(u"--port needs a number from 0 to 65535, not \"%1\""_s.arg(parser.value(port)));
        options.port = static_cast<quint16>(value);
    }

    if (parser.isSet(frozen) && (parser.isSet(replayStart) || parser.isSet(speed)))
        return failure(u"--frozen cannot be combined with --replay-start or --speed"_s);
    if (parser.isSet(speed) && !parser.isSet(replayStart))
        return failure(u"--speed needs --replay-start"_s);
    for (const auto* instantOption : {&replayStart, &frozen}) {
        if (!parser.isSet(*instantOption))
            continue;
        const auto instant = TournamentClock::parseInstant(parser.value(*instantOption));
        if (!instant) {
            return failure(u"--%1 needs an ISO 8601 instant such as 2026-06-11T18:30:00Z, not \"%2\""_s.arg(
                instantOption->names().constFirst(), parser.value(*instantOption)));
        }
        (instantOption == &frozen ? options.frozen : options.replayStart) = instant;
    }
    if (parser.isSet(speed)) {
        bool ok = false;
        options.speed = parser.value(speed).toDouble(&ok);
        if (!ok || !std::isfinite(options.speed) || options.speed <= 0 || options.speed > maximumSpeed) {
            return failure(u"--speed needs a number above 0 and up to %1, not \"%2\""_s.arg(maximumSpeed)
                               .arg(parser.value(speed)));
        }
    }

    for (const QString& value : parser.values(fault)) {
        const qsizetype separator = value.indexOf(u'=');
        const QString path = value.left(separator);
        if (separator < 0 || !FaultSpec::isFaultablePath(path))
            return failure(
                u"--fault needs PATH=SPEC with an absolute path such as /get/games, not \"%1\""_s.arg(value));
        QString error;
        const auto spec = FaultSpec::parse(value.mid(separator + 1), &error);
        if (!spec)
            return failure(u"--fault %1: %2"_s.arg(path, error));
        options.faults.append({path, *spec});
    }
    return {options, QString(), false};
}
