#include "DesignSystem/AccessibleSlider.h"

#include "DesignSystem/ValueControl.h"

AccessibleSlider::AccessibleSlider(ValueControl* control)
    : QAccessibleWidget(control, QAccessible::Slider)
{
}

ValueControl* AccessibleSlider::control() const
{
    return static_cast<ValueControl*>(widget());
}

void* AccessibleSlider::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant AccessibleSlider::currentValue() const
{
    return control()->value();
}

void AccessibleSlider::setCurrentValue(const QVariant& value)
{
    bool number = false;
    const double wanted = value.toDouble(&number);
    if (number && control()->isEnabled())
        control()->edit(wanted);
}

QVariant AccessibleSlider::maximumValue() const
{
    return 1.0;
}

QVariant AccessibleSlider::minimumValue() const
{
    return 0.0;
}

QVariant AccessibleSlider::minimumStepSize() const
{
    return control()->keyStep();
}

QStringList AccessibleSlider::actionNames() const
{
    return QStringList {increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
}

void AccessibleSlider::doAction(const QString& action)
{
    if (action == increaseAction())
        control()->stepUp();
    else if (action == decreaseAction())
        control()->stepDown();
    else
        QAccessibleWidget::doAction(action);
}
