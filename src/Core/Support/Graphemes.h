#pragma once

#include <QString>

// User-perceived characters (grapheme clusters): a letter with its combining marks, or a flag, counts once.
qsizetype graphemeCount(const QString& text);

// The first `length` user-perceived characters, or the whole text when it has fewer.
QString graphemePrefix(const QString& text, qsizetype length);
