#pragma once

#include <QChar>
#include <QPainterPath>

// The shapes a score is drawn with: the digits and the hyphen of the text face in bold, 100 pixels
// tall, on the baseline at 0. They are taken from the face's file when the program is built, so that
// drawing a score loads no font, which would be most of the memory a waiting program holds.
class ScoreOutlines {
public:
    // Empty for any character other than an ASCII digit or the hyphen.
    static const QPainterPath& of(QChar character);
};
