#pragma once

#include <QAccessible>

#include <optional>

class QWidget;

// What assistive tools learn of a custom-painted view beyond its accessible name and description: the
// role, where its class says too little (a painted label is static text, a row of tabs a tab list), and
// whether a switch, a toggle or the chosen option of a group is on.
namespace AccessibleTraits {

void setRole(QWidget* view, QAccessible::Role role);
// The role set for the view, else the fallback.
QAccessible::Role role(const QWidget* view, QAccessible::Role fallback);

// Shows the view as one that is on or off, and tells assistive tools of each change.
void setOn(QWidget* view, bool on);
// None for a view that is never on or off.
std::optional<bool> isOn(const QWidget* view);

} // namespace AccessibleTraits
