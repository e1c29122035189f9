#pragma once

#include <QAbstractButton>

// A button whose label is its children (set a layout on it); pressing shrinks and dims the whole,
// as every tappable card and chip of the panel does. Tab reaches it; it draws nothing itself but its
// focus ring, along its glass card's outline or a rounded rectangle of the focus ring radius.
class PressableButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PressableButton(qreal pressedScale = 0.96, QWidget* parent = nullptr);

    // The corner radius of the ring where the button has no glass card; 10 unless set.
    void setFocusRingRadius(qreal radius);

protected:
    // Subclasses that paint a fill call this after it.
    void paintEvent(QPaintEvent* event) override;

private:
    qreal focusRingRadius() const;

    qreal m_focusRingRadius = 10;
};
