#include "Features/Updates/UpdateTextLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// The width a line's text is laid out in when nothing constrains the label.
constexpr int naturalWidth = 10'000;

} // namespace

UpdateTextLabel::UpdateTextLabel(QWidget* parent)
    : QWidget(parent)
    , m_color(palette().color(QPalette::WindowText))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void UpdateTextLabel::setText(const QString& text)
{
    m_text = text;
    updateGeometry();
    update();
}

void UpdateTextLabel::setMaximumLines(int lines)
{
    m_maximumLines = lines;
    updateGeometry();
    update();
}

void UpdateTextLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void UpdateTextLabel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QStringList UpdateTextLabel::lines(int width) const
{
    QStringList result;
    if (m_text.isEmpty() || width <= 0)
        return result;
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (m_maximumLines > 0 && result.size() == m_maximumLines - 1) {
            // The last line allowed takes the rest of the text, cut with an ellipsis.
            const QString rest = m_text.mid(line.textStart()).simplified();
            result << QFontMetricsF(font()).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        result << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return result;
}

int UpdateTextLabel::heightForWidth(int width) const
{
    return int(std::ceil(QFontMetricsF(font()).lineSpacing() * lines(width).size()));
}

QSize UpdateTextLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const int width = int(std::ceil(metrics.horizontalAdvance(m_text)));
    return {std::min(width, naturalWidth), heightForWidth(std::max(width, 1))};
}

// The real height comes from heightForWidth once the layout knows the width; until then one line.
QSize UpdateTextLabel::minimumSizeHint() const
{
    return {0, m_text.isEmpty() ? 0 : int(std::ceil(QFontMetricsF(font()).lineSpacing()))};
}

void UpdateTextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_color);
    const qreal lineSpacing = QFontMetricsF(font()).lineSpacing();
    qreal y = 0;
    for (const QString& line : lines(width())) {
        painter.drawText(QRectF(0, y, width(), lineSpacing), int(m_alignment | Qt::AlignVCenter), line);
        y += lineSpacing;
    }
}

void UpdateTextLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}
