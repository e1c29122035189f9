#include "Features/Updates/UpdateToastButton.h"

#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/Fonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// The small control size: a 20-point tall rounded button with 8 points beside its text.
constexpr int prominentHeight = 20;
constexpr int prominentPadding = 8;
constexpr qreal prominentRadius = 5;

} // namespace

UpdateToastButton::UpdateToastButton(Style style, QWidget* parent)
    : QAbstractButton(parent)
    , m_style(style)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFont(style == Style::plain ? Fonts::system(11.5, Fonts::Weight::semibold)
                                  : Fonts::system(11, Fonts::Weight::medium));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize UpdateToastButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    if (m_style == Style::plain)
        return {textWidth + 2, metrics.height()};
    return {textWidth + 2 * prominentPadding, prominentHeight};
}

void UpdateToastButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    QColor ink = palette().color(QPalette::WindowText);
    if (m_style == Style::prominent) {
        QColor fill = palette().color(QPalette::Highlight);
        if (isDown())
            fill = fill.darker(115);
        painter.fillPath(ContinuousShape::roundedRect(rect(), prominentRadius), fill);
        ink = palette().color(QPalette::HighlightedText);
    } else {
        ink.setAlphaF(isDown() ? 0.8f : 0.5f);
    }
    painter.setPen(ink);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
