#include "DesignSystem/PressableButton.h"

#include "DesignSystem/PressableButtonStyle.h"

PressableButton::PressableButton(qreal pressedScale, QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    PressableButtonStyle::apply(this, pressedScale);
}

// The children are the label; a glass card given to the button paints under them.
void PressableButton::paintEvent(QPaintEvent*) { }
