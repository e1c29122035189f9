#include "DesignSystem/AccessibleTraits.h"

#include <QVariant>
#include <QWidget>

namespace {

// Dynamic properties: most views carry neither, and those that do pay for a value, not an object.
constexpr char roleProperty[] = "_brantolle_accessibleRole";
constexpr char onProperty[] = "_brantolle_accessibleOn";

} // namespace

namespace AccessibleTraits {

void setRole(QWidget* view, QAccessible::Role role)
{
    view->setProperty(roleProperty, int(role));
}

QAccessible::Role role(const QWidget* view, QAccessible::Role fallback)
{
    const QVariant role = view->property(roleProperty);
    return role.isValid() ? QAccessible::Role(role.toInt()) : fallback;
}

void setOn(QWidget* view, bool on)
{
    const std::optional<bool> was = isOn(view);
    if (was == on)
        return;
    view->setProperty(onProperty, on);
    if (!was)
        return;
    // A tab is selected, everything else is checked.
    QAccessible::State changed;
    if (role(view, QAccessible::Button) == QAccessible::PageTab)
        changed.selected = true;
    else
        changed.checked = true;
    QAccessibleStateChangeEvent event(view, changed);
    QAccessible::updateAccessibility(&event);
}

std::optional<bool> isOn(const QWidget* view)
{
    const QVariant on = view->property(onProperty);
    if (!on.isValid())
        return std::nullopt;
    return on.toBool();
}

} // namespace AccessibleTraits
