#include "Features/Standings/GroupChip.h"

#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/InkSource.h"
#include "DesignSystem/PressableButtonStyle.h"
#include "DesignSystem/SoftCardShadow.h"
#include "DesignSystem/SpringAnimation.h"
#include "DesignSystem/ViewEnvironment.h"

#include <QPainter>

namespace {

QColor mixed(const QColor& from, const QColor& to, qreal level)
{
    const auto channel = [level](float a, float b) { return a + (b - a) * float(level); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
        channel(from.blueF(), to.blueF()), qBound(0.0f, channel(from.alphaF(), to.alphaF()), 1.0f));
}

} // namespace

GroupChip::GroupChip(const QString& letter, QWidget* parent)
    : QAbstractButton(parent)
    , m_letter(letter)
    , m_swap(new SpringAnimation(Spring(0.2, 0.85), this))
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(chipSize, chipSize);
    PressableButtonStyle::apply(this, 0.96);
    connect(m_swap, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_level = value.toReal();
        update();
    });
    SoftCardShadow::apply(this, [](const QRectF& bounds) {
        return SurfaceEffect::Caster {ContinuousShape::roundedRect(bounds, cornerRadius), 1};
    });
}

void GroupChip::setSelected(bool selected, bool animated)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    m_swap->stop();
    const qreal target = selected ? 1 : 0;
    if (!animated) {
        m_level = target;
        update();
        return;
    }
    m_swap->setStartValue(m_level);
    m_swap->setEndValue(target);
    m_swap->start();
}

GroupChip::Look GroupChip::look(bool selected, const InkPalette& ink)
{
    if (selected)
        return {ink.accent, Qt::white};
    return {Inks::faded(Qt::white, 0.45), ink.secondary};
}

GroupChip::Look GroupChip::currentLook() const
{
    const InkPalette ink = ViewEnvironment::ink(this);
    const Look off = look(false, ink);
    const Look on = look(true, ink);
    // The spring may overshoot a little; the colours stay between the two ends.
    const qreal level = qBound(0.0, m_level, 1.0);
    return {mixed(off.fill, on.fill, level), mixed(off.letter, on.letter, level)};
}

void GroupChip::paintEvent(QPaintEvent*)
{
    const Look colours = currentLook();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(ContinuousShape::roundedRect(bounds, cornerRadius), colours.fill);
    painter.setPen(QPen(Inks::faded(Qt::white, 0.5), 1));
    painter.drawPath(ContinuousShape::roundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5));
    painter.setPen(colours.letter);
    painter.setFont(Fonts::system(14, Fonts::Weight::bold));
    painter.drawText(bounds, Qt::AlignCenter, m_letter);
}
