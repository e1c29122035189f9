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

QColor mix(const QColor& from, const QColor& to, qreal amount)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    const float level = float(qBound(0.0, amount, 1.0));
    const auto channel = [level](float x, float y) { return x + (y - x) * level; };
    return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
        channel(a.blueF(), b.blueF()), channel(a.alphaF(), b.alphaF()));
}

} // namespace Color
