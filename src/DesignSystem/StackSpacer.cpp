#include "DesignSystem/StackSpacer.h"

#include <QBoxLayout>

namespace StackSpacer {

void add(QBoxLayout& stack, int minimum)
{
    const bool horizontal
        = stack.direction() == QBoxLayout::LeftToRight || stack.direction() == QBoxLayout::RightToLeft;
    const int length = minimum + stack.spacing();
    stack.addSpacerItem(horizontal
            ? new QSpacerItem(length, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum)
            : new QSpacerItem(0, length, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
}

} // namespace StackSpacer
