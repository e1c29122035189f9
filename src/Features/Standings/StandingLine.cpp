#include "Features/Standings/StandingLine.h"

#include "DesignSystem/PressableButton.h"
#include "Features/Shared/Hairline.h"
#include "Features/Standings/StandingRowView.h"

#include <QBoxLayout>

StandingLine::StandingLine(const StandingRow& row, bool highlighted, QWidget* parent)
    : QWidget(parent)
    , m_button(new PressableButton(0.96))
    , m_view(new StandingRowView(row, highlighted))
    , m_divider(new Hairline)
{
    // A long name gives way; the line never asks for more than the table offers.
    m_button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Along the highlight's corners.
    m_button->setFocusRingRadius(9);
    auto* label = new QVBoxLayout(m_button);
    label->setContentsMargins(0, 0, 0, 0);
    label->addWidget(m_view);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_button);
    stack->addWidget(m_divider);

    // The identifier is read at the tap: the line may have been given another row since it was made.
    connect(m_button, &QAbstractButton::clicked, this, [this] { emit tapped(m_view->row().teamID); });
}

void StandingLine::setDividerShown(bool shown)
{
    m_divider->setVisible(shown);
}
