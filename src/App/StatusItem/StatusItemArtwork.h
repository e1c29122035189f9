#pragma once

#include "App/StatusItem/StatusItemDBusTypes.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// The status item's square pictures in the sizes trays ask for: the symbol, or the score of the tray
// title for hosts that show no label (they fit the icon into a square cell, so the score alone is drawn,
// its digits filling most of the height). Trays do not tint pixmaps the way they tint symbolic icons, so
// the ink is light with a thin dark halo that keeps it readable on light and dark panels alike.
class StatusItemArtwork {
public:
    // The two scores of a tray title, each a number or "-".
    struct Score {
        QString home;
        QString away;
    };

    // The digits' height as a share of the square.
    static constexpr qreal digitShare = 0.66;

    static const QList<int>& sizes();

    // The score in a title made as "home 2–0 away"; none for any other text.
    static std::optional<Score> score(const QString& title);

    // The symbol from its SVG file in every size; empty when the file cannot be read.
    static QList<QImage> symbolImages(const QString& symbolFile);
    // The score in every size.
    static QList<QImage> scoreImages(const Score& score);

    // ARGB32 pixels in network byte order, as the status item protocol carries them.
    static StatusItemPixmaps notifierPixmaps(const QList<QImage>& images);
    static QIcon icon(const QList<QImage>& images);

private:
    static QImage scoreImage(int size, const Score& score);
    static QImage withHalo(const QImage& ink);
};
