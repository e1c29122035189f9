#pragma once

#include "DesignSystem/ValueControl.h"

#include <QColor>

// Sets a value in 0...1 on a row of thin ticks that light up in the control's colour up to the value,
// under a small white knob.
class MonocleSlider : public ValueControl {
    Q_OBJECT

public:
    static constexpr int controlHeight = 24;
    static constexpr qreal knobWidth = 7;
    static constexpr qreal knobHeight = 20;

    MonocleSlider(const QColor& tint, int tickCount, QWidget* parent = nullptr);
    ~MonocleSlider() override;

    QColor tint() const { return m_tint; }
    void setTint(const QColor& tint);
    int tickCount() const { return m_tickCount; }

    // The knob's travel for a width: width − 7, at least 1.
    static qreal track(qreal width);
    // Where tick i of n sits along the travel, 0...1.
    static qreal tickPosition(int index, int count);
    static QRectF tickRect(int index, int count, qreal width);
    static bool isTickLit(int index, int count, double value);
    static QRectF knobRect(double value, qreal width);

    QSize sizeHint() const override;

protected:
    std::optional<double> valueAt(qreal x) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_tint;
    int m_tickCount;
};
