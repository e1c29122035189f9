#pragma once

#include <QObject>

#include <functional>

class QPaintEvent;
class QPainter;
class QRectF;
class QRegion;
class QWidget;

// What a view paints besides its own paintEvent: its surface under it (a card's fill), and over it,
// under its children, what its children draw outside themselves (Compositing): their shadows and, while
// one of them is scaled, dimmed or moved, the children themselves in their stacking order, each with its
// transform and opacity. Meanwhile the children's own painting waits, so each is drawn once and in its
// place. At rest a child paints itself and costs its parent nothing but its shadow.
class ViewLayers : public QObject {
    Q_OBJECT

public:
    using SurfacePainter = std::function<void(QPainter& painter)>;

    // The view's layers, made on first use.
    static ViewLayers* of(QWidget* view);

    // Painted under the view's own drawing, in the view's coordinates.
    void setSurface(SurfacePainter surface);

    // A child's compositing came, went, or started or stopped presenting.
    void childChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ViewLayers(QWidget* view);
    ~ViewLayers() override;

    class Deferral;

    bool paint(QPaintEvent* event);
    // Whether a child draws anything in the region besides itself.
    bool hasChildLayers(const QRegion& region) const;
    void paintChildren(QPainter& painter, const QRegion& region);
    // Draws a child itself, the part of it inside an area of the child's coordinates.
    void render(QPainter& painter, QWidget* child, const QRectF& area);
    void setPresenting(bool presenting);

    QWidget* m_view;
    SurfacePainter m_surface;
    bool m_forwarding = false;
    bool m_presenting = false;
    const QWidget* m_rendering = nullptr; // the child being drawn by this view just now
};
