#pragma once

#include <QList>

class QWidget;

// The order in which a reader meets the views of a page and Tab visits its controls: as the layouts lay
// them out, top to bottom and leading to trailing, nested layouts in place; children that no layout
// places follow in the order they were added. A focus group is one stop, its entry.
namespace ReadingOrder {

// The widgets a reader meets where the stand-in is laid out: views its parent places beside the layout,
// over the stand-in's room.
void readAs(QWidget* standIn, const QList<QWidget*>& widgets);

// The view's child widgets in that order; windows of their own are left out.
QList<QWidget*> children(const QWidget* view);

// Whether Tab stops at the widget: shown inside the scope, enabled and taking focus from the keyboard.
bool takesTab(const QWidget* widget, const QWidget* scope);

// The stops inside the scope, in order. The scope itself may still be hidden: a page about to slide in.
QList<QWidget*> stops(const QWidget* scope);

// The stop after (forward) or before the given widget, wrapping at the ends; the first or the last stop
// when the widget is none of them, and none when the scope has no stop.
QWidget* next(const QWidget* scope, const QWidget* from, bool forward);

} // namespace ReadingOrder
