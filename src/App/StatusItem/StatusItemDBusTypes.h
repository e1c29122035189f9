#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The wire records of the status item protocol and of the exported menu.

// One icon image: ARGB32 pixels in network byte order, row after row. D-Bus "(iiay)".
struct StatusItemPixmap {
    int width = 0;
    int height = 0;
    QByteArray pixels;
};
using StatusItemPixmaps = QList<StatusItemPixmap>;

// The item's tooltip: icon name, icon images, title and description. D-Bus "(sa(iiay)ss)".
struct StatusItemToolTip {
    QString iconName;
    StatusItemPixmaps pixmaps;
    QString title;
    QString description;
};

// One node of the menu layout with its children, each child wrapped in a variant. D-Bus "(ia{sv}av)".
struct StatusItemMenuLayout {
    int id = 0;
    QVariantMap properties;
    QList<StatusItemMenuLayout> children;
};

// One item's properties. D-Bus "(ia{sv})".
struct StatusItemMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};
using StatusItemMenuItemPropertiesList = QList<StatusItemMenuItemProperties>;

// The names of properties one item lost. D-Bus "(ias)".
struct StatusItemMenuRemovedProperties {
    int id = 0;
    QStringList names;
};
using StatusItemMenuRemovedPropertiesList = QList<StatusItemMenuRemovedProperties>;

// One event of a batch sent by the host. D-Bus "(isvu)".
struct StatusItemMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using StatusItemMenuEvents = QList<StatusItemMenuEvent>;

// The menu's key shortcuts: one list per key press, modifiers first, the key last. D-Bus "aas".
using StatusItemMenuShortcut = QList<QStringList>;

Q_DECLARE_METATYPE(StatusItemPixmap)
Q_DECLARE_METATYPE(StatusItemToolTip)
Q_DECLARE_METATYPE(StatusItemMenuLayout)
Q_DECLARE_METATYPE(StatusItemMenuItemProperties)
Q_DECLARE_METATYPE(StatusItemMenuRemovedProperties)
Q_DECLARE_METATYPE(StatusItemMenuEvent)

QDBusArgument& operator<<(QDBusArgument& argument, const StatusItemPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusItemPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const StatusItemToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusItemToolTip& toolTip);
QDBusArgument& operator<<(QDBusArgument& argument, const StatusItemMenuLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusItemMenuLayout& layout);
QDBusArgument& operator<<(QDBusArgument& argument, const StatusItemMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusItemMenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const StatusItemMenuRemovedProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusItemMenuRemovedProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const StatusItemMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusItemMenuEvent& event);

// Makes the records above known to QtDBus; safe to call any number of times.
void registerStatusItemDBusTypes();
