#include "Core/Support/Graphemes.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Printable ASCII: each unit is a character of its own, no boundary finder needed.
bool isPrintableAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar unit) { return unit >= u' ' && unit <= u'~'; });
}

} // namespace

qsizetype graphemeCount(const QString& text)
{
    // One code unit is always one character, whatever it is.
    if (text.size() < 2 || isPrintableAscii(text))
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype boundaries = 0;
    while (finder.toNextBoundary() != -1)
        ++boundaries;
    return boundaries;
}

QString graphemePrefix(const QString& text, qsizetype length)
{
    if (isPrintableAscii(text))
        return text.left(length);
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
