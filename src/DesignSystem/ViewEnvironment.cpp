#include "DesignSystem/ViewEnvironment.h"

#include "Core/Theme/GlassDefaults.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr char inkKey[] = "_brantolle_ink";
constexpr char glassSurfaceKey[] = "_brantolle_glassSurface";

QVariant nearest(const QWidget* view, const char* key)
{
    for (const QWidget* widget = view; widget; widget = widget->parentWidget()) {
        const QVariant value = widget->property(key);
        if (value.isValid())
            return value;
    }
    return {};
}

template <typename T> void assign(QWidget* view, const char* key, const T& value)
{
    const QVariant current = view->property(key);
    if (current.isValid() && current.value<T>() == value)
        return;
    view->setProperty(key, QVariant::fromValue(value));
    // Repainting the view repaints everything inside it.
    view->update();
}

} // namespace

namespace ViewEnvironment {

const InkPalette& defaultInk()
{
    static const InkPalette palette = InkPalette::neutral();
    return palette;
}

InkPalette ink(const QWidget* view)
{
    const QVariant value = nearest(view, inkKey);
    return value.isValid() ? value.value<InkPalette>() : defaultInk();
}

double glassSurface(const QWidget* view)
{
    const QVariant value = nearest(view, glassSurfaceKey);
    return value.isValid() ? value.toDouble() : GlassDefaults::surfaceOpacity;
}

void setInk(QWidget* view, const InkPalette& palette)
{
    assign(view, inkKey, palette);
}

void setGlassSurface(QWidget* view, double surface)
{
    assign(view, glassSurfaceKey, surface);
}

} // namespace ViewEnvironment
