#pragma once

#include "DesignSystem/PressableButton.h"

class PlainTextLabel;

// One polling period as a chip of the refresh row: accent-filled with white text when selected,
// a pale chip with the secondary ink otherwise. The chips of a row share its width equally. Readers
// meet a radio button named by its text.
class IntervalChip : public PressableButton {
    Q_OBJECT

public:
    explicit IntervalChip(const QString& text, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QColor fillColor() const override;
    const PlainTextLabel& label() const { return *m_label; }

private:
    PlainTextLabel* m_label;
    bool m_selected = false;
};
