#include "Features/Updates/UpdateSpinner.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr int spokes = 12;
constexpr int turnMs = 1000;

} // namespace

UpdateSpinner::UpdateSpinner(int diameter, QWidget* parent)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_turn(new QVariantAnimation(this))
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_turn->setStartValue(0);
    m_turn->setEndValue(spokes);
    m_turn->setDuration(turnMs);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

bool UpdateSpinner::isSpinning() const
{
    return m_turn->state() == QAbstractAnimation::Running;
}

void UpdateSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const int lead = m_turn->currentValue().toInt();
    const qreal outer = m_diameter / 2.0;
    QColor ink = palette().color(QPalette::WindowText);
    QPen pen(ink, std::max(1.5, m_diameter / 11.0), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < spokes; ++i) {
        // The spoke just passed is darkest; the others fade behind it.
        const int age = (lead - i + spokes) % spokes;
        ink.setAlphaF(float(1.0 - 0.75 * age / (spokes - 1)));
        pen.setColor(ink);
        painter.setPen(pen);
        const qreal angle = 2 * M_PI * i / spokes;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(direction * outer * 0.5, direction * (outer - pen.widthF() / 2));
    }
}

void UpdateSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_turn->start();
}

void UpdateSpinner::hideEvent(QHideEvent* event)
{
    m_turn->stop();
    QWidget::hideEvent(event);
}
