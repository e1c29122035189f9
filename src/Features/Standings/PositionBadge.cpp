#include "Features/Standings/PositionBadge.h"

#include "Core/Theme/Color.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/TabularDigits.h"
#include "DesignSystem/ViewEnvironment.h"
#include "Features/Standings/StandingsColumns.h"

#include <QFontMetricsF>
#include <QPainter>

PositionBadge::PositionBadge(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(StandingsColumns::position, circleSize);
    AccessibleTraits::setRole(this, QAccessible::StaticText);
}

void PositionBadge::setPosition(qint64 position)
{
    if (m_position == position)
        return;
    m_position = position;
    setAccessibleName(QString::number(position));
    update();
}

PositionBadge::Look PositionBadge::look(qint64 position, const InkPalette& ink)
{
    if (position == 1 || position == 2)
        return {Color::qualGreen(), Qt::white};
    if (position == 3)
        return {Color::playoffAmber(), Qt::white};
    return {Qt::transparent, ink.secondary};
}

PositionBadge::Look PositionBadge::currentLook() const
{
    return look(m_position, ViewEnvironment::ink(this));
}

void PositionBadge::paintEvent(QPaintEvent*)
{
    const Look colours = currentLook();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle((width() - circleSize) / 2.0, (height() - circleSize) / 2.0, circleSize, circleSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.circle);
    painter.drawEllipse(circle);

    const QFont font = Fonts::system(12, Fonts::Weight::bold);
    const QFontMetricsF metrics(font);
    const QString number = QString::number(m_position);
    const QPointF baseline(circle.center().x() - TabularDigits::width(font, number) / 2,
        circle.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    painter.setPen(colours.number);
    TabularDigits::draw(painter, baseline, font, number);
}
