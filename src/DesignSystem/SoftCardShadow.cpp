#include "DesignSystem/SoftCardShadow.h"

namespace SoftCardShadow {

QList<ShadowLayer> layers()
{
    return {
        {QColor::fromRgbF(0, 0, 0, 0.05f), 1, QPointF(0, 1)},
        {QColor::fromRgbF(0, 0, 0, 0.06f), 10, QPointF(0, 6)},
    };
}

void apply(QWidget* view, Compositing::CasterFunction caster)
{
    if (!caster) {
        caster = [](const QRectF& bounds) {
            QPainterPath path;
            path.addRect(bounds);
            return Compositing::Caster {path, 1};
        };
    }
    Compositing::of(view)->setShadow(std::move(caster), layers());
}

} // namespace SoftCardShadow
