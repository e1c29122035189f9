#pragma once

#include <QWidget>

class QBoxLayout;

// The frame of every settings card: a stack of rows aligned to the leading edge on a glass card that
// is never highlighted.
class SettingsCard : public QWidget {
    Q_OBJECT

public:
    struct Frame {
        int spacing;
        qreal radius;
        qreal padding;
        double opacity;
    };
    // The glass card's frame, and the frame of the five others.
    static constexpr Frame glassFrame {13, 20, 15, 0.55};
    static constexpr Frame standardFrame(int spacing) { return {spacing, 18, 14, 0.5}; }

    explicit SettingsCard(const Frame& frame, QWidget* parent = nullptr);

    QBoxLayout& stack() const { return *m_stack; }

private:
    QBoxLayout* m_stack;
};
