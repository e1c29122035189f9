#include "Features/Settings/SettingsCard.h"

#include "DesignSystem/GlassCard.h"

#include <QBoxLayout>

SettingsCard::SettingsCard(const Frame& frame, QWidget* parent)
    : QWidget(parent)
    , m_stack(GlassCard::stack(this, QBoxLayout::TopToBottom, frame.spacing))
{
    GlassCard::apply(this, frame.radius, frame.padding, frame.opacity);
}
