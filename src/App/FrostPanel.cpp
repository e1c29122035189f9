#include "App/FrostPanel.h"

#include "App/FrostPanelWindowHints.h"
#include "DesignSystem/AccessibleTraits.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

// The backdrop stands in for the window server's popover material: a pale layer under the frost. Over
// a blurred desktop it stays light; over an unblurred one it takes more cover so text stays readable.
QColor backdropColor(FrostPanel::Backdrop backdrop)
{
    switch (backdrop) {
    case FrostPanel::Backdrop::Blurred:
        return QColor(246, 246, 248, 115);
    case FrostPanel::Backdrop::Translucent:
        return QColor(246, 246, 248, 200);
    case FrostPanel::Backdrop::Opaque:
        break;
    }
    return QColor(238, 238, 240);
}

const QColor frostColor = QColor::fromRgbF(0.93f, 0.93f, 0.93f);
const QColor borderColor = QColor::fromRgbF(1, 1, 1, 0.55f);
constexpr int windowShadowMargin = 12;

QPainterPath roundedPath(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QRegion roundedRegion(const QRect& rect, qreal radius)
{
    return QRegion(roundedPath(rect, radius).toFillPolygon().toPolygon());
}

// Draws a nine-patch: the corners of `cap` keep their size, the edges and the middle stretch.
void drawNinePatch(QPainter& painter, const QRectF& target, const QImage& image, qreal cap)
{
    const qreal side = image.width() / image.devicePixelRatio();
    const qreal middle = side - 2 * cap;
    const qreal sourceX[] = {0, cap, side - cap};
    const qreal sourceW[] = {cap, middle, cap};
    const qreal targetX[] = {target.left(), target.left() + cap, target.right() - cap};
    const qreal targetW[] = {cap, target.width() - 2 * cap, cap};
    const qreal targetY[] = {target.top(), target.top() + cap, target.bottom() - cap};
    const qreal targetH[] = {cap, target.height() - 2 * cap, cap};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.drawImage(QRectF(targetX[column], targetY[row], targetW[column], targetH[row]), image,
                QRectF(sourceX[column], sourceX[row], sourceW[column], sourceW[row]));
        }
    }
}

QImage transparentLayer(const QSize& size, qreal ratio)
{
    QImage layer(size * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    return layer;
}

} // namespace

FrostPanel::FrostPanel(QWidget* content, qreal cornerRadius, Backdrop backdrop)
    : QWidget(
        nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint)
    , m_content(content)
    , m_cornerRadius(cornerRadius)
    , m_backdrop(backdrop)
    , m_feather(makeFeatherMask())
    , m_noise(makeNoiseTile())
    , m_shadowTile(makeShadowTile(cornerRadius, shadowMargin()))
{
    m_look.cornerRadius = cornerRadius;
    // Showing does not take the focus; the panel controller activates the panel when it means to.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground, backdrop != Backdrop::Opaque);
    // One light appearance, whatever the desktop's theme.
    setPalette(QPalette(QColor(239, 239, 239)));
    // No frame shows the title; window lists and readers do.
    setWindowTitle(u"Brantolle"_s);
    AccessibleTraits::setRole(this, QAccessible::Window);
    if (m_content) {
        m_content->setParent(this);
        m_content->setAutoFillBackground(false);
    }
    resize(defaultWidth + 2 * shadowMargin(), defaultHeight + 2 * shadowMargin());
    reshape();
}

FrostPanel::Backdrop FrostPanel::detectBackdrop()
{
    if (FrostPanelWindowHints::onX11()) {
        if (!FrostPanelWindowHints::compositorRunning())
            return Backdrop::Opaque;
        return FrostPanelWindowHints::blurBehindOffered() ? Backdrop::Blurred : Backdrop::Translucent;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(u"wayland"_s) || platform == u"offscreen"_s)
        return Backdrop::Translucent;
    return Backdrop::Opaque;
}

void FrostPanel::applyGlass(qreal blur, qreal tintHue, qreal tint, qreal grain, bool borderless)
{
    const bool feathered = borderless && !m_feather.isNull();
    m_look.feathered = feathered;
    m_look.cornerRadius = feathered ? 0 : m_cornerRadius;
    m_look.borderWidth = feathered ? 0 : 1;
    m_look.shadow = !feathered;
    // A stronger blur setting means a more opaque frost; the backdrop itself stays as it is.
    m_look.frostAlpha = blur * 0.4 + 0.3;
    m_look.tintColor = QColor::fromHsvF(float(qBound(0.0, tintHue, 1.0)), 0.65f, 0.85f);
    m_look.tintAlpha = tint * 0.6;
    m_look.grainAlpha = grain * 0.5;
    reshape();
}

int FrostPanel::shadowMargin() const
{
    // Without a compositor nothing can be drawn outside the glass.
    return m_backdrop == Backdrop::Opaque ? 0 : windowShadowMargin;
}

void FrostPanel::setPanelGeometry(const QRect& rect)
{
    const int margin = shadowMargin();
    setGeometry(rect.adjusted(-margin, -margin, margin, margin));
    // A hidden window gets its resize event only when shown; its look follows at once all the same.
    reshape();
}

QRect FrostPanel::panelGeometry() const
{
    const int margin = shadowMargin();
    return geometry().adjusted(margin, margin, -margin, -margin);
}

