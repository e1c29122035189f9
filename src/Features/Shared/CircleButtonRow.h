#pragma once

#include <QList>
#include <QWidget>

class CircleIconButton;

// Round icon buttons side by side with their circles a spacing apart. Each button's tap square
// reaches 8 points past its circle, over the gap; where it meets the next circle, the next one wins.
// The row is as wide as its circles, so the layout places them where a circle of 32 points would be.
class CircleButtonRow : public QWidget {
    Q_OBJECT

public:
    CircleButtonRow(const QList<CircleIconButton*>& buttons, int spacing, QWidget* parent = nullptr);
};
