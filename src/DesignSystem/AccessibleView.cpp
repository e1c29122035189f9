#include "DesignSystem/AccessibleView.h"

#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/ReadingOrder.h"

#include <QWidget>

AccessibleView::AccessibleView(QWidget* view, QAccessible::Role role)
    : QAccessibleWidget(view, role)
{
}

QAccessible::Role AccessibleView::role() const
{
    return AccessibleTraits::role(widget(), QAccessibleWidget::role());
}

int AccessibleView::childCount() const
{
    return int(ReadingOrder::children(widget()).size());
}

QAccessibleInterface* AccessibleView::child(int index) const
{
    const QList<QWidget*> children = ReadingOrder::children(widget());
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                 : nullptr;
}

int AccessibleView::indexOfChild(const QAccessibleInterface* child) const
{
    auto* view = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
    return view ? int(ReadingOrder::children(widget()).indexOf(view)) : -1;
}
