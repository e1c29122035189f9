#pragma once

class QPainter;
class QRectF;
class QWidget;

// The ring a focused control draws in its own paint while the keyboard moves the focus: two points of
// the palette's accent along its outline with a white hairline inside, so that it shows on pale and on
// accent-filled controls alike. The rings stay away after a pointer press until a key moves the focus.
namespace FocusRing {

constexpr double width = 2;
// The room a button whose label is a word keeps on each side of it, so that the ring clears the letters.
constexpr int labelRoom = int(width) + 1;

// Whether the control has the focus and its window is in keyboard mode.
bool isShown(const QWidget& control);
// Draws the ring along the outline, a rounded rectangle, when it is shown.
void paint(QPainter& painter, const QWidget& control, const QRectF& outline, double radius);

// Keyboard mode of a window: on once a key moved the focus, off after a pointer press in the window.
// Repaints the focused control, and the view that draws its ring, when it changes.
void setKeyboardMode(QWidget* window, bool on);
// Turns keyboard mode off at each pointer press in the window; once per shown window.
void followPointer(QWidget* window);

} // namespace FocusRing
