#include "DesignSystem/ContinuousShape.h"

#include <QPainter>

#include <array>

namespace {

// A continuous corner starts this many radii before the corner and eases into it with three cubic
// segments (the curvature grows gradually instead of jumping at the tangent point).
constexpr qreal reach = 1.52866483;

enum class Kind { roundedRect, capsule, circle };

// Views ask for the same few shapes at every paint (a card's outline, its shadow's caster); a shape
// made once is kept for the next asker, and the painter keeps what it derives from it too.
class RecentShapes {
public:
    template <typename Make> QPainterPath get(Kind kind, const QRectF& rect, qreal radius, Make make)
    {
        for (const Entry& entry : m_entries) {
            if (entry.kind == kind && entry.rect == rect && entry.radius == radius && !entry.path.isEmpty())
                return entry.path;
        }
        Entry& slot = m_entries[m_next];
        m_next = (m_next + 1) % m_entries.size();
        slot = {kind, rect, radius, make()};
        return slot.path;
    }

private:
    struct Entry {
        Kind kind = Kind::roundedRect;
        QRectF rect;
        qreal radius = 0;
        QPainterPath path;
    };
    std::array<Entry, 32> m_entries;
    size_t m_next = 0;
};

RecentShapes& recent()
{
    static RecentShapes shapes;
    return shapes;
}

QPainterPath makeRoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    if (radius <= 0) {
        path.addRect(rect);
        return path;
    }
    // Where the smooth corner has no room the shape falls back to circular arcs (a capsule at most).
    const qreal limit = qMin(rect.width(), rect.height()) / 2;
    if (radius * reach > limit) {
        const qreal r = qMin(radius, limit);
        path.addRoundedRect(rect, r, r);
        return path;
    }

    const qreal r = radius;
    const qreal l = rect.left();
    const qreal t = rect.top();
    const qreal rt = rect.right();
    const qreal b = rect.bottom();

    path.moveTo(l + reach * r, t);
    path.lineTo(rt - reach * r, t);
    path.cubicTo(rt - 1.08849296 * r, t, rt - 0.86840694 * r, t, rt - 0.63149399 * r, t + 0.07491100 * r);
    path.cubicTo(rt - 0.37282392 * r, t + 0.16905873 * r, rt - 0.16905873 * r, t + 0.37282392 * r,
        rt - 0.07491100 * r, t + 0.63149399 * r);
    path.cubicTo(rt, t + 0.86840694 * r, rt, t + 1.08849296 * r, rt, t + reach * r);
    path.lineTo(rt, b - reach * r);
    path.cubicTo(rt, b - 1.08849296 * r, rt, b - 0.86840694 * r, rt - 0.07491100 * r, b - 0.63149399 * r);
    path.cubicTo(rt - 0.16905873 * r, b - 0.37282392 * r, rt - 0.37282392 * r, b - 0.16905873 * r,
        rt - 0.63149399 * r, b - 0.07491100 * r);
    path.cubicTo(rt - 0.86840694 * r, b, rt - 1.08849296 * r, b, rt - reach * r, b);
    path.lineTo(l + reach * r, b);
    path.cubicTo(l + 1.08849296 * r, b, l + 0.86840694 * r, b, l + 0.63149399 * r, b - 0.07491100 * r);
    path.cubicTo(l + 0.37282392 * r, b - 0.16905873 * r, l + 0.16905873 * r, b - 0.37282392 * r,
        l + 0.07491100 * r, b - 0.63149399 * r);
    path.cubicTo(l, b - 0.86840694 * r, l, b - 1.08849296 * r, l, b - reach * r);
    path.lineTo(l, t + reach * r);
    path.cubicTo(l, t + 1.08849296 * r, l, t + 0.86840694 * r, l + 0.07491100 * r, t + 0.63149399 * r);
    path.cubicTo(l + 0.16905873 * r, t + 0.37282392 * r, l + 0.37282392 * r, t + 0.16905873 * r,
        l + 0.63149399 * r, t + 0.07491100 * r);
    path.cubicTo(l + 0.86840694 * r, t, l + 1.08849296 * r, t, l + reach * r, t);
    path.closeSubpath();
    return path;
}

} // namespace

namespace ContinuousShape {

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    return recent().get(Kind::roundedRect, rect, radius, [&] { return makeRoundedRect(rect, radius); });
}

QPainterPath capsule(const QRectF& rect)
{
    return recent().get(Kind::capsule, rect, 0, [&] {
        QPainterPath path;
        const qreal r = qMin(rect.width(), rect.height()) / 2;
        path.addRoundedRect(rect, r, r);
        return path;
    });
}

void fillCapsule(QPainter& painter, const QRectF& rect, const QRect& area, const QColor& colour)
{
    // The capsule is every point within its radius of the segment between its two end centres; it is
    // convex, so it holds the area when it holds the area's corners.
    const qreal radius = qMin(rect.width(), rect.height()) / 2;
    const QRectF spine = rect.adjusted(radius, radius, -radius, -radius);
    const auto inside = [&](const QPointF& point) {
        const QPointF nearest(
            qBound(spine.left(), point.x(), spine.right()), qBound(spine.top(), point.y(), spine.bottom()));
        const QPointF offset = point - nearest;
        return QPointF::dotProduct(offset, offset) <= radius * radius;
    };
    const QRectF exact(area);
    if (inside(exact.topLeft()) && inside(exact.topRight()) && inside(exact.bottomLeft())
        && inside(exact.bottomRight())) {
        painter.fillRect(area, colour);
        return;
    }
    painter.fillPath(capsule(rect), colour);
}

QPainterPath circle(const QRectF& rect)
{
    return recent().get(Kind::circle, rect, 0, [&] {
        QPainterPath path;
        path.addEllipse(rect);
        return path;
    });
}

} // namespace ContinuousShape
