#include "Features/Shared/CircleButtonRow.h"

#include "DesignSystem/CircleIconButton.h"

CircleButtonRow::CircleButtonRow(const QList<CircleIconButton*>& buttons, int spacing, QWidget* parent)
    : QWidget(parent)
{
    int x = 0;
    for (CircleIconButton* button : buttons) {
        button->setParent(this);
        button->move(x, 0);
        // Later buttons lie above the reach of earlier ones.
        button->raise();
        x += CircleIconButton::circleSize + spacing;
    }
    // The row ends with the last circle, as the layout around it expects; that button's reach to the
    // right lies outside the row and is given up, its reach below is kept.
    const int circles = buttons.isEmpty() ? 0 : x - spacing;
    setFixedSize(circles, CircleIconButton::hitSize);
}
