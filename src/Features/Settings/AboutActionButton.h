#pragma once

#include "DesignSystem/PressableButton.h"

#include <QColor>

#include <functional>

class PlainTextLabel;
class SymbolLabel;

// A full-width action of the about card: its symbol and text in the action's colour on a pale
// capsule of that colour. Disabled, it is drawn dimmed.
class AboutActionButton : public PressableButton {
    Q_OBJECT

public:
    // The colour is asked at every paint, so a retinted accent shows at once.
    AboutActionButton(const QString& symbol, const QString& text, std::function<QColor()> colour,
        QWidget* parent = nullptr);

    QColor colour() const { return m_colour(); }
    // The colour as drawn now, dimmed while disabled.
    QColor drawnColour() const;
    QColor fillColor() const override;
    const PlainTextLabel& label() const { return *m_text; }
    const SymbolLabel& symbol() const { return *m_symbol; }

private:
    std::function<QColor()> m_colour;
    SymbolLabel* m_symbol;
    PlainTextLabel* m_text;
};
