#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// One row of the list of teams and of its search; identified by `id`.
struct TeamSearchResult {
    QString id;
    QString name;
    QString code;
    std::optional<QUrl> flagURL;
    std::optional<QString> groupLabel; // "Group " and a group text

    bool operator==(const TeamSearchResult&) const = default;
};
