/*
 * Streams the status item and menu records to and from D-Bus and registers them with QtDBus. Each
 * record is written as one structure, and its reader takes the fields in exactly the order the
 * writer puts them, so the two operators of a pair must change together. The field types and their
 * order also make up the D-Bus signature that the other side expects. The menu layout is the one
 * record that contains itself, so its operators recurse. registerStatusItemDBusTypes has to run
 * before these types cross the bus.
 */
#include "App/StatusItem/StatusItemDBusTypes.h"

#include <QDBusMetaType>

QDBusArgument& operator<<(QDBusArgument& argument, const StatusItemPixmap& pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.pixels;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusItemPixmap& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.pixels;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const StatusItemToolTip& toolTip)
{
    argument.beginStructure();
    // The pixmaps go through QtDBus's list operator, which calls the pixmap operator above for
    // each image; an empty list is still written, as an array of length zero.
    argument << toolTip.iconName << toolTip.pixmaps << toolTip.title << toolTip.description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusItemToolTip& toolTip)
{
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.pixmaps >> toolTip.title >> toolTip.description;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const StatusItemMenuLayout& layout)
{
    argument.beginStructure();
    argument << layout.id << layout.properties;
    // Children travel as variants, which is what lets the layout nest.
    argument.beginArray(QMetaType::fromType<QDBusVariant>());
    // Marshalling the variant runs this same operator for the child, so a tree is written depth
    // first. A node without children still yields a correctly typed empty array, because
    // beginArray was given the element type.
    for (const StatusItemMenuLayout& child : layout.children)
        argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusItemMenuLayout& layout)
{
    argument.beginStructure();
    argument >> layout.id >> layout.properties;
    // The loop below only appends, so children already in the target would otherwise stay in front
    // of the ones read.
    layout.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant wrapped;
        argument >> wrapped;
        const QVariant variant = wrapped.variant();
        StatusItemMenuLayout child;
        // A structure that came over the bus sits in the variant as a still unread QDBusArgument,
        // and streaming it out calls this operator again for the next level. A variant that holds
        // the record itself is just unpacked.
        if (variant.canConvert<QDBusArgument>())
            variant.value<QDBusArgument>() >> child;
        else
            child = variant.value<StatusItemMenuLayout>();
        layout.children.append(child);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const StatusItemMenuItemProperties& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusItemMenuItemProperties& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const StatusItemMenuRemovedProperties& item)
{
    argument.beginStructure();
    argument << item.id << item.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusItemMenuRemovedProperties& item)
{
    argument.beginStructure();
    argument >> item.id >> item.names;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const StatusItemMenuEvent& event)
{
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusItemMenuEvent& event)
{
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

void registerStatusItemDBusTypes()
{
    // The initialiser of a local static runs once, even with several threads calling, so repeated
    // calls register nothing twice.
    static const bool registered = [] {
        qDBusRegisterMetaType<StatusItemPixmap>();
        // A list can be marshalled only when its element type is registered too, so records that
        // travel in lists are registered along with the list.
        qDBusRegisterMetaType<StatusItemPixmaps>();
        qDBusRegisterMetaType<StatusItemToolTip>();
        qDBusRegisterMetaType<StatusItemMenuLayout>();
        qDBusRegisterMetaType<StatusItemMenuItemProperties>();
        qDBusRegisterMetaType<StatusItemMenuItemPropertiesList>();
        qDBusRegisterMetaType<StatusItemMenuRemovedProperties>();
        qDBusRegisterMetaType<StatusItemMenuRemovedPropertiesList>();
        qDBusRegisterMetaType<StatusItemMenuEvent>();
        qDBusRegisterMetaType<StatusItemMenuEvents>();
        // Shortcuts travel inside a property map as a variant, and QtDBus needs the type
        // registered to find the signature for it.
        qDBusRegisterMetaType<StatusItemMenuShortcut>();
        // QtDBus looks the adaptors' parameter types up by the names they are written with.
        qRegisterMetaType<StatusItemPixmaps>("StatusItemPixmaps");
        qRegisterMetaType<StatusItemMenuItemPropertiesList>("StatusItemMenuItemPropertiesList");
        qRegisterMetaType<StatusItemMenuRemovedPropertiesList>("StatusItemMenuRemovedPropertiesList");
        qRegisterMetaType<StatusItemMenuEvents>("StatusItemMenuEvents");
        return true;
    }();
    Q_UNUSED(registered);
}
