#pragma once

#include "App/StatusItem/StatusItemDBusTypes.h"
#include "App/StatusItem/StatusItemMenuEntry.h"

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>

// The status item's menu as a com.canonical.dbusmenu object. The entries come from a provider that is
// asked again whenever the host reads the layout or is about to show the menu, so the menu is built
// anew for every opening. Item ids are the entries' positions counted from 1; 0 is the root.
// QtDBus keeps the context of a call to an adaptor on the adaptor's parent, hence the QDBusContext here.
class StatusItemMenuExporter : public QObject, public QDBusContext {
    Q_OBJECT

public:
    explicit StatusItemMenuExporter(QObject* parent = nullptr);

    void setProvider(StatusItemMenuProvider provider);

    // Asks the provider again; true when the visible layout changed, which also bumps the revision and
    // announces it.
    bool rebuild();

    uint revision() const { return m_revision; }
    bool contains(int id) const { return id >= 0 && id <= m_entries.size(); }
    QList<int> ids() const;
    StatusItemMenuLayout layout(int parentId, int depth, const QStringList& names) const;
    // Only the named properties, or all of them for an empty list; the item must exist.
    QVariantMap properties(int id, const QStringList& names) const;

    // Runs the entry's action on a later pass of the event loop, after the host has its reply.
    void trigger(int id);
    // Answers the call being delivered with an error about the id, when it came over the bus.
    void replyInvalidId(int id) const;

signals:
    void layoutUpdated(uint revision, int parentId);

private:
    QVariantMap allProperties(int id) const;

    StatusItemMenuProvider m_provider;
    QList<StatusItemMenuEntry> m_entries;
    uint m_revision = 1;
};

// The D-Bus face of StatusItemMenuExporter.
class StatusItemMenuAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    explicit StatusItemMenuAdaptor(StatusItemMenuExporter* exporter);

    uint version() const { return 3; }
    QString textDirection() const;
    QString status() const;
    QStringList iconThemePath() const { return {}; }

public slots:
    uint GetLayout(
        int parentId, int recursionDepth, const QStringList& propertyNames, StatusItemMenuLayout& layout);
    StatusItemMenuItemPropertiesList GetGroupProperties(
        const QList<int>& ids, const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const StatusItemMenuEvents& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    void ItemsPropertiesUpdated(const StatusItemMenuItemPropertiesList& updatedProps,
        const StatusItemMenuRemovedPropertiesList& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    StatusItemMenuExporter* m_exporter;
};
