#pragma once

#include <QAbstractButton>

class QVariantAnimation;

// A switch-style toggle without a label, tinted with the accent ink when on. It shows the value it is
// given and never flips itself: a click asks for the other value through switched(), and the owner
// sets what the model then holds, so a refused change springs back. Readers meet a check box; the row
// that holds the switch names it.
class SettingsSwitch : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr QSize trackSize {38, 22};

    explicit SettingsSwitch(QWidget* parent = nullptr);

    bool isOn() const { return m_on; }
    // Shows the value; a change while the switch is on screen slides the knob.
    void setOn(bool on);
    // 0 with the knob at the left, 1 at the right.
    qreal knobPosition() const { return m_position; }

    QSize sizeHint() const override;

signals:
    void switched(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_on = false;
    qreal m_position = 0;
    QVariantAnimation* m_slide;
};
