#pragma once

#include "DesignSystem/ShadowPainter.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTransform>

#include <array>
#include <functional>
#include <optional>

class QWidget;

// How a view is composited into its parent: the shadow it casts (outside its rectangle, like the shadow
// of a layer) and the scale, opacity and offset that press feedback, appearing and fading give it. Both
// reach beyond the view, so its parent draws them (ViewLayers); this keeps the values and repaints the
// parent where the view's drawing was and is whenever they, the view's place or its visibility change.
class Compositing : public QObject {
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

    // What casts the shadow, in the view's coordinates, and how strongly (a translucent shape casts a
    // fainter shadow).
    struct Caster {
        QPainterPath shape;
        qreal strength = 1;
    };
    using CasterFunction = std::function<Caster(const QRectF& bounds)>;

    // The view's compositing, made on first use.
    static Compositing* of(QWidget* view);
    // The view's compositing, or none when nothing was ever asked of it.
    static Compositing* find(const QObject* view);

    ~Compositing() override;

    void setLook(Source source, const Look& look);
    Look look(Source source) const;
    // Scaled, dimmed or moved: drawn by its parent rather than by itself.
    bool isPresented() const;

    // The shadow is cast by what the function returns for the view's bounds, asked at every paint.
    void setShadow(CasterFunction caster, const QList<ShadowLayer>& layers);
    bool hasShadow() const { return m_caster && !m_layers.isEmpty(); }
    // The caster's shape or strength changed while the view kept its place (a knob moved, a fill faded).
    void shadowChanged();

    // The transform that maps the view's own drawing to where it appears, in the view's coordinates.
    QTransform transform() const;
    qreal opacity() const;
    // The view's drawing in its parent's coordinates: its place and then its transform.
    QTransform placement() const;
    // Where the view and its shadow reach in its parent, in the parent's coordinates, as of the last change.
    QRect footprint() const;

    // Paints the shadow with a painter in the view's coordinates.
    void paintShadow(QPainter& painter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Compositing(QWidget* view);

    void attachToParent();
    void repaint();
    QRect reach() const;

    QWidget* m_view;
    std::array<Look, 2> m_looks;
    CasterFunction m_caster;
    QList<ShadowLayer> m_layers;
    ShadowPainter m_shadows;
    QPointer<QWidget> m_painted; // the parent that last drew the view, and where
    QRect m_paintedFootprint;
};
