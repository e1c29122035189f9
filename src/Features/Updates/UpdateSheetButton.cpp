#include "Features/Updates/UpdateSheetButton.h"

#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/PressableButtonStyle.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int verticalPadding = 10;
constexpr qreal cornerRadius = 12;

} // namespace

UpdateSheetButton::UpdateSheetButton(const QColor& fill, const QColor& ink, QWidget* parent)
    : QAbstractButton(parent)
    , m_fill(fill)
    , m_ink(ink)
{
    setFocusPolicy(Qt::TabFocus);
    setFont(Fonts::system(13, Fonts::Weight::semibold));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    PressableButtonStyle::apply(this, 0.96);
}

void UpdateSheetButton::setColors(const QColor& fill, const QColor& ink)
{
    m_fill = fill;
    m_ink = ink;
    update();
}

QSize UpdateSheetButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()), metrics.height() + 2 * verticalPadding};
}

void UpdateSheetButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousShape::roundedRect(rect(), cornerRadius), m_fill);
    painter.setFont(font());
    painter.setPen(m_ink);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    FocusRing::paint(painter, *this, rect(), cornerRadius);
}
