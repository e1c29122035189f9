#include "DesignSystem/HueStrip.h"

#include "DesignSystem/Compositing.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/FocusRing.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal trackHeight = 10;

} // namespace

HueStrip::HueStrip(QWidget* parent)
    : ValueControl(controlHeight, parent)
{
    for (int stop = 0; stop <= 10; ++stop)
        m_colors.append(colorFor(stop * 0.1));
    Compositing::of(this)->setShadow(
        [this](const QRectF&) {
            return Compositing::Caster {ContinuousShape::circle(knobRect()), 1};
        },
        {{QColor::fromRgbF(0, 0, 0, 0.2f), 2, QPointF(0, 1)}});
}

// The shadow asks this view where its shape is; it must not ask once the members are gone.
HueStrip::~HueStrip()
{
    delete Compositing::find(this);
}

QColor HueStrip::colorFor(double hue)
{
    return QColor::fromHsvF(float(std::clamp(hue, 0.0, 1.0)), 0.7f, 0.9f);
}

qreal HueStrip::knobLeft(double hue, qreal width)
{
    return (width - knobSize) * hue;
}

// Track and knob stack from the control's top edge, centred on one line.
QRectF HueStrip::knobRect() const
{
    return QRectF(knobLeft(value(), width()), 0, knobSize, knobSize);
}

QSize HueStrip::sizeHint() const
{
    return QSize(200, controlHeight);
}

std::optional<double> HueStrip::valueAt(qreal x) const
{
    if (width() <= 0)
        return std::nullopt;
    return std::clamp(x / width(), 0.0, 1.0);
}

void HueStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, (knobSize - trackHeight) / 2, width(), trackHeight);
    QLinearGradient rainbow(track.topLeft(), track.topRight());
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        rainbow.setColorAt(qreal(i) / qreal(m_colors.size() - 1), m_colors[i]);
    painter.fillPath(ContinuousShape::capsule(track), rainbow);

    const QRectF knob = knobRect();
    painter.fillPath(ContinuousShape::circle(knob), colorFor(value()));
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(knob.adjusted(1, 1, -1, -1));
    FocusRing::paint(painter, *this, rect(), height() / 2.0);
}
