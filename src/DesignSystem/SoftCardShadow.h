#pragma once

#include "DesignSystem/Compositing.h"

// The two-layer soft shadow under cards, round buttons, date pills and group chips.
namespace SoftCardShadow {

QList<ShadowLayer> layers();

// Casts the shadow under the view from what the function gives (the view's rectangle when none).
void apply(QWidget* view, Compositing::CasterFunction caster = {});

} // namespace SoftCardShadow
