#pragma once

#include "App/StatusItem/StatusItemDBusTypes.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

// The status item's pictures in the sizes panels ask for: the symbol alone, or the tray title drawn as
// text for hosts that show no label. Panels do not tint pixmaps the way they tint symbolic icons, so the
// ink is light with a thin dark halo that keeps it readable on light and dark panels alike.
class StatusItemArtwork {
public:
    static const QList<int>& symbolSizes();
    static const QList<int>& titleHeights();

    // The symbol from its SVG file in every symbol size; empty when the file cannot be read.
    static QList<QImage> symbolImages(const QString& symbolFile);
    // The title as text in every title height, each as wide as the text needs.
    static QList<QImage> titleImages(const QString& title);

    // ARGB32 pixels in network byte order, as the status item protocol carries them.
    static StatusItemPixmaps notifierPixmaps(const QList<QImage>& images);
    static QIcon icon(const QList<QImage>& images);

private:
    static QImage withHalo(const QImage& ink);
};
