#include "Features/Settings/SettingsCard.h"

#include "DesignSystem/GlassCard.h"

#include <QBoxLayout>

SettingsCard::SettingsCard(const Frame& frame, QWidget* parent)
    : QWidget(parent)
    , m_stack(new QVBoxLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(frame.spacing);
    GlassCard::apply(this, frame.radius, frame.padding, frame.opacity);
}
