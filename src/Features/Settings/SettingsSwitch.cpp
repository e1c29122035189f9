#include "Features/Settings/SettingsSwitch.h"

#include "Core/Theme/InkTheme.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/FocusRing.h"

#include <QPainter>
#include <QVariantAnimation>

SettingsSwitch::SettingsSwitch(QWidget* parent)
    : QAbstractButton(parent)
    , m_slide(new QVariantAnimation(this))
{
    setFixedSize(trackSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    AccessibleTraits::setRole(this, QAccessible::CheckBox);
    AccessibleTraits::setOn(this, false);
    m_slide->setDuration(180);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] { emit switched(!m_on); });
}

void SettingsSwitch::setOn(bool on)
{
    const qreal target = on ? 1 : 0;
    m_on = on;
    AccessibleTraits::setOn(this, on);
    if (m_position == target && m_slide->state() != QAbstractAnimation::Running)
        return;
    m_slide->stop();
    if (!isVisible()) {
        m_position = target;
        update();
        return;
    }
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(target);
    m_slide->start();
}

QSize SettingsSwitch::sizeHint() const
{
    return trackSize;
}

void SettingsSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    QColor off(0, 0, 0, 28);
    QColor fill = InkTheme::accent();
    fill.setAlphaF(float(m_position));
    painter.setPen(Qt::NoPen);
    painter.setBrush(off);
    painter.drawRoundedRect(track, radius, radius);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);

    const qreal inset = 2;
    const qreal knob = track.height() - 2 * inset;
    const qreal travel = track.width() - 2 * inset - knob;
    const QRectF knobRect(track.left() + inset + travel * m_position, track.top() + inset, knob, knob);
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawEllipse(knobRect.translated(0, 0.8));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
    FocusRing::paint(painter, *this, rect(), radius + 0.5);
}
