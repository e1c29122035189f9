#include "DesignSystem/LiveTag.h"

#include "Core/Theme/Color.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/Easing.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/TabularDigits.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr qreal horizontalPadding = 7;
constexpr qreal verticalPadding = 3;
constexpr qreal dot = 6;
constexpr qreal spacing = 4;
constexpr qreal dimmed = 0.35;

QVariantAnimation* breath(qreal from, qreal to, QObject* parent)
{
    auto* animation = new QVariantAnimation(parent);
    animation->setDuration(850);
    animation->setEasingCurve(Easing::easeInOut());
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

} // namespace

LiveTag::LiveTag(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_pulse(new QSequentialAnimationGroup(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (auto* half : {breath(1, dimmed, m_pulse), breath(dimmed, 1, m_pulse)}) {
        connect(half, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_dotOpacity = value.toReal();
            // Only the dot changes; a pixel more for its antialiased edge.
            update(dotRect().toAlignedRect().adjusted(-1, -1, 1, 1));
        });
        m_pulse->addAnimation(half);
    }
    m_pulse->setLoopCount(-1);
}

void LiveTag::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

bool LiveTag::isPulsing() const
{
    return m_pulse->state() == QAbstractAnimation::Running;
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

void LiveTag::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_pulse->state() == QAbstractAnimation::Paused)
        m_pulse->resume();
    else
        m_pulse->start();
}

void LiveTag::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_pulse->state() == QAbstractAnimation::Running)
        m_pulse->pause();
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
    painter.fillPath(ContinuousShape::capsule(bounds), ground);

    QColor dotColour = Color::liveRed();
    dotColour.setAlphaF(float(m_dotOpacity));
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
