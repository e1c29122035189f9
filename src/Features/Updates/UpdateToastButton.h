#pragma once

#include <QAbstractButton>

// The toast's two button styles: plain (only its text) and bordered prominent (white text on the
// accent colour, in the small control size).
class UpdateToastButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Style { plain, prominent };

    UpdateToastButton(Style style, QWidget* parent = nullptr);

    Style style() const { return m_style; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style m_style;
};
