#include "Features/Shared/CircleButtonRow.h"

#include "DesignSystem/CircleIconButton.h"
#include "DesignSystem/ReadingOrder.h"

#include <QEvent>

CircleButtonRow::CircleButtonRow(const QList<CircleIconButton*>& buttons, int spacing, QWidget* parent)
    : QWidget(parent)
    , m_buttons(buttons.cbegin(), buttons.cend())
    , m_spacing(spacing)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int circles
        = buttons.isEmpty() ? 0 : int(buttons.size()) * (CircleIconButton::circleSize + spacing) - spacing;
    setFixedSize(circles, CircleIconButton::circleSize);
    // Tab and readers meet the buttons where the row is laid out.
    ReadingOrder::readAs(this, QList<QWidget*>(buttons.cbegin(), buttons.cend()));
    adopt();
}

// The buttons go with the row.
CircleButtonRow::~CircleButtonRow()
{
    for (const QPointer<CircleIconButton>& button : std::as_const(m_buttons))
        delete button.data();
}

bool CircleButtonRow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        adopt();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        place();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CircleButtonRow::adopt()
{
    // Without a parent yet, the row holds them itself.
    QWidget* holder = parentWidget() ? parentWidget() : this;
    for (CircleIconButton* button : std::as_const(m_buttons)) {
        if (button && button->parentWidget() != holder)
            button->setParent(holder);
    }
    place();
}

void CircleButtonRow::place()
{
    const QPoint origin = parentWidget() ? pos() : QPoint();
    int x = 0;
    for (CircleIconButton* button : std::as_const(m_buttons)) {
        if (!button)
            continue;
        button->move(origin + QPoint(x, 0));
        button->setVisible(!isHidden());
        // Later buttons lie above the reach of earlier ones, and all above the row's neighbours.
        button->raise();
        x += CircleIconButton::circleSize + m_spacing;
    }
}
