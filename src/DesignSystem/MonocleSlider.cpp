#include "DesignSystem/MonocleSlider.h"

#include "DesignSystem/Compositing.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/FocusRing.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal tickWidth = 1.5;
constexpr qreal tickHeight = 9;
constexpr qreal knobCentre = MonocleSlider::knobWidth / 2;

} // namespace

MonocleSlider::MonocleSlider(const QColor& tint, int tickCount, QWidget* parent)
    : ValueControl(controlHeight, parent)
    , m_tint(tint)
    , m_tickCount(qMax(0, tickCount))
{
    // A key press lights one more tick, or puts one out.
    if (m_tickCount > 1)
        setKeyStep(1.0 / (m_tickCount - 1));
    Compositing::of(this)->setShadow(
        [this](const QRectF&) {
            return Compositing::Caster {ContinuousShape::capsule(knobRect(value(), width())), 1};
        },
        {{QColor::fromRgbF(0, 0, 0, 0.22f), 3, QPointF(0, 1)}});
}

// The shadow asks this view where its shape is; it must not ask once the members are gone.
MonocleSlider::~MonocleSlider()
{
    delete Compositing::find(this);
}

void MonocleSlider::setTint(const QColor& tint)
{
    if (m_tint == tint)
        return;
    m_tint = tint;
    update();
}

qreal MonocleSlider::track(qreal width)
{
    return qMax(width - knobWidth, 1.0);
}

qreal MonocleSlider::tickPosition(int index, int count)
{
    return count == 1 ? 0 : qreal(index) / qreal(count - 1);
}

QRectF MonocleSlider::tickRect(int index, int count, qreal width)
{
    const qreal left = knobCentre + tickPosition(index, count) * track(width) - tickWidth / 2;
    return QRectF(left, (controlHeight - tickHeight) / 2, tickWidth, tickHeight);
}

bool MonocleSlider::isTickLit(int index, int count, double value)
{
    return tickPosition(index, count) <= value;
}

QRectF MonocleSlider::knobRect(double value, qreal width)
{
    return QRectF(value * track(width), (controlHeight - knobHeight) / 2, knobWidth, knobHeight);
}

QSize MonocleSlider::sizeHint() const
{
    return QSize(200, controlHeight);
}

std::optional<double> MonocleSlider::valueAt(qreal x) const
{
    return std::clamp((x - knobCentre) / track(width()), 0.0, 1.0);
}

void MonocleSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor lit = m_tint;
    lit.setAlphaF(0.85f);
    const QColor unlit = QColor::fromRgbF(0, 0, 0, 0.15f);
    for (int i = 0; i < m_tickCount; ++i)
        painter.fillRect(tickRect(i, m_tickCount, width()), isTickLit(i, m_tickCount, value()) ? lit : unlit);
    painter.fillPath(ContinuousShape::capsule(knobRect(value(), width())), Qt::white);
    FocusRing::paint(painter, *this, rect(), height() / 2.0);
}
