#include "Features/Shared/Hairline.h"

#include <QPainter>

Hairline::Hairline(qreal inset, QWidget* parent)
    : QWidget(parent)
    , m_inset(inset)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Hairline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRectF(m_inset, 0, width() - 2 * m_inset, 1), QColor::fromRgbF(0, 0, 0, 0.05f));
}
