#include "App/StatusItem/ScoreOutlines.h"

#include <QHash>
#include <QList>

namespace {

struct Element {
    QPainterPath::ElementType type;
    qreal x;
    qreal y;
};

struct Outline {
    char16_t character;
    QList<Element> elements;
};

QPainterPath pathOf(const QList<Element>& elements)
{
    QPainterPath path;
    // As the text's own outlines: overlapping contours fill by their winding.
    path.setFillRule(Qt::WindingFill);
    for (qsizetype index = 0; index < elements.size(); ++index) {
        const Element& element = elements.at(index);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            path.moveTo(element.x, element.y);
            break;
        case QPainterPath::LineToElement:
            path.lineTo(element.x, element.y);
            break;
        case QPainterPath::CurveToElement: {
            // A curve's two further points follow it as data elements.
            const Element& second = elements.at(index + 1);
            const Element& end = elements.at(index + 2);
            path.cubicTo(element.x, element.y, second.x, second.y, end.x, end.y);
            index += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return path;
}

QHash<QChar, QPainterPath> madeOutlines()
{
    const QList<Outline> table {
#include "ScoreOutlinesTable.inc"
    };
    QHash<QChar, QPainterPath> outlines;
    for (const Outline& outline : table)
        outlines.insert(QChar(outline.character), pathOf(outline.elements));
    return outlines;
}

} // namespace

const QPainterPath& ScoreOutlines::of(QChar character)
{
    static const QHash<QChar, QPainterPath> outlines = madeOutlines();
    static const QPainterPath none;
    const auto found = outlines.constFind(character);
    return found == outlines.cend() ? none : found.value();
}
