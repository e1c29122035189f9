#include "Features/Updates/UpdateIconBadge.h"

#include "DesignSystem/Symbols.h"
#include "Features/Updates/UpdateSpinner.h"

#include <QPainter>

UpdateIconBadge::UpdateIconBadge(const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_spinner(new UpdateSpinner(look.spinnerDiameter, this))
{
    setFixedSize(look.diameter, look.diameter);
    m_spinner->move((look.diameter - look.spinnerDiameter) / 2, (look.diameter - look.spinnerDiameter) / 2);
    m_spinner->hide();
}

void UpdateIconBadge::present(const QString& symbolName, const QColor& tint, bool spinning)
{
    m_symbol = symbolName;
    m_tint = tint;
    m_spinner->setVisible(spinning);
    update();
}

bool UpdateIconBadge::isSpinning() const
{
    return !m_spinner->isHidden();
}

void UpdateIconBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_tint;
    fill.setAlphaF(float(m_look.fillOpacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(rect());
    // The symbol font has a single weight, so the semibold of the layout cannot be drawn.
    if (!isSpinning())
        Symbols::draw(painter, rect(), m_symbol, m_look.symbolSize, m_tint);
}
