#pragma once

#include "Core/Theme/InkPalette.h"

#include <QObject>

// Announces each retint once the new inks are in place: views that keep a colour of their own (a round
// button's tint) take the new one, and the panel's root copies the inks into its environment.
class InkThemeNotifier : public QObject {
    Q_OBJECT

signals:
    void retinted();
};

// The process-wide current inks. They start neutral and change only through apply(); nothing is
// stored, the model re-applies its saved tint at every start. Main thread only.
namespace InkTheme {

QColor primary();
QColor secondary();
QColor tertiary();
QColor faint();
QColor accent();

// The five current inks as one palette, as the root view copies them into the environment.
InkPalette palette();

// Retints the current inks from the glass tint's hue and strength (both 0...1; values outside are
// clamped, a value that is not a number counts as 0). Redraws nothing by itself; announces the change
// through the notifier, on every call.
void apply(double hue, double strength);

InkThemeNotifier& notifier();

} // namespace InkTheme
