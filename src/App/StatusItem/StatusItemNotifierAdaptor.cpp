/*
 * Presents a StatusItem to the tray host over D-Bus. The getters read the item's current state at
 * every call and keep no copy, while Activate and ContextMenu pass the host's coordinates on to
 * the item. The item is also the adaptor's QObject parent, so it owns the adaptor.
 */
#include "App/StatusItem/StatusItemNotifierAdaptor.h"

#include "App/StatusItem/StatusItem.h"
#include "App/StatusItem/StatusItemArtwork.h"

using namespace Qt::Literals::StringLiterals;

StatusItemNotifierAdaptor::StatusItemNotifierAdaptor(StatusItem* item)
    : QDBusAbstractAdaptor(item)
    , m_item(item)
{
}

QString StatusItemNotifierAdaptor::category() const
{
    return u"ApplicationStatus"_s;
}

QString StatusItemNotifierAdaptor::id() const
{
    return m_item->identity().id;
}

QString StatusItemNotifierAdaptor::title() const
{
    return m_item->identity().name;
}

QString StatusItemNotifierAdaptor::status() const
{
    return u"Active"_s;
}

StatusItemPixmaps StatusItemNotifierAdaptor::iconPixmap() const
{
    // The images are converted to network byte order on every read of the property.
    return StatusItemArtwork::notifierPixmaps(m_item->notifierImages());
}

StatusItemToolTip StatusItemNotifierAdaptor::toolTip() const
{
    // Only the title is filled; the icon name, images and description stay empty.
    return {QString(), {}, m_item->toolTipText(), QString()};
}

QDBusObjectPath StatusItemNotifierAdaptor::menu() const
{
    // Points the host to the object path where it finds the menu.
    return QDBusObjectPath(StatusItem::menuObjectPath());
}

QString StatusItemNotifierAdaptor::label() const
{
    return m_item->title();
}

void StatusItemNotifierAdaptor::Activate(int x, int y)
{
    emit m_item->activated(QPoint(x, y));
}

void StatusItemNotifierAdaptor::SecondaryActivate(int x, int y)
{
    // A middle click has no meaning for this item.
    Q_UNUSED(x);
    Q_UNUSED(y);
}

void StatusItemNotifierAdaptor::ContextMenu(int x, int y)
{
    m_item->popUpMenu(QPoint(x, y));
}

void StatusItemNotifierAdaptor::Scroll(int delta, const QString& orientation)
{
    // Scrolling over the icon does nothing, whatever its direction.
    Q_UNUSED(delta);
    Q_UNUSED(orientation);
}
