#include "DesignSystem/AccessibleView.h"

#include "DesignSystem/AccessibleTraits.h"

AccessibleView::AccessibleView(QWidget* view)
    : QAccessibleWidget(view)
{
}

QAccessible::Role AccessibleView::role() const
{
    return AccessibleTraits::role(widget(), QAccessibleWidget::role());
}
