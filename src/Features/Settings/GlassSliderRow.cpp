#include "Features/Settings/GlassSliderRow.h"

#include "DesignSystem/Fonts.h"
#include "DesignSystem/IconTile.h"
#include "DesignSystem/MonocleSlider.h"
#include "DesignSystem/PlainTextLabel.h"

#include <QBoxLayout>

GlassSliderRow::GlassSliderRow(
    const QString& symbol, const QColor& tint, const QString& label, QWidget* parent)
    : QWidget(parent)
    , m_tile(new IconTile(symbol, tint, 32))
    , m_slider(new MonocleSlider(tint, tickCount))
{
    auto* name
        = new PlainTextLabel(Fonts::system(13, Fonts::Weight::semibold), Inks::theme(&InkPalette::primary));
    name->setText(label);
    name->setFixedWidth(50);
    m_slider->setAccessibleName(label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_tile, 0, Qt::AlignVCenter);
    row->addWidget(name, 0, Qt::AlignVCenter);
    row->addWidget(m_slider, 1, Qt::AlignVCenter);
}

void GlassSliderRow::setTint(const QColor& tint)
{
    m_tile->setTint(tint);
    m_slider->setTint(tint);
}
