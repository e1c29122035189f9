#pragma once

#include "DesignSystem/ValueControl.h"

#include <QColor>
#include <QList>

// Picks the glass tint's hue on a rainbow capsule with a round knob in the picked colour.
class HueStrip : public ValueControl {
    Q_OBJECT

public:
    static constexpr int controlHeight = 22;
    static constexpr qreal knobSize = 18;

    explicit HueStrip(QWidget* parent = nullptr);
    ~HueStrip() override;

    // The track's eleven stops: hues 0, 0.1 ... 1.0 at saturation 0.7 and brightness 0.9.
    const QList<QColor>& colors() const { return m_colors; }
    static QColor colorFor(double hue);

    // The knob's left edge for a width: it travels (width − 18) × hue.
    static qreal knobLeft(double hue, qreal width);
    QRectF knobRect() const;

    QSize sizeHint() const override;

protected:
    std::optional<double> valueAt(qreal x) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QColor> m_colors;
};
