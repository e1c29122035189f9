#include "Features/Settings/NotifyToggleRow.h"

#include "DesignSystem/StackSpacer.h"
#include "Features/Settings/SettingsSwitch.h"
#include "Features/Settings/TitledText.h"

#include <QBoxLayout>

NotifyToggleRow::NotifyToggleRow(const QString& title, const QString& help, QWidget* parent)
    : QWidget(parent)
    , m_text(new TitledText(title, help, {12.5, 10, true}))
    , m_switch(new SettingsSwitch)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    StackSpacer::add(*row, 8);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    m_switch->setAccessibleName(title);
    m_switch->setAccessibleDescription(help);
}
