#include "Features/Fixtures/DatePill.h"

#include "Core/Support/WCFormatters.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/InkSource.h"
#include "DesignSystem/PressableButtonStyle.h"
#include "DesignSystem/SoftCardShadow.h"
#include "DesignSystem/TabularDigits.h"
#include "DesignSystem/ViewEnvironment.h"
#include "Features/Fixtures/DayKey.h"

#include <QFontMetricsF>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

QFont weekdayFont()
{
    return Fonts::tracked(Fonts::system(9, Fonts::Weight::bold), 0.3);
}

QFont dayFont()
{
    return Fonts::system(15, Fonts::Weight::bold);
}

constexpr qreal dotSize = 4;
constexpr qreal rowSpacing = 2;

} // namespace

DatePill::DatePill(const QString& key, QWidget* parent)
    : QAbstractButton(parent)
    , m_key(key)
{
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(pillSize);
    AccessibleTraits::setRole(this, QAccessible::RadioButton);
    AccessibleTraits::setOn(this, false);
    // Readers hear the whole date, "Thu, Jun 11"; a key that is no day is all there is to say.
    m_date = key;
    if (const auto day = DayKey::day(key)) {
        m_weekday = WCFormatters::weekdayShort().string(*day).toUpper();
        m_day = WCFormatters::dayNumber().string(*day);
        m_date = WCFormatters::friendlyDate().string(*day);
    }
    setAccessibleName(m_date);
    PressableButtonStyle::apply(this, 0.96);
    SoftCardShadow::apply(this, [](const QRectF& bounds) {
        return Compositing::Caster {ContinuousShape::roundedRect(bounds, cornerRadius), 1};
    });
}

void DatePill::setState(bool selected, bool isToday)
{
    if (m_selected == selected && m_today == isToday)
        return;
    m_selected = selected;
    m_today = isToday;
    AccessibleTraits::setOn(this, selected);
    setAccessibleName(isToday ? m_date + u", today"_s : m_date);
    update();
}

DatePill::Look DatePill::look(bool selected, bool isToday, const InkPalette& ink)
{
    const QColor white(Qt::white);
    Look look;
    look.fill = selected ? ink.accent : Inks::faded(white, 0.45);
    if (isToday && !selected) {
        look.border = Inks::faded(ink.accent, 0.55);
        look.borderWidth = 1.5;
    } else {
        look.border = Inks::faded(white, 0.5);
        look.borderWidth = 1;
    }
    look.weekday = selected ? Inks::faded(white, 0.85) : ink.tertiary;
    look.day = selected ? white : ink.primary;
    if (!isToday)
        look.dot = Qt::transparent;
    else
        look.dot = selected ? Inks::faded(white, 0.9) : ink.accent;
    return look;
}

DatePill::Look DatePill::currentLook() const
{
    return look(m_selected, m_today, ViewEnvironment::ink(this));
}

void DatePill::paintEvent(QPaintEvent*)
{
    const Look look = currentLook();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(ContinuousShape::roundedRect(bounds, cornerRadius), look.fill);
    const qreal inset = look.borderWidth / 2;
    painter.setPen(QPen(look.border, look.borderWidth));
    painter.drawPath(
        ContinuousShape::roundedRect(bounds.adjusted(inset, inset, -inset, -inset), cornerRadius - inset));

    const QFont weekday = weekdayFont();
    const QFont day = dayFont();
    const QFontMetricsF weekdayMetrics(weekday);
    const QFontMetricsF dayMetrics(day);
    const qreal stack = weekdayMetrics.height() + rowSpacing + dayMetrics.height() + rowSpacing + dotSize;
    qreal y = (bounds.height() - stack) / 2;

    painter.setPen(look.weekday);
    painter.setFont(weekday);
    painter.drawText(QPointF((bounds.width() - weekdayMetrics.horizontalAdvance(m_weekday)) / 2,
                         y + weekdayMetrics.ascent()),
        m_weekday);
    y += weekdayMetrics.height() + rowSpacing;

    painter.setPen(look.day);
    TabularDigits::draw(painter,
        QPointF((bounds.width() - TabularDigits::width(day, m_day)) / 2, y + dayMetrics.ascent()), day,
        m_day);
    y += dayMetrics.height() + rowSpacing;

    painter.setPen(Qt::NoPen);
    painter.setBrush(look.dot);
    painter.drawEllipse(QRectF((bounds.width() - dotSize) / 2, y, dotSize, dotSize));
    FocusRing::paint(painter, *this, bounds, cornerRadius);
}
