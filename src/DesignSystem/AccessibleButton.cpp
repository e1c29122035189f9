#include "DesignSystem/AccessibleButton.h"

#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/ReadingOrder.h"

#include <QAbstractButton>

using namespace Qt::Literals::StringLiterals;

namespace {

void collectLabels(const QWidget* view, const QWidget* root, QStringList& texts)
{
    for (const QWidget* child : ReadingOrder::children(view)) {
        if (!child->isVisibleTo(root))
            continue;
        if (AccessibleTraits::role(child, QAccessible::NoRole) == QAccessible::StaticText) {
            if (!child->accessibleName().isEmpty())
                texts.append(child->accessibleName());
            continue;
        }
        collectLabels(child, root, texts);
    }
}

} // namespace

AccessibleButton::AccessibleButton(QAbstractButton* button)
    : AccessibleView(button, QAccessible::Button)
{
}

QAbstractButton* AccessibleButton::button() const
{
    return static_cast<QAbstractButton*>(widget());
}

QString AccessibleButton::labelText(const QWidget* view)
{
    QStringList texts;
    collectLabels(view, view, texts);
    return texts.join(u", "_s);
}

QAccessible::State AccessibleButton::state() const
{
    QAccessible::State state = AccessibleView::state();
    state.pressed = button()->isDown();
    if (const std::optional<bool> on = AccessibleTraits::isOn(button())) {
        if (role() == QAccessible::PageTab) {
            state.selectable = true;
            state.selected = *on;
        } else {
            state.checkable = true;
            state.checked = *on;
        }
    }
    return state;
}

bool AccessibleButton::namedByToolTip() const
{
    return button()->accessibleName().isEmpty() && button()->text().isEmpty()
        && labelText(button()).isEmpty();
}

QString AccessibleButton::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name) {
        for (const QString& name : {button()->accessibleName(), button()->text(), labelText(button())}) {
            if (!name.isEmpty())
                return name;
        }
        return button()->toolTip();
    }
    // A tooltip that already names the button is not said again.
    if (kind == QAccessible::Description && namedByToolTip())
        return button()->accessibleDescription();
    return AccessibleView::text(kind);
}

QStringList AccessibleButton::actionNames() const
{
    QStringList names {pressAction()};
    // A choice of a group is chosen by pressing; only a switch or a toggle turns off again.
    const QAccessible::Role kind = role();
    if (AccessibleTraits::isOn(button()) && kind != QAccessible::RadioButton && kind != QAccessible::PageTab)
        names.append(toggleAction());
    return names + AccessibleView::actionNames();
}

void AccessibleButton::doAction(const QString& action)
{
    if (action != pressAction() && action != toggleAction()) {
        AccessibleView::doAction(action);
        return;
    }
    if (button()->isEnabled())
        button()->click();
}
