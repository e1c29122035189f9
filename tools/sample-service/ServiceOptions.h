#pragma once

#include "sample-service/FaultSpec.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The service's command line, checked before anything starts.
struct ServiceOptions {
    struct PathFault {
        QString path;
        FaultSpec spec;
    };

    quint16 port = 8765;
    QString dataDirectory;
    std::optional<QDateTime> replayStart;
    double speed = 1;
    std::optional<QDateTime> frozen;
    QList<PathFault> faults;

    struct Parsed;
    // arguments[0] is the program name, as in QCoreApplication::arguments().
    static Parsed parse(const QStringList& arguments, const QString& defaultDataDirectory);
};

struct ServiceOptions::Parsed {
    std::optional<ServiceOptions> options; // absent: print `message` and stop
    QString message; // the error, or the help text
    bool helpRequested = false;
};
