#include "DesignSystem/PlainTextLabel.h"

#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/TabularDigits.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Wide enough for any line a panel shows, small enough for the text engine's fixed-point widths.
constexpr qreal unboundedWidth = 1e6;

} // namespace

PlainTextLabel::PlainTextLabel(const QFont& font, InkSource ink, QWidget* parent)
    : QWidget(parent)
    , m_ink(std::move(ink))
{
    AccessibleTraits::setRole(this, QAccessible::StaticText);
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PlainTextLabel::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    // Readers get the whole text, also where the label cuts it.
    setAccessibleName(text);
    textChanged();
}

void PlainTextLabel::setInk(InkSource ink)
{
    m_ink = std::move(ink);
    update();
}

QColor PlainTextLabel::color() const
{
    return m_ink ? m_ink(*this) : QColor(Qt::black);
}

void PlainTextLabel::setLineLimit(int lines)
{
    m_lineLimit = qMax(0, lines);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(hasHeightForWidth());
    // A fixed height would hold wrapped text to the one line of its size hint.
    if (hasHeightForWidth() && policy.verticalPolicy() == QSizePolicy::Fixed)
        policy.setVerticalPolicy(QSizePolicy::Preferred);
    setSizePolicy(policy);
    textChanged();
}

void PlainTextLabel::setMinimumScaleFactor(qreal factor)
{
    m_minimumScale = qBound(0.01, factor, 1.0);
    update();
}

void PlainTextLabel::setTextAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void PlainTextLabel::setTabularDigits(bool tabular)
{
    m_tabular = tabular;
    textChanged();
}

void PlainTextLabel::textChanged()
{
    updateGeometry();
    update();
}

qreal PlainTextLabel::naturalWidth(const QString& line) const
{
    if (m_tabular)
        return TabularDigits::width(font(), line);
    // Measured by the engine that breaks the lines: the font metrics' advance can fall short of it by a
    // point (digits), and a label given that width would break a line that fits.
    QTextLayout engine(line, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    engine.setTextOption(option);
    engine.beginLayout();
    QTextLine measured = engine.createLine();
    if (measured.isValid())
        measured.setLineWidth(unboundedWidth);
    engine.endLayout();
    return measured.isValid() ? measured.naturalTextWidth() : 0;
}

PlainTextLabel::Layout PlainTextLabel::layoutFor(qreal width) const
{
    return m_lineLimit == 1 ? singleLine(width) : wrapped(width);
}

PlainTextLabel::Layout PlainTextLabel::singleLine(qreal width) const
{
    const QFontMetricsF metrics(font());
    // A line break of the service's text does not start a second line here.
    QString line = m_text;
    line.replace(u'\n', u' ');
    const qreal natural = naturalWidth(line);
    Layout layout;
    layout.size = QSizeF(natural, metrics.lineSpacing());
    if (natural > width && natural > 0)
        layout.scale = qMax(m_minimumScale, width / natural);
    // A hair of tolerance: a line that fits exactly must not lose its last letter to rounding.
    if (natural * layout.scale > width + 0.01) {
        line = metrics.elidedText(line, Qt::ElideRight, width / layout.scale);
        layout.truncated = true;
        layout.size.setWidth(naturalWidth(line));
    }
    layout.lines = {line};
    return layout;
}

PlainTextLabel::Layout PlainTextLabel::wrapped(qreal width) const
{
    const QFontMetricsF metrics(font());
    QString text = m_text;
    text.replace(u'\n', QChar::LineSeparator);

    QTextLayout engine(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    engine.setTextOption(option);

    Layout layout;
    qreal widest = 0;
    engine.beginLayout();
    for (QTextLine line = engine.createLine(); line.isValid(); line = engine.createLine()) {
        line.setLineWidth(qMax<qreal>(width, 1));
        const int start = line.textStart();
        const bool last = m_lineLimit > 0 && layout.lines.size() + 1 == m_lineLimit;
        const bool more = start + line.textLength() < text.size();
        QString shown;
        if (last && more) {
            // The rest of the text is cut at the end of the last allowed line.
            QString rest = text.mid(start);
            rest.replace(QChar::LineSeparator, u' ');
            shown = metrics.elidedText(rest, Qt::ElideRight, width);
            layout.truncated = true;
        } else {
            shown = text.mid(start, line.textLength());
            while (!shown.isEmpty() && (shown.back().isSpace() || shown.back() == QChar::LineSeparator))
                shown.chop(1);
        }
        layout.lines.append(shown);
        widest = qMax(widest, naturalWidth(shown));
        if (last)
            break;
    }
    engine.endLayout();
    if (layout.lines.isEmpty())
        layout.lines.append(QString());
    layout.size = QSizeF(widest, metrics.lineSpacing() * qreal(layout.lines.size()));
    return layout;
}

QSize PlainTextLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    if (m_lineLimit == 1) {
        QString line = m_text;
        line.replace(u'\n', u' ');
        return QSize(int(std::ceil(naturalWidth(line))), int(std::ceil(metrics.lineSpacing())));
    }
    // As wide as the longest paragraph, as high as it then needs.
    qreal widest = 0;
    for (const QString& paragraph : m_text.split(u'\n'))
        widest = qMax(widest, naturalWidth(paragraph));
    const int width = int(std::ceil(widest));
    return QSize(width, heightForWidth(qMax(width, 1)));
}

QSize PlainTextLabel::minimumSizeHint() const
{
    // Squeezed, a line is cut and wrapped text takes more lines.
    const int height
        = m_lineLimit == 1 ? sizeHint().height() : int(std::ceil(QFontMetricsF(font()).lineSpacing()));
    return QSize(0, height);
}

int PlainTextLabel::heightForWidth(int width) const
{
    return int(std::ceil(layoutFor(width).size.height()));
}

void PlainTextLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        textChanged();
    QWidget::changeEvent(event);
}

void PlainTextLabel::paintEvent(QPaintEvent*)
{
    const Layout layout = currentLayout();
    const QFontMetricsF metrics(font());
    const qreal lineHeight = metrics.lineSpacing();
    const qreal blockHeight = layout.size.height() * layout.scale;

    qreal top = 0;
    if (m_alignment & Qt::AlignVCenter)
        top = (height() - blockHeight) / 2;
    else if (m_alignment & Qt::AlignBottom)
        top = height() - blockHeight;

    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color());
    painter.setFont(font());
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        const QString& line = layout.lines.at(i);
        const qreal lineWidth
            = (layout.lines.size() == 1 ? layout.size.width() : naturalWidth(line)) * layout.scale;
        qreal left = 0;
        if (m_alignment & Qt::AlignHCenter)
            left = (width() - lineWidth) / 2;
        else if (m_alignment & Qt::AlignRight)
            left = width() - lineWidth;

        painter.save();
        painter.translate(left, top + lineHeight * qreal(i) * layout.scale);
        painter.scale(layout.scale, layout.scale);
        const QPointF baseline(0, metrics.ascent() + metrics.leading() / 2);
        if (m_tabular)
            TabularDigits::draw(painter, baseline, font(), line);
        else
            painter.drawText(baseline, line);
        painter.restore();
    }
}
