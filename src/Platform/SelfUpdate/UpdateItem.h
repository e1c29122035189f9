#pragma once

#include "Platform/SelfUpdate/UpdateVersion.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// One release offered by the update feed.
struct UpdateItem {
    UpdateVersion version;
    QString displayVersion; // what the user is shown; the version's text when the feed gives none
    QUrl archiveUrl;
    quint64 length = 0; // exact size of the archive in bytes
    QByteArray signature; // Ed25519 signature of the whole archive
    QUrl releaseNotesUrl; // empty when the feed links no notes
};
