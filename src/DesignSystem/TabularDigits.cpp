#include "DesignSystem/TabularDigits.h"

#include <QFontMetricsF>
#include <QPainter>

#include <functional>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qreal widestDigit(const QFont& font)
{
    QFont plain = font;
    plain.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const QFontMetricsF metrics(plain);
    qreal widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = qMax(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

// Walks the text as runs of digits and of other characters, giving each run its start and advance.
void layOut(const QFont& font, QStringView text,
    const std::function<void(QStringView run, bool digits, qreal x, qreal cell)>& visit)
{
    const QFontMetricsF metrics(font);
    const qreal cell = widestDigit(font) + font.letterSpacing();
    qreal x = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        const bool digits = isDigit(text[start]);
        qsizetype end = start;
        while (end < text.size() && isDigit(text[end]) == digits)
            ++end;
        const QStringView run = text.sliced(start, end - start);
        visit(run, digits, x, cell);
        x += digits ? cell * qreal(run.size()) : metrics.horizontalAdvance(run.toString());
        start = end;
    }
}

} // namespace

namespace TabularDigits {

qreal width(const QFont& font, QStringView text)
{
    const QFontMetricsF metrics(font);
    qreal total = 0;
    layOut(font, text, [&](QStringView run, bool digits, qreal, qreal cell) {
        total += digits ? cell * qreal(run.size()) : metrics.horizontalAdvance(run.toString());
    });
    return total;
}

void draw(QPainter& painter, const QPointF& baselineStart, const QFont& font, QStringView text)
{
    const QFontMetricsF metrics(font);
    painter.save();
    painter.setFont(font);
    layOut(font, text, [&](QStringView run, bool digits, qreal x, qreal cell) {
        if (!digits) {
            painter.drawText(baselineStart + QPointF(x, 0), run.toString());
            return;
        }
        for (qsizetype i = 0; i < run.size(); ++i) {
            const QString digit(run[i]);
            const qreal inset = (cell - metrics.horizontalAdvance(digit)) / 2;
            painter.drawText(baselineStart + QPointF(x + cell * qreal(i) + inset, 0), digit);
        }
    });
    painter.restore();
}

} // namespace TabularDigits
