#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class CircleIconButton;

// Round icon buttons side by side with their circles a spacing apart, laid out as their circles: the
// row is as wide and as high as the circles, so a layout centres the circles, not their tap squares.
// Each tap square reaches 8 points past its circle to the right and below, over whatever lies there,
// so the buttons stand beside the row in its parent, over it; where a square meets the next circle,
// the next one wins.
class CircleButtonRow : public QWidget {
    Q_OBJECT

public:
    CircleButtonRow(const QList<CircleIconButton*>& buttons, int spacing, QWidget* parent = nullptr);
    ~CircleButtonRow() override;

protected:
    bool event(QEvent* event) override;

private:
    void adopt();
    void place();

    QList<QPointer<CircleIconButton>> m_buttons;
    int m_spacing;
};
