#pragma once

#include <QMetaType>
#include <QString>

// One in-app banner of a match event; identified by `id`.
struct BannerState {
    enum class Kind { kickoff, goal, fullTime };

    QString id;
    QString title;
    QString message;
    Kind kind = Kind::kickoff;

    bool operator==(const BannerState&) const = default;
};

Q_DECLARE_METATYPE(BannerState)
