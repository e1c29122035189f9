#include "Core/Theme/InkPalette.h"

namespace {

QColor grey(float level)
{
    return QColor::fromRgbF(level, level, level);
}

} // namespace

const InkPalette& InkPalette::neutral()
{
    static const InkPalette palette {
        grey(0.11f),
        grey(0.34f),
        grey(0.52f),
        grey(0.66f),
        QColor::fromRgbF(0.16f, 0.46f, 1.0f),
    };
    return palette;
}
