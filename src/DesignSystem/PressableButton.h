#pragma once

#include <QAbstractButton>
#include <QColor>

// A button whose label is its children (set a layout on it); pressing shrinks and dims the whole,
// as every tappable card and chip of the panel does. Tab reaches it; it draws nothing itself but its
// fill, if it has one, and its focus ring, along its glass card's outline or a rounded rectangle of the
// focus ring radius.
class PressableButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PressableButton(qreal pressedScale = 0.96, QWidget* parent = nullptr);

    // The corner radius of the fill and the ring where the button has no glass card; 10 unless set.
    void setFocusRingRadius(qreal radius);
    // The colour the rounded shape is filled with under the children; none unless a subclass gives one.
    virtual QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal focusRingRadius() const;

    qreal m_focusRingRadius = 10;
};
