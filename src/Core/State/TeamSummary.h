#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// A team as a row of a list or as a page header; identified by `id`.
struct TeamSummary {
    QString id;
    QString name;
    QString code;
    std::optional<QUrl> flagURL;

    bool operator==(const TeamSummary&) const = default;
};
