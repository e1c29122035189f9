#pragma once

#include "DesignSystem/PressableButton.h"

class SymbolLabel;
class TitledText;

// One choice of a list: title and subtitle, and a filled check mark in the accent ink when chosen or an
// empty circle in the faint ink. The whole row is the hit area. Readers meet a radio button named by
// the title and described by the subtitle.
class OptionRow : public PressableButton {
    Q_OBJECT

public:
    OptionRow(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    const TitledText& text() const { return *m_text; }
    const SymbolLabel& mark() const { return *m_mark; }

private:
    TitledText* m_text;
    SymbolLabel* m_mark;
    bool m_selected = false;
};
