#include "Features/Detail/MatchInfoRow.h"

#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "Features/Shared/SymbolLabel.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

MatchInfoRow::MatchInfoRow(const QString& icon, const QString& label, bool chevron, QWidget* parent)
    : QWidget(parent)
    , m_label(
          new PlainTextLabel(Fonts::system(12, Fonts::Weight::semibold), Inks::theme(&InkPalette::secondary)))
    , m_value(new PlainTextLabel(Fonts::system(12, Fonts::Weight::medium), Inks::theme(&InkPalette::primary)))
{
    m_label->setText(label);
    m_value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* iconFrame = new QWidget;
    iconFrame->setFixedWidth(20);
    auto* iconLayout = new QHBoxLayout(iconFrame);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->addWidget(new SymbolLabel(icon, 13, Inks::theme(&InkPalette::accent)), 0, Qt::AlignCenter);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(9, 11, 9, 11);
    row->setSpacing(11);
    row->addWidget(iconFrame);
    row->addWidget(m_label);
    // The value takes the free room and stands at its far end, so it is cut only when it must be.
    row->addWidget(m_value, 1);
    if (chevron) {
        m_chevron = new SymbolLabel(u"chevron.right"_s, 10, Inks::theme(&InkPalette::faint));
        row->addWidget(m_chevron);
    }
}

void MatchInfoRow::setValue(const QString& value)
{
    m_value->setText(value);
}
