#include "Features/Shared/BannerView.h"

#include "Core/Theme/Color.h"
#include "Core/Theme/InkTheme.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/Compositing.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/IconTile.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/StackSpacer.h"
#include "DesignSystem/TextColumn.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qreal tileSize = 36;

// The frosted backdrop: the panel's content shows through only faintly, as through a light material.
const QColor& materialFill()
{
    static const QColor fill = QColor::fromRgbF(0.97f, 0.97f, 0.98f, 0.93f);
    return fill;
}

} // namespace

BannerView::BannerView(const BannerState& banner, QWidget* parent)
    : QWidget(parent)
    , m_banner(banner)
    , m_row(new QHBoxLayout(this))
    , m_title(
          new PlainTextLabel(Fonts::system(13, Fonts::Weight::bold), Inks::environment(&InkPalette::primary)))
    , m_message(new PlainTextLabel(
          Fonts::system(11, Fonts::Weight::medium), Inks::environment(&InkPalette::secondary)))
{
    m_title->setLineLimit(0);
    m_message->setLineLimit(2);
    AccessibleTraits::setRole(this, QAccessible::Notification);

    m_row->setContentsMargins(11, 11, 11, 11);
    m_row->setSpacing(11);
    m_row->addWidget(TextColumn::of({m_title, m_message}, 1), 0, Qt::AlignVCenter);
    StackSpacer::add(*m_row, 4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    Compositing::of(this)->setShadow(
        [](const QRectF& bounds) {
            return Compositing::Caster {ContinuousShape::roundedRect(bounds, cornerRadius), 1};
        },
        {{QColor::fromRgbF(0, 0, 0, 0.12f), 12, QPointF(0, 6)}});
    setBanner(banner);
}

void BannerView::setBanner(const BannerState& banner)
{
    const bool kindChanged = !m_tile || banner.kind != m_banner.kind;
    m_banner = banner;
    m_title->setText(banner.title);
    m_message->setText(banner.message);
    setAccessibleName(banner.title);
    setAccessibleDescription(banner.message);
    if (kindChanged)
        showKind();
    else
        m_tile->setTint(tint(banner.kind));
    update();
}

void BannerView::showKind()
{
    delete m_tile;
    m_tile = new IconTile(symbolName(m_banner.kind), tint(m_banner.kind), tileSize);
    m_row->insertWidget(0, m_tile, 0, Qt::AlignVCenter);
}

QString BannerView::symbolName(BannerState::Kind kind)
{
    switch (kind) {
    case BannerState::Kind::kickoff:
        return u"sportscourt.fill"_s;
    case BannerState::Kind::goal:
        return u"soccerball"_s;
    case BannerState::Kind::fullTime:
        return u"flag.checkered"_s;
    }
    Q_UNREACHABLE();
    return {};
}

QColor BannerView::tint(BannerState::Kind kind)
{
    switch (kind) {
    case BannerState::Kind::kickoff:
        return InkTheme::accent();
    case BannerState::Kind::goal:
        return Color::qualGreen();
    case BannerState::Kind::fullTime:
        return InkTheme::secondary();
    }
    Q_UNREACHABLE();
    return {};
}

void BannerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(ContinuousShape::roundedRect(bounds, cornerRadius), materialFill());
    QColor border = tint(m_banner.kind);
    border.setAlphaF(0.4f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(ContinuousShape::roundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5));
}

void BannerView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void BannerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit dismissRequested();
    event->accept();
}
