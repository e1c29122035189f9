#include "DesignSystem/FlagView.h"

#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/Easing.h"
#include "DesignSystem/FlagImageLoader.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/Symbols.h"
#include "DesignSystem/ViewEnvironment.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qreal cornerRadius = 4;

} // namespace

FlagView::FlagView(qreal width, QWidget* parent)
    : QWidget(parent)
    , m_width(qMax(width, 0.0))
    , m_reveal(new QVariantAnimation(this))
{
    setFixedSize(sizeHint());
    m_reveal->setDuration(200);
    m_reveal->setEasingCurve(Easing::easeOut());
    m_reveal->setStartValue(0.0);
    m_reveal->setEndValue(1.0);
    connect(m_reveal, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

int FlagView::heightFor(qreal width)
{
    return int(std::round(width * 2 / 3));
}

QSize FlagView::sizeHint() const
{
    return QSize(qRound(m_width), heightFor(m_width));
}

void FlagView::setFlag(const std::optional<QUrl>& url, const QString& emoji)
{
    if (m_url == url && m_emoji == emoji)
        return;
    m_emoji = emoji;
    m_emojiPicture = QPixmap();
    if (m_url != url) {
        m_url = url;
        m_image = QImage();
        m_scaled = QPixmap();
        m_requested = false;
        setPhase(url ? Phase::loading : Phase::noAddress, false);
        if (isVisible())
            request();
    }
    update();
}

void FlagView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_requested)
        request();
}

void FlagView::request()
{
    if (!m_url)
        return;
    m_requested = true;
    const QUrl url = *m_url;
    // An image the loader holds in memory shows at once, without the fade.
    auto loading = std::make_shared<bool>(false);
    FlagImageLoader::shared().load(url, this, [this, url, loading](const QImage& image) {
        // A later address replaced this one while it loaded.
        if (m_url != url)
            return;
        m_image = image;
        m_scaled = QPixmap();
        setPhase(image.isNull() ? Phase::failed : Phase::loaded, *loading);
    });
    *loading = true;
}

void FlagView::setPhase(Phase phase, bool animated)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    m_reveal->stop();
    if (animated)
        m_reveal->start();
    else
        m_reveal->setCurrentTime(m_reveal->duration());
    update();
    emit phaseChanged(phase);
}

void FlagView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    const QPainterPath shape = ContinuousShape::roundedRect(bounds, cornerRadius);

    painter.save();
    painter.setClipPath(shape);
    const qreal reveal = m_reveal->currentValue().toReal();
    if (m_phase == Phase::loaded) {
        if (reveal < 1) {
            painter.setOpacity(1 - reveal);
            paintPlaceholder(painter, bounds);
        }
        painter.setOpacity(reveal);
        paintImage(painter, bounds);
    } else {
        paintPlaceholder(painter, bounds);
    }
    painter.restore();

    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.1f), 1));
    painter.drawPath(ContinuousShape::roundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5));
}

void FlagView::paintPlaceholder(QPainter& painter, const QRectF& bounds)
{
    if (!m_emoji.isEmpty()) {
        // A colour emoji is drawn from its compressed picture each time, so it is drawn once and kept.
        const qreal ratio = devicePixelRatioF();
        const QSize target = (bounds.size() * ratio).toSize();
        if (m_emojiPicture.isNull() || m_emojiPicture.size() != target) {
            m_emojiPicture = QPixmap(target);
            m_emojiPicture.setDevicePixelRatio(ratio);
            m_emojiPicture.fill(Qt::transparent);
            QPainter picture(&m_emojiPicture);
            picture.setRenderHints(painter.renderHints());
            const QRectF area(QPointF(), bounds.size());
            picture.fillRect(area, QColor::fromRgbF(1, 1, 1, 0.4f));
            picture.setFont(Fonts::emoji(m_width * 0.78));
            picture.setPen(Qt::black);
            picture.drawText(area, Qt::AlignCenter, m_emoji);
        }
        painter.drawPixmap(bounds.topLeft(), m_emojiPicture);
        return;
    }
    QColor ground = ViewEnvironment::ink(this).faint;
    ground.setAlphaF(0.25f);
    painter.fillPath(ContinuousShape::roundedRect(bounds, cornerRadius), ground);
    Symbols::draw(painter, bounds, u"flag", m_width * 0.4, QColor::fromRgbF(1, 1, 1, 0.7f));
}

// The image fills the frame, keeping its proportions; what overflows is cut off.
void FlagView::paintImage(QPainter& painter, const QRectF& bounds)
{
    const qreal ratio = devicePixelRatioF();
    const QSize target = (bounds.size() * ratio).toSize();
    if (m_scaled.isNull() || m_scaled.size() != target) {
        const QImage filled
            = m_image.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect crop((filled.width() - target.width()) / 2, (filled.height() - target.height()) / 2,
            target.width(), target.height());
        m_scaled = QPixmap::fromImage(filled.copy(crop));
        m_scaled.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(bounds.topLeft(), m_scaled);
}
