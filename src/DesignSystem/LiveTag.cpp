#include "DesignSystem/LiveTag.h"

#include "Core/Theme/Color.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/Pulse.h"
#include "DesignSystem/TabularDigits.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal horizontalPadding = 7;
constexpr qreal verticalPadding = 3;
constexpr qreal dot = 6;
constexpr qreal spacing = 4;
constexpr qreal dimmed = 0.35;

} // namespace

LiveTag::LiveTag(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    // The pulse lives as long as the tag: hidden, it waits where it was. Only the dot changes.
    , m_pulse(new Pulse(this, 850, Pulse::OnShow::resume, [this] { return dotRect(); }))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LiveTag::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

qreal LiveTag::dotOpacity() const
{
    return 1 - (1 - dimmed) * m_pulse->level();
}

bool LiveTag::isPulsing() const
{
    return m_pulse->isRunning();
}

QFont LiveTag::font()
{
    return Fonts::tracked(Fonts::system(10, Fonts::Weight::bold), 0.3);
}

QSize LiveTag::sizeHint() const
{
    const QFont textFont = font();
    const qreal width = 2 * horizontalPadding + dot + spacing + TabularDigits::width(textFont, m_text);
    const qreal height = 2 * verticalPadding + qMax(dot, QFontMetricsF(textFont).height());
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

QRectF LiveTag::dotRect() const
{
    return QRectF(horizontalPadding, QRectF(rect()).center().y() - dot / 2, dot, dot);
}

void LiveTag::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    QColor ground = Color::liveRed();
    ground.setAlphaF(0.13f);
    ContinuousShape::fillCapsule(painter, bounds, event->region().boundingRect(), ground);

    QColor dotColour = Color::liveRed();
    dotColour.setAlphaF(float(dotOpacity()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColour);
    painter.drawEllipse(dotRect());

    // A pulse frame repaints the dot alone; the text lies beside it.
    const qreal textLeft = horizontalPadding + dot + spacing;
    if (!event->region().intersects(QRectF(textLeft, 0, width() - textLeft, height()).toAlignedRect()))
        return;
    const QFont textFont = font();
    const QFontMetricsF metrics(textFont);
    const qreal baseline = bounds.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    painter.setPen(Color::liveRed());
    TabularDigits::draw(painter, QPointF(textLeft, baseline), textFont, m_text);
}
