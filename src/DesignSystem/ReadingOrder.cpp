#include "DesignSystem/ReadingOrder.h"

#include "DesignSystem/FocusGroup.h"

#include <QLayout>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace {

// Held by a stand-in: the widgets read in its place.
class StandIns : public QObject {
    Q_OBJECT

public:
    StandIns(QWidget* standIn, const QList<QWidget*>& widgets)
        : QObject(standIn)
        , m_widgets(widgets.cbegin(), widgets.cend())
    {
    }

    QList<QWidget*> widgets() const
    {
        QList<QWidget*> alive;
        for (const QPointer<QWidget>& widget : m_widgets) {
            if (widget)
                alive.append(widget);
        }
        return alive;
    }

private:
    QList<QPointer<QWidget>> m_widgets;
};

void addLaidOut(const QLayout* layout, const QWidget* view, QList<QWidget*>& ordered)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget()) {
            if (widget->parentWidget() != view || widget->isWindow())
                continue;
            ordered.append(widget);
            if (const auto* standIns = widget->findChild<StandIns*>(QString(), Qt::FindDirectChildrenOnly)) {
                for (QWidget* standing : standIns->widgets()) {
                    if (standing->parentWidget() == view)
                        ordered.append(standing);
                }
            }
        } else if (const QLayout* nested = item->layout()) {
            addLaidOut(nested, view, ordered);
        }
    }
}

void collect(const QWidget* view, const QWidget* scope, QList<QWidget*>& stops)
{
    for (QWidget* child : ReadingOrder::children(view)) {
        if (!child->isVisibleTo(scope))
            continue;
        if (const FocusGroup* group = FocusGroup::of(child)) {
            if (QWidget* entry = group->entry())
                stops.append(entry);
            continue;
        }
        if (ReadingOrder::takesTab(child, scope))
            stops.append(child);
        collect(child, scope, stops);
    }
}

} // namespace

namespace ReadingOrder {

void readAs(QWidget* standIn, const QList<QWidget*>& widgets)
{
    delete standIn->findChild<StandIns*>(QString(), Qt::FindDirectChildrenOnly);
    new StandIns(standIn, widgets);
}

QList<QWidget*> children(const QWidget* view)
{
    QList<QWidget*> ordered;
    if (const QLayout* layout = view->layout())
        addLaidOut(layout, view, ordered);
    // Asked for each child a reader visits: a long list is not searched once a child.
    const QSet<const QWidget*> placed(ordered.cbegin(), ordered.cend());
    for (QObject* object : view->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && !widget->isWindow() && !placed.contains(widget))
            ordered.append(widget);
    }
    return ordered;
}

bool takesTab(const QWidget* widget, const QWidget* scope)
{
    return widget->isVisibleTo(scope) && widget->isEnabled()
        && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

QList<QWidget*> stops(const QWidget* scope)
{
    QList<QWidget*> found;
    collect(scope, scope, found);
    return found;
}

QWidget* next(const QWidget* scope, const QWidget* from, bool forward)
{
    const QList<QWidget*> all = stops(scope);
    if (all.isEmpty())
        return nullptr;
    const auto found = std::find(all.cbegin(), all.cend(), from);
    if (found == all.cend())
        return forward ? all.first() : all.last();
    const qsizetype count = all.size();
    return all.at((std::distance(all.cbegin(), found) + (forward ? 1 : count - 1)) % count);
}

} // namespace ReadingOrder

#include "ReadingOrder.moc"
