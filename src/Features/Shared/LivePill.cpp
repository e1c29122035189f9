#include "Features/Shared/LivePill.h"

#include "Core/Theme/Color.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/Compositing.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/InkSource.h"
#include "DesignSystem/Pulse.h"
#include "DesignSystem/TabularDigits.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal dotSize = 6;
constexpr qreal spacing = 5;
constexpr qreal horizontalPadding = 9;
constexpr qreal verticalPadding = 5;

QFont pillFont()
{
    return Fonts::tracked(Fonts::system(10, Fonts::Weight::bold), 0.4);
}

} // namespace

LivePill::LivePill(int count, QWidget* parent)
    : QWidget(parent)
    , m_count(count)
    , m_textWidth(TabularDigits::width(pillFont(), text()))
    , m_pulse(new Pulse(this, 850, Pulse::OnShow::restart, [this] { return dotRect(); }))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    AccessibleTraits::setRole(this, QAccessible::StaticText);
    setAccessibleName(text());
    Compositing::of(this)->setShadow(
        [](const QRectF& bounds) {
            return Compositing::Caster {ContinuousShape::capsule(bounds), 1};
        },
        {{Inks::faded(Color::liveRed(), 0.4), 5, QPointF(0, 2)}});
}

void LivePill::setCount(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    m_textWidth = TabularDigits::width(pillFont(), text());
    setAccessibleName(text());
    updateGeometry();
    update();
}

QString LivePill::text() const
{
    return text(m_count);
}

QString LivePill::text(int count)
{
    return tr("%1 LIVE").arg(count);
}

qreal LivePill::dotOpacity() const
{
    return 1 - 0.5 * m_pulse->level();
}

QSize LivePill::sizeHint() const
{
    const qreal content = dotSize + spacing + m_textWidth;
    const qreal height = qMax(dotSize, QFontMetricsF(pillFont()).height());
    return QSize(
        int(std::ceil(content + 2 * horizontalPadding)), int(std::ceil(height + 2 * verticalPadding)));
}

// The dot leads the content, which is centred in the pill.
QRectF LivePill::dotRect() const
{
    const qreal contentWidth = dotSize + spacing + m_textWidth;
    return QRectF((width() - contentWidth) / 2, (height() - dotSize) / 2, dotSize, dotSize);
}

void LivePill::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    ContinuousShape::fillCapsule(painter, bounds, event->region().boundingRect(), Color::liveRed());

    const QRectF dot = dotRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Inks::faded(Qt::white, dotOpacity()));
    painter.drawEllipse(dot);

    // A pulse frame repaints the dot alone; the text lies beside it.
    const QRectF label(dot.right() + spacing, 0, m_textWidth, bounds.height());
    if (!event->region().intersects(label.toAlignedRect()))
        return;
    const QFont font = pillFont();
    const QFontMetricsF metrics(font);
    painter.setPen(Qt::white);
    const qreal baseline = (bounds.height() - metrics.height()) / 2 + metrics.ascent();
    TabularDigits::draw(painter, QPointF(label.left(), baseline), font, text());
}
