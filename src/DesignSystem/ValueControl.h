#pragma once

#include <QWidget>

#include <optional>

// A control that sets a value in 0...1 from where the pointer is: a click sets it, and so does every
// move of a drag that starts on the control (however far it goes, the value stays clamped). From the
// keyboard the arrow keys move it by a step, Page Up and Page Down by a quarter, Home and End to the ends.
class ValueControl : public QWidget {
    Q_OBJECT

public:
    double value() const { return m_value; }
    // Values outside 0...1 are clamped; a value that is not a number counts as 0.
    void setValue(double value);

    // Sets the value as the user's edit, reported through valueEdited.
    void edit(double value);
    // Moves the value to the next point up (or down) of the key step's grid.
    void stepUp();
    void stepDown();
    double keyStep() const { return m_keyStep; }

signals:
    // Each pointer change writes the value, also an unchanged one.
    void valueEdited(double value);

protected:
    ValueControl(int height, QWidget* parent);

    // The value for a pointer at x in the control's own coordinates; none when the control has no width.
    virtual std::optional<double> valueAt(qreal x) const = 0;
    // A step in (0, 1]; 0.05 unless set.
    void setKeyStep(double step);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void editAt(qreal x);
    void moveBy(double delta);

    double m_value = 0;
    double m_keyStep = 0.05;
};
