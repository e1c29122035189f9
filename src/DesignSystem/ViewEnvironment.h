#pragma once

#include "Core/Theme/InkPalette.h"

class QWidget;

// The values that travel down the widget tree: a widget reads those of the nearest widget, itself
// or an ancestor, that sets them, and the defaults where none does.
namespace ViewEnvironment {

// The neutral palette, made once and never retinted: what a view outside the panel reads.
const InkPalette& defaultInk();

InkPalette ink(const QWidget* view);
double glassSurface(const QWidget* view);

// Sets the value for the view and everything below it; an equal value is no change and repaints nothing.
void setInk(QWidget* view, const InkPalette& palette);
void setGlassSurface(QWidget* view, double surface);

} // namespace ViewEnvironment
