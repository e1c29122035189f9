#pragma once

#include "Platform/SelfUpdate/SelfUpdateConfiguration.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// A temporary install of `version` in the updater's layout (current -> versions/<version>), whose
// program is the relaunch probe.
class UpdateTestInstall {
public:
    explicit UpdateTestInstall(const QString& version = QStringLiteral("0.1.0"));

    QString root() const;
    QString bundlePath() const;
    // Where `current` points, as written in the link.
    QString currentTarget() const;
    QString relaunchRecord() const;
    // The paths the probe recorded, one per start.
    QStringList relaunches() const;

    // Everything below the root: each file's bytes, each link's target, each folder's mode.
    QMap<QString, QByteArray> snapshot() const;

    SelfUpdateConfiguration configuration(const QUrl& feed, const QString& publicKey) const;

private:
    QTemporaryDir m_dir;
    QString m_version;
};
