#include "DesignSystem/EmptyHint.h"

#include "Core/Theme/Metrics.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/GlassCard.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/Symbols.h"
#include "DesignSystem/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal symbolPointSize = 22;
constexpr qreal spacing = 8;
constexpr qreal verticalPadding = 22;
constexpr qreal horizontalPadding = 14;

} // namespace

EmptyHint::EmptyHint(const QString& icon, const QString& message, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_message(new PlainTextLabel(Fonts::system(12), Inks::environment(&InkPalette::secondary), this))
{
    GlassCard::apply(this, Metrics::cardRadius, Metrics::cardPadding, 0.4);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_message->setLineLimit(0);
    m_message->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_message->setText(message);
}

QString EmptyHint::message() const
{
    return m_message->text();
}

void EmptyHint::setMessage(const QString& message)
{
    if (m_message->text() == message)
        return;
    m_message->setText(message);
    placeMessage();
    updateGeometry();
}

void EmptyHint::placeMessage()
{
    m_message->setGeometry(messageRect(width()).toAlignedRect());
}

qreal EmptyHint::symbolHeight() const
{
    return QFontMetricsF(Symbols::font(symbolPointSize)).height();
}

qreal EmptyHint::messageHeight(qreal width) const
{
    return m_message->heightForWidth(int(width));
}

QRectF EmptyHint::messageRect(int width) const
{
    const QMargins margins = contentsMargins();
    const qreal left = margins.left() + horizontalPadding;
    const qreal textWidth = qMax(0.0, width - left - margins.right() - horizontalPadding);
    const qreal top = margins.top() + verticalPadding + symbolHeight() + spacing;
    return QRectF(left, top, textWidth, messageHeight(textWidth));
}

int EmptyHint::heightForWidth(int width) const
{
    const QRectF message = messageRect(width);
    return int(std::ceil(message.bottom() + verticalPadding + contentsMargins().bottom()));
}

QSize EmptyHint::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = int(
        std::ceil(m_message->sizeHint().width() + 2 * horizontalPadding + margins.left() + margins.right()));
    return QSize(width, heightForWidth(width));
}

// As narrow as the insets, as low as a one-line message: the real height comes from heightForWidth(),
// and a minimum measured at the narrowest width would make every layout around the hint needlessly tall.
QSize EmptyHint::minimumSizeHint() const
{
    const int width = contentsMargins().left() + contentsMargins().right() + int(2 * horizontalPadding);
    return QSize(width, sizeHint().height());
}

void EmptyHint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF message = messageRect(width());
    const QRectF symbol(
        message.left(), message.top() - spacing - symbolHeight(), message.width(), symbolHeight());
    Symbols::draw(painter, symbol, m_icon, symbolPointSize, ViewEnvironment::ink(this).faint);
}

void EmptyHint::resizeEvent(QResizeEvent*)
{
    placeMessage();
}
