#include "Features/Updates/UpdateProgressBar.h"

#include "DesignSystem/ContinuousShape.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr int barHeight = 5;
constexpr int sweepMs = 1200;
constexpr qreal sweepLength = 0.35; // of the track

} // namespace

UpdateProgressBar::UpdateProgressBar(int width, QWidget* parent)
    : QWidget(parent)
    , m_tint(palette().color(QPalette::Highlight))
    , m_sweep(new QVariantAnimation(this))
{
    setFixedSize(width, barHeight);
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(1.0);
    m_sweep->setDuration(sweepMs);
    m_sweep->setLoopCount(-1);
    m_sweep->setEasingCurve(QEasingCurve::InOutSine);
    connect(m_sweep, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void UpdateProgressBar::setValue(std::optional<double> value)
{
    if (value)
        value = std::clamp(*value, 0.0, 1.0);
    m_value = value;
    updateSweep();
    update();
}

void UpdateProgressBar::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
}

QSize UpdateProgressBar::sizeHint() const
{
    return size();
}

void UpdateProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = rect();
    QColor trackInk = palette().color(QPalette::WindowText);
    trackInk.setAlphaF(0.12f);
    painter.fillPath(ContinuousShape::capsule(track), trackInk);

    QRectF fill = track;
    if (m_value) {
        fill.setWidth(track.width() * *m_value);
    } else {
        const qreal position = m_sweep->currentValue().toDouble() * (1 + sweepLength) - sweepLength;
        fill = QRectF(track.width() * position, 0, track.width() * sweepLength, track.height()) & track;
    }
    if (fill.width() > 0) {
        painter.setClipPath(ContinuousShape::capsule(track));
        painter.fillPath(ContinuousShape::capsule(fill), m_tint);
    }
}

void UpdateProgressBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateSweep();
}

void UpdateProgressBar::hideEvent(QHideEvent* event)
{
    m_sweep->stop();
    QWidget::hideEvent(event);
}

void UpdateProgressBar::updateSweep()
{
    if (!m_value && isVisible())
        m_sweep->start();
    else
        m_sweep->stop();
}
