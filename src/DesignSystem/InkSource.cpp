#include "DesignSystem/InkSource.h"

#include "Core/Theme/InkTheme.h"
#include "DesignSystem/ViewEnvironment.h"

namespace Inks {

InkSource theme(QColor InkPalette::*ink, qreal opacity)
{
    return [ink, opacity](const QWidget&) { return faded(InkTheme::palette().*ink, opacity); };
}

InkSource environment(QColor InkPalette::*ink, qreal opacity)
{
    return [ink, opacity](const QWidget& view) { return faded(ViewEnvironment::ink(&view).*ink, opacity); };
}

InkSource fixed(const QColor& colour)
{
    return [colour](const QWidget&) { return colour; };
}

QColor faded(const QColor& colour, qreal opacity)
{
    QColor result = colour;
    result.setAlphaF(float(colour.alphaF() * opacity));
    return result;
}

} // namespace Inks
