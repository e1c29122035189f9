#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QColor;
class QPainter;
class QRectF;

// The symbol names the panel uses, drawn as the nearest Material Icons glyph.
namespace Symbols {

// The glyph for a symbol name, or an empty text for a name the table does not hold.
QString glyph(QStringView systemName);
// What a reader says for the symbol, mostly its glyph's name in the font ("cancel", "push pin"); empty
// for a name the table does not hold.
QString spokenName(QStringView systemName);
QStringList names();

// The symbol font at a text size: the glyph is scaled so it matches a symbol set at that size.
QFont font(qreal pointSize);

// Draws the symbol centred in the frame; an unknown name draws nothing.
void draw(
    QPainter& painter, const QRectF& frame, QStringView systemName, qreal pointSize, const QColor& colour);

} // namespace Symbols