QRect FrostPanel::glassRect() const
{
    const int margin = shadowMargin();
    return rect().adjusted(margin, margin, -margin, -margin);
}

void FrostPanel::reshape()
{
    m_glassCache = QImage();
    const QRect glass = glassRect();
    if (m_content) {
        m_content->setGeometry(glass);
        // The content is clipped to the rounded glass in the bordered look only.
        if (m_look.feathered)
            m_content->clearMask();
        else
            m_content->setMask(roundedRegion(QRect(QPoint(), glass.size()), m_cornerRadius));
    }
    if (m_backdrop == Backdrop::Opaque) {
        // An opaque window gets its rounded corners from its shape.
        if (m_look.feathered)
            clearMask();
        else
            setMask(roundedRegion(glass, m_cornerRadius));
    }
    if (m_backdrop == Backdrop::Blurred && windowHandle()) {
        // The compositor's blur has a hard edge; in the feathered look it stops inside the soft band.
        const QRect blurred
            = m_look.feathered ? glass.adjusted(maskCap / 2, maskCap / 2, -maskCap / 2, -maskCap / 2) : glass;
        FrostPanelWindowHints::setBlurBehind(windowHandle(), roundedRegion(blurred, m_cornerRadius));
    }
    update();
}

void FrostPanel::maskWith(QImage& layer, bool feathered) const
{
    // The mask covers the whole layer: composition only reaches the pixels a drawing touches.
    QImage mask = transparentLayer(layer.deviceIndependentSize().toSize(), layer.devicePixelRatio());
    const QRectF area(QPointF(), layer.deviceIndependentSize());
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (feathered)
            drawNinePatch(painter, area, m_feather, maskCap);
        else
            painter.fillPath(roundedPath(area, m_look.cornerRadius), Qt::black);
    }
    QPainter painter(&layer);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
}

QImage FrostPanel::composeGlass() const
{
    const QSize size = glassRect().size();
    const qreal ratio = devicePixelRatioF();
    const QRectF area(QPointF(), size);

    QImage backdrop = transparentLayer(size, ratio);
    QPainter(&backdrop).fillRect(area, backdropColor(m_backdrop));
    // An opaque window has nothing to fade into, so only the layers above its backdrop fade.
    if (m_look.feathered && m_backdrop != Backdrop::Opaque)
        maskWith(backdrop, true);

    QImage overlay = transparentLayer(size, ratio);
    {
        QPainter painter(&overlay);
        painter.setOpacity(qBound(0.0, m_look.frostAlpha, 1.0));
        painter.fillRect(area, frostColor);
        if (m_look.tintColor.isValid()) {
            painter.setOpacity(qBound(0.0, m_look.tintAlpha, 1.0));
            painter.fillRect(area, m_look.tintColor);
        }
        if (!m_noise.isNull()) {
            painter.setOpacity(qBound(0.0, m_look.grainAlpha, 1.0));
            painter.drawTiledPixmap(area, QPixmap::fromImage(m_noise));
        }
    }
    if (m_look.feathered)
        maskWith(overlay, true);

    QImage glass = transparentLayer(size, ratio);
    QPainter painter(&glass);
    painter.drawImage(0, 0, backdrop);
    painter.drawImage(0, 0, overlay);
    painter.end();
    if (!m_look.feathered) {
        maskWith(glass, false);
        QPainter border(&glass);
        border.setRenderHint(QPainter::Antialiasing);
        border.setPen(QPen(borderColor, m_look.borderWidth));
        border.setBrush(Qt::NoBrush);
        const qreal inset = m_look.borderWidth / 2;
        border.drawPath(roundedPath(area.adjusted(inset, inset, -inset, -inset), m_cornerRadius - inset));
    }
    return glass;
}

void FrostPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The shadow lies around the glass and under its corners; most repaints lie well inside it.
    const QRect glass = glassRect();
    const int corner = qCeil(m_cornerRadius);
    const QRegion inside
        = QRegion(glass.adjusted(corner, 0, -corner, 0)) | QRegion(glass.adjusted(0, corner, 0, -corner));
    const bool aroundGlass = !(event->region() - inside).isEmpty();
    if (m_look.shadow && !m_shadowTile.isNull() && aroundGlass)
        drawNinePatch(painter, rect(), m_shadowTile, shadowMargin() + qCeil(m_cornerRadius));
    if (m_glassCache.isNull() || m_glassCache.devicePixelRatio() != devicePixelRatioF())
        m_glassCache = composeGlass();
    painter.drawImage(glass.topLeft(), m_glassCache);
}

void FrostPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    reshape();
}

void FrostPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QWindow* window = windowHandle();
    if (!window)
        return;
    window->removeEventFilter(this);
    window->installEventFilter(this);
    FrostPanelWindowHints::keepAboveOnAllDesktops(window, false);
    m_awaitingMap = true;
    reshape();
}

bool FrostPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The first exposure after a show means the window manager has mapped the window; the hints it read
    // at mapping are asked for once more, for window managers that do not keep them from an unmapped
    // window.
    if (m_awaitingMap && watched == windowHandle() && event->type() == QEvent::Expose
        && windowHandle()->isExposed()) {
        m_awaitingMap = false;
        FrostPanelWindowHints::keepAboveOnAllDesktops(windowHandle(), true);
    }
    return QWidget::eventFilter(watched, event);
}
