#pragma once

#include <initializer_list>

class QWidget;

namespace TextColumn {

// Lines of text over one another, `spacing` apart, in a view of their own: laid beside a taller
// neighbour with a vertical alignment, the column keeps its own height and spacing instead of being
// stretched to the row's height, which would spread its lines apart.
QWidget* of(std::initializer_list<QWidget*> lines, int spacing);

} // namespace TextColumn
