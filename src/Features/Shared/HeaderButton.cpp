#include "Features/Shared/HeaderButton.h"

#include "Core/Theme/InkTheme.h"
#include "DesignSystem/CircleIconButton.h"

namespace HeaderButton {

CircleIconButton* make(const QString& systemName, const QString& name, std::function<void()> action)
{
    auto* button = new CircleIconButton(systemName, InkTheme::secondary(), std::move(action));
    button->setAccessibleName(name);
    QObject::connect(&InkTheme::notifier(), &InkThemeNotifier::retinted, button,
        [button] { button->setTint(InkTheme::secondary()); });
    return button;
}

} // namespace HeaderButton
