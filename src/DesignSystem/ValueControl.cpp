#include "DesignSystem/ValueControl.h"

#include "DesignSystem/Compositing.h"

#include <QAccessible>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace {

double unit(double value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

constexpr double pageStep = 0.25;
// A value this close to a grid point is on it: sums of steps are not exact.
constexpr double gridTolerance = 1e-9;

} // namespace

ValueControl::ValueControl(int height, QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
}

void ValueControl::setValue(double value)
{
    value = unit(value);
    if (m_value == value)
        return;
    m_value = value;
    update();
    // The knob's shadow reaches past the control.
    if (Compositing* compositing = Compositing::find(this))
        compositing->shadowChanged();
    QAccessibleValueChangeEvent event(this, m_value);
    QAccessible::updateAccessibility(&event);
}

void ValueControl::setKeyStep(double step)
{
    if (step > 0 && step <= 1)
        m_keyStep = step;
}

void ValueControl::edit(double value)
{
    setValue(value);
    emit valueEdited(m_value);
}

void ValueControl::stepUp()
{
    moveBy(m_keyStep);
}

void ValueControl::stepDown()
{
    moveBy(-m_keyStep);
}

void ValueControl::moveBy(double delta)
{
    if (delta == 0)
        return;
    // To the next point of the delta's grid in its direction, so that presses land on the same values
    // whatever the value they start from.
    const double size = std::abs(delta);
    const double position = m_value / size;
    const double target
        = delta > 0 ? std::floor(position + gridTolerance) + 1 : std::ceil(position - gridTolerance) - 1;
    edit(target * size);
}

void ValueControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    editAt(event->position().x());
}

void ValueControl::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        editAt(event->position().x());
}

void ValueControl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        stepDown();
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        stepUp();
        break;
    case Qt::Key_PageDown:
        moveBy(-pageStep);
        break;
    case Qt::Key_PageUp:
        moveBy(pageStep);
        break;
    case Qt::Key_Home:
        edit(0);
        break;
    case Qt::Key_End:
        edit(1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ValueControl::editAt(qreal x)
{
    const std::optional<double> value = valueAt(x);
    if (value)
        edit(*value);
}
