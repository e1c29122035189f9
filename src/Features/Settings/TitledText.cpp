#include "Features/Settings/TitledText.h"

#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"

#include <QBoxLayout>

TitledText::TitledText(const QString& title, const QString& subtitle, const Style& style, QWidget* parent)
    : QWidget(parent)
    , m_title(new PlainTextLabel(
          Fonts::system(style.titleSize, Fonts::Weight::semibold), Inks::theme(&InkPalette::primary)))
    , m_subtitle(new PlainTextLabel(Fonts::system(style.subtitleSize), Inks::theme(&InkPalette::tertiary)))
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    if (style.subtitleWraps)
        m_subtitle->setLineLimit(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
}
