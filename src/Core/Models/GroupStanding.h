#pragma once

#include "Core/Models/StandingRow.h"

#include <QList>
#include <QString>

// A group's table in table order; identified by `group`.
struct GroupStanding {
    QString group;
    QList<StandingRow> standings;

    const QString& id() const { return group; }

    bool operator==(const GroupStanding&) const = default;
};
