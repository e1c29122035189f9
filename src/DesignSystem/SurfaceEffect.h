#pragma once

#include "DesignSystem/ShadowPainter.h"

#include <QGraphicsEffect>

#include <array>
#include <functional>
#include <optional>

// How a view is composited into its parent: its shadow (drawn outside its rectangle, like the shadow of
// a layer) and the scale, opacity and offset that press feedback and the appear animation give it.
// A widget has a single graphics effect, so every such modifier of a view shares this one.
class SurfaceEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    struct Look {
        qreal scale = 1;
        qreal opacity = 1;
        QPointF offset;
        std::optional<QPointF> anchor; // the point the scale keeps in place; the view's centre when none

        friend bool operator==(const Look&, const Look&) = default;
    };

    // The modifiers that adjust the look; their scales, opacities and offsets combine.
    enum class Source { press, appear };

    // What casts the shadow: a shape and how strongly (a translucent shape casts a fainter shadow).
    struct Caster {
        QPainterPath shape;
        qreal strength = 1;
    };
    using CasterFunction = std::function<Caster(const QRectF& bounds)>;

    // The view's effect, installed on first use.
    static SurfaceEffect* of(QWidget* view);

    void setLook(Source source, const Look& look);
    Look look(Source source) const;

    // The shadow is cast by what the function returns for the view's bounds, asked at every paint.
    void setShadow(CasterFunction caster, const QList<ShadowLayer>& layers);

    // The transform that maps the view's own drawing to where it appears.
    QTransform transform(const QRectF& bounds) const;

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    SurfaceEffect() = default;

    qreal combinedOpacity() const;

    std::array<Look, 2> m_looks;
    bool hasShadow() const { return m_caster && !m_layers.isEmpty(); }

    CasterFunction m_caster;
    QList<ShadowLayer> m_layers;
    ShadowPainter m_shadows;
};
