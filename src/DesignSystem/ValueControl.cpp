#include "DesignSystem/ValueControl.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

double unit(double value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

} // namespace

ValueControl::ValueControl(int height, QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ValueControl::setValue(double value)
{
    value = unit(value);
    if (m_value == value)
        return;
    m_value = value;
    update();
}

void ValueControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    edit(event->position().x());
}

void ValueControl::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        edit(event->position().x());
}

void ValueControl::edit(qreal x)
{
    const std::optional<double> value = valueAt(x);
    if (!value)
        return;
    setValue(*value);
    emit valueEdited(m_value);
}
