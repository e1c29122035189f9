#include "Core/Theme/InkTheme.h"

#include <algorithm>
#include <cmath>

namespace {

InkPalette& current()
{
    static InkPalette palette = InkPalette::neutral();
    return palette;
}

double unitInterval(double value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

QColor hsb(double hue, double saturation, double brightness)
{
    return QColor::fromHsvF(float(hue), float(saturation), float(brightness));
}

void retint(InkPalette& inks, double hue, double strength)
{
    inks.accent = hsb(hue, 0.85, 0.66);

    // Below a faint tint the text stays neutral grey; the accent keeps the hue either way.
    if (strength <= 0.04) {
        const InkPalette& neutral = InkPalette::neutral();
        inks.primary = neutral.primary;
        inks.secondary = neutral.secondary;
        inks.tertiary = neutral.tertiary;
        inks.faint = neutral.faint;
        return;
    }

    // Each ink keeps a fixed brightness near its grey level; the lighter the ink, the less of the tint.
    const double s = std::min(strength * 1.15, 0.72);
    inks.primary = hsb(hue, s, 0.17);
    inks.secondary = hsb(hue, s * 0.72, 0.40);
    inks.tertiary = hsb(hue, s * 0.55, 0.54);
    inks.faint = hsb(hue, s * 0.42, 0.66);
}

} // namespace

namespace InkTheme {

QColor primary()
{
    return current().primary;
}
QColor secondary()
{
    return current().secondary;
}
QColor tertiary()
{
    return current().tertiary;
}
QColor faint()
{
    return current().faint;
}
QColor accent()
{
    return current().accent;
}

InkPalette palette()
{
    return current();
}

void apply(double hue, double strength)
{
    retint(current(), unitInterval(hue), unitInterval(strength));
    emit notifier().retinted();
}

InkThemeNotifier& notifier()
{
    static InkThemeNotifier instance;
    return instance;
}

} // namespace InkTheme
