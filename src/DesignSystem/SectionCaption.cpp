#include "DesignSystem/SectionCaption.h"

#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

SectionCaption::SectionCaption(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Readers get the words as written: spelt in capitals they may be read letter by letter.
    AccessibleTraits::setRole(this, QAccessible::StaticText);
    setAccessibleName(text);
}

void SectionCaption::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QFont SectionCaption::font()
{
    return Fonts::tracked(Fonts::system(11, Fonts::Weight::semibold), 0.6);
}

QSize SectionCaption::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(displayText()))), int(std::ceil(metrics.height())));
}

QSize SectionCaption::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void SectionCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(ViewEnvironment::ink(this).tertiary);
    const QFontMetricsF metrics(font());
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(displayText(), Qt::ElideRight, width()));
}
