#include "Features/Teams/TeamStarButton.h"

#include "Core/Theme/InkTheme.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/SpringAnimation.h"
#include "DesignSystem/Symbols.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qreal symbolSize = 14;

} // namespace

TeamStarButton::TeamStarButton(QWidget* parent)
    : QAbstractButton(parent)
    , m_spring(new SpringAnimation(Spring(0.5, 0.85), this))
{
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(side, side);
    AccessibleTraits::setOn(this, false);
    connect(m_spring, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_level = value.toReal();
        update();
    });
}

void TeamStarButton::setFollowed(bool followed)
{
    if (m_followed == followed)
        return;
    m_followed = followed;
    AccessibleTraits::setOn(this, followed);
    const qreal target = followed ? 1 : 0;
    m_spring->stop();
    if (isVisible()) {
        m_spring->setStartValue(m_level);
        m_spring->setEndValue(target);
        m_spring->start();
    } else {
        m_level = target;
    }
    update();
}

QString TeamStarButton::symbolName() const
{
    return m_followed ? u"star.fill"_s : u"star"_s;
}

QColor TeamStarButton::symbolColor() const
{
    return m_followed ? InkTheme::accent() : InkTheme::faint();
}

void TeamStarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The two looks cross-fade while the spring runs.
    const qreal level = qBound(0.0, m_level, 1.0);
    if (level < 1) {
        painter.setOpacity(1 - level);
        Symbols::draw(painter, rect(), u"star", symbolSize, InkTheme::faint());
    }
    if (level > 0) {
        painter.setOpacity(level);
        Symbols::draw(painter, rect(), u"star.fill", symbolSize, InkTheme::accent());
    }
    painter.setOpacity(1);
    FocusRing::paint(painter, *this, rect(), side / 2.0);
}
