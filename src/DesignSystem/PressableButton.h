#pragma once

#include <QAbstractButton>

// A button whose label is its children (set a layout on it); pressing shrinks and dims the whole,
// as every tappable card and chip of the panel does. It draws nothing itself.
class PressableButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PressableButton(qreal pressedScale = 0.96, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
