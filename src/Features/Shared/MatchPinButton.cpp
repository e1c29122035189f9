#include "Features/Shared/MatchPinButton.h"

#include "Core/Theme/InkTheme.h"
#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/FocusRing.h"
#include "DesignSystem/InkSource.h"
#include "DesignSystem/Symbols.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

MatchPinButton::MatchPinButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(side, side);
    setToolTip(u"Pin this match to the menu bar"_s);
    AccessibleTraits::setOn(this, false);
}

void MatchPinButton::setPinned(bool pinned)
{
    if (m_pinned == pinned)
        return;
    m_pinned = pinned;
    AccessibleTraits::setOn(this, pinned);
    setToolTip(pinned ? u"Unpin from the menu bar"_s : u"Pin this match to the menu bar"_s);
    update();
}

QString MatchPinButton::symbolName() const
{
    return m_pinned ? u"pin.fill"_s : u"pin"_s;
}

void MatchPinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_pinned ? Inks::faded(InkTheme::accent(), 0.14) : Inks::faded(Qt::white, 0.45));
    painter.drawEllipse(QRectF(rect()));
    Symbols::draw(painter, rect(), symbolName(), 11, m_pinned ? InkTheme::accent() : InkTheme::faint());
    FocusRing::paint(painter, *this, rect(), side / 2.0);
}
