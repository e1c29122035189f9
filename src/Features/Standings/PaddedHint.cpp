#include "Features/Standings/PaddedHint.h"

#include "DesignSystem/EmptyHint.h"

#include <QBoxLayout>

PaddedHint::PaddedHint(const QString& icon, const QString& message, QWidget* parent)
    : QWidget(parent)
    , m_hint(new EmptyHint(icon, message))
{
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 8, 0, 0);
    frame->addWidget(m_hint);
}
