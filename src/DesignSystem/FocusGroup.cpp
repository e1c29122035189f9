#include "DesignSystem/FocusGroup.h"

#include "DesignSystem/AccessibleTraits.h"
#include "DesignSystem/FocusRing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

FocusGroup* FocusGroup::apply(QWidget* container)
{
    return new FocusGroup(container);
}

FocusGroup* FocusGroup::of(const QWidget* container)
{
    return container->findChild<FocusGroup*>(QString(), Qt::FindDirectChildrenOnly);
}

FocusGroup::FocusGroup(QWidget* container)
    : QObject(container)
    , m_container(container)
{
}

void FocusGroup::add(QWidget* member)
{
    m_members.removeAll(nullptr);
    m_members.append(member);
    member->installEventFilter(this);
}

QList<QWidget*> FocusGroup::members() const
{
    QList<QWidget*> shown;
    for (const QPointer<QWidget>& member : m_members) {
        if (member && member->isVisibleTo(m_container) && member->isEnabled())
            shown.append(member);
    }
    std::stable_sort(shown.begin(), shown.end(), [this](const QWidget* a, const QWidget* b) {
        return a->mapTo(m_container, QPoint()).x() < b->mapTo(m_container, QPoint()).x();
    });
    return shown;
}

QWidget* FocusGroup::entry() const
{
    const QList<QWidget*> shown = members();
    if (shown.isEmpty())
        return nullptr;
    if (QWidget* focused = QApplication::focusWidget(); shown.contains(focused))
        return focused;
    const auto on = std::find_if(shown.cbegin(), shown.cend(),
        [](const QWidget* member) { return AccessibleTraits::isOn(member).value_or(false); });
    return on != shown.cend() ? *on : shown.first();
}

bool FocusGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const QList<QWidget*> shown = members();
    const qsizetype at = shown.indexOf(qobject_cast<QWidget*>(watched));
    if (at < 0)
        return false;
    // The ends hold: a press past them stays where it is rather than leaving the row.
    qsizetype target = at;
    switch (key->key()) {
    case Qt::Key_Left:
        target = qMax<qsizetype>(at - 1, 0);
        break;
    case Qt::Key_Right:
        target = qMin(at + 1, shown.size() - 1);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = shown.size() - 1;
        break;
    default:
        return false;
    }
    FocusRing::setKeyboardMode(m_container->window(), true);
    shown.at(target)->setFocus(target < at ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}
