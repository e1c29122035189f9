#pragma once

#include <QStringView>

class QFont;
class QPainter;
class QPointF;

// Digits that must not shift as they change: each digit takes a cell as wide as the font's widest
// digit, centred in it (the fonts cannot switch on tabular figures here). Other characters keep their
// own advance. The font's letter spacing applies to every character.
namespace TabularDigits {

qreal width(const QFont& font, QStringView text);

// Draws the text from the left end of its baseline.
void draw(QPainter& painter, const QPointF& baselineStart, const QFont& font, QStringView text);

} // namespace TabularDigits
