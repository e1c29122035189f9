#pragma once

#include <QString>

#include <functional>

class CircleIconButton;

// The round buttons of the panel header and the page frame: tinted with the theme's secondary ink,
// and tinted afresh whenever the user's tint retints the theme. The name is what readers hear.
namespace HeaderButton {

CircleIconButton* make(const QString& systemName, const QString& name, std::function<void()> action);

} // namespace HeaderButton
