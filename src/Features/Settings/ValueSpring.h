#pragma once

#include <QObject>

class SpringAnimation;
class ValueControl;

// Shows a setting on a slider or strip: at once, or moving there on the spring of the settings'
// reset (response 0.5 s, damping fraction 0.85). A shown value stops a move under way.
class ValueSpring : public QObject {
    Q_OBJECT

public:
    explicit ValueSpring(ValueControl& control);

    void show(double value, bool animated);
    bool isMoving() const;

private:
    ValueControl& m_control;
    SpringAnimation* m_animation;
};
