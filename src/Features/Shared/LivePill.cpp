#include "Features/Shared/LivePill.h"

#include "Core/Theme/Color.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/Compositing.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/InkSource.h"
#include "DesignSystem/TabularDigits.h"
#include "Features/Shared/PulseAnimation.h"

#include <QFontMetricsF>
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
    , m_pulse(
          new PulseAnimation(this, 850, [this] { return dotRect().toAlignedRect().adjusted(-1, -1, 1, 1); }))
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
    const QFont font = pillFont();
    const qreal content = dotSize + spacing + TabularDigits::width(font, text());
    const qreal height = qMax(dotSize, QFontMetricsF(font).height());
    return QSize(
        int(std::ceil(content + 2 * horizontalPadding)), int(std::ceil(height + 2 * verticalPadding)));
}

// The dot leads the content, which is centred in the pill.
QRectF LivePill::dotRect() const
{
    const qreal contentWidth = dotSize + spacing + TabularDigits::width(pillFont(), text());
    return QRectF((width() - contentWidth) / 2, (height() - dotSize) / 2, dotSize, dotSize);
}

void LivePill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(ContinuousShape::capsule(bounds), Color::liveRed());

    const QRectF dot = dotRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Inks::faded(Qt::white, dotOpacity()));
    painter.drawEllipse(dot);

    const QFont font = pillFont();
    const QFontMetricsF metrics(font);
    painter.setPen(Qt::white);
    const qreal baseline = (bounds.height() - metrics.height()) / 2 + metrics.ascent();
    TabularDigits::draw(painter, QPointF(dot.right() + spacing, baseline), font, text());
}
