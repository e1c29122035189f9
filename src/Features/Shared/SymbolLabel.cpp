#include "Features/Shared/SymbolLabel.h"

#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

SymbolLabel::SymbolLabel(const QString& systemName, qreal pointSize, InkSource ink, QWidget* parent)
    : QWidget(parent)
    , m_systemName(systemName)
    , m_pointSize(pointSize)
    , m_ink(std::move(ink))
{
    AccessibleTraits::setRole(this, QAccessible::Graphic);
    setAccessibleName(Symbols::spokenName(systemName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolLabel::setSystemName(const QString& systemName)
{
    if (m_systemName == systemName)
        return;
    m_systemName = systemName;
    setAccessibleName(Symbols::spokenName(systemName));
    updateGeometry();
    update();
}

void SymbolLabel::setInk(InkSource ink)
{
    m_ink = std::move(ink);
    update();
}

QColor SymbolLabel::color() const
{
    return m_ink(*this);
}

QSize SymbolLabel::sizeHint() const
{
    const QFontMetricsF metrics(Symbols::font(m_pointSize));
    const qreal width = metrics.horizontalAdvance(Symbols::glyph(m_systemName));
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height())));
}

void SymbolLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Symbols::draw(painter, rect(), m_systemName, m_pointSize, color());
}
