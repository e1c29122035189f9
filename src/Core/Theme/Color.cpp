#include "Core/Theme/Color.h"

namespace Color {

const QColor& liveRed()
{
    static const QColor colour = QColor::fromRgbF(0.93f, 0.21f, 0.27f);
    return colour;
}

const QColor& qualGreen()
{
    static const QColor colour = QColor::fromRgbF(0.16f, 0.63f, 0.36f);
    return colour;
}

const QColor& playoffAmber()
{
    static const QColor colour = QColor::fromRgbF(0.96f, 0.62f, 0.10f);
    return colour;
}

const QColor& cardStrokeTop()
{
    static const QColor colour = QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.72f);
    return colour;
}

const QColor& cardStrokeBottom()
{
    static const QColor colour = QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.16f);
    return colour;
}

} // namespace Color
