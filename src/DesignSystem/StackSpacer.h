#pragma once

class QBoxLayout;

namespace StackSpacer {

// Adds a flexible spacer of at least `minimum` points to a stack. The panel's stacks space every
// child, spacers included, so the least gap it makes is the minimum with the stack's spacing on both
// of its sides; Qt spaces only between shown widgets and leaves a spacer out, hence the spacing is
// added to the minimum here.
void add(QBoxLayout& stack, int minimum);

} // namespace StackSpacer
