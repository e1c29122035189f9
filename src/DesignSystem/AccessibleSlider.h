#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class ValueControl;

// What assistive tools see of a value control: a slider from 0 to 1 with its value, moved by the
// control's key step. A value set from outside, or a step, writes it as a drag of the pointer does.
class AccessibleSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSlider(ValueControl* control);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    ValueControl* control() const;
};
