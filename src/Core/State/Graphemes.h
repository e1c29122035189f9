#pragma once

#include <QString>

// User-perceived characters (grapheme clusters): a letter with its combining marks, or a flag, counts once.
namespace Graphemes {

qsizetype count(const QString& text);
// The first `length` user-perceived characters, or the whole text when it has fewer.
QString prefix(const QString& text, qsizetype length);

} // namespace Graphemes
