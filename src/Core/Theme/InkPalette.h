#pragma once

#include <QColor>
#include <QMetaType>

// The five inks of every text, symbol and highlight in the panel.
struct InkPalette {
    QColor primary; // titles and main figures
    QColor secondary; // body text and secondary symbols
    QColor tertiary; // captions and small labels
    QColor faint; // placeholders, empty-state symbols, inactive marks
    QColor accent; // selection, highlights, followed-team stars

    // The palette before any retint: sRGB greys and a blue accent. Made once, never retinted.
    static const InkPalette& neutral();

    friend bool operator==(const InkPalette&, const InkPalette&) = default;
};

Q_DECLARE_METATYPE(InkPalette)
