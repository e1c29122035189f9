#include "Features/Standings/GroupChip.h"

#include "Core/Theme/Color.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/InkSource.h"
#include "DesignSystem/PressableButtonStyle.h"
#include "DesignSystem/SoftCardShadow.h"
#include "DesignSystem/SpringAnimation.h"
#include "DesignSystem/ViewEnvironment.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

GroupChip::GroupChip(const QString& letter, QWidget* parent)
    : QAbstractButton(parent)
    , m_letter(letter)
    , m_swap(new SpringAnimation(Spring(0.2, 0.85), this))
{
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(chipSize, chipSize);
    AccessibleTraits::setRole(this, QAccessible::RadioButton);
    AccessibleTraits::setOn(this, false);
    setAccessibleName(u"Group "_s + letter);
    PressableButtonStyle::apply(this, 0.96);
    connect(m_swap, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_level = value.toReal();
        update();
    });
    SoftCardShadow::apply(this, [](const QRectF& bounds) {
        return Compositing::Caster {ContinuousShape::roundedRect(bounds, cornerRadius), 1};
    });
}

void GroupChip::setSelected(bool selected, bool animated)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    AccessibleTraits::setOn(this, selected);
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
    return {Color::mix(off.fill, on.fill, m_level), Color::mix(off.letter, on.letter, m_level)};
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
    FocusRing::paint(painter, *this, bounds, cornerRadius);
}
