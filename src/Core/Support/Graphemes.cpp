#include "Core/Support/Graphemes.h"

#include <QTextBoundaryFinder>

qsizetype graphemeCount(const QString& text)
{
    // One code unit is always one character, whatever it is.
    if (text.size() < 2)
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype boundaries = 0;
    while (finder.toNextBoundary() != -1)
        ++boundaries;
    return boundaries;
}

QString graphemePrefix(const QString& text, qsizetype length)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < length; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1)
            break;
        end = next;
    }
    return text.left(end);
}
