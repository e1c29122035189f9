#include "Features/Settings/OptionRow.h"

#include "Core/Theme/InkTheme.h"
#include "DesignSystem/AccessibleTraits.h"
#include "Features/Settings/TitledText.h"
#include "Features/Shared/SymbolLabel.h"

#include <QBoxLayout>

using namespace Qt::Literals::StringLiterals;

OptionRow::OptionRow(const QString& title, const QString& subtitle, QWidget* parent)
    : PressableButton(0.96, parent)
    , m_text(new TitledText(title, subtitle, {13, 10.5}))
    , m_mark(new SymbolLabel(u"circle"_s, 15, Inks::theme(&InkPalette::faint)))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    row->addWidget(m_mark, 0, Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
    AccessibleTraits::setRole(this, QAccessible::RadioButton);
    AccessibleTraits::setOn(this, false);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
}

void OptionRow::setSelected(bool selected)
{
    m_selected = selected;
    AccessibleTraits::setOn(this, selected);
    m_mark->setSystemName(selected ? u"checkmark.circle.fill"_s : u"circle"_s);
    m_mark->setInk(Inks::theme(selected ? &InkPalette::accent : &InkPalette::faint));
}
