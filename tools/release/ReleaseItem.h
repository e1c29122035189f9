#pragma once

#include <QString>
#include <QUrl>

// The update feed's <item> for one signed archive, ready to paste into the feed's channel.
struct ReleaseItem {
    QString version;
    QString displayVersion; // left out when empty
    QUrl archiveUrl;
    QUrl releaseNotesUrl; // left out when empty
    qint64 length = 0;
    QString signature;
    QString mimeType;

    QString toXml() const;
};
