#pragma once

#include <QWidget>

#include <optional>

// A control that sets a value in 0...1 from where the pointer is: a click sets it, and so does every
// move of a drag that starts on the control (however far it goes, the value stays clamped).
class ValueControl : public QWidget {
    Q_OBJECT

public:
    double value() const { return m_value; }
    // Values outside 0...1 are clamped; a value that is not a number counts as 0.
    void setValue(double value);

signals:
    // Each pointer change writes the value, also an unchanged one.
    void valueEdited(double value);

protected:
    ValueControl(int height, QWidget* parent);

    // The value for a pointer at x in the control's own coordinates; none when the control has no width.
    virtual std::optional<double> valueAt(qreal x) const = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void edit(qreal x);

    double m_value = 0;
};
