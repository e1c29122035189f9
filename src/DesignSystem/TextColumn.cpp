#include "DesignSystem/TextColumn.h"

#include <QBoxLayout>
#include <QWidget>

namespace TextColumn {

QWidget* of(std::initializer_list<QWidget*> lines, int spacing)
{
    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    for (QWidget* line : lines)
        stack->addWidget(line);
    return column;
}

} // namespace TextColumn
