#include "FakeStatusNotifierWatcher.h"

#include <QDBusMessage>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString watcherService = u"org.kde.StatusNotifierWatcher"_s;

} // namespace

FakeStatusNotifierWatcher::FakeStatusNotifierWatcher(QObject* parent)
    : QObject(parent)
{
}

FakeStatusNotifierWatcher::~FakeStatusNotifierWatcher()
{
    stop();
}

bool FakeStatusNotifierWatcher::start()
{
    static int connections = 0;
    m_connectionName = u"fake-status-notifier-watcher-%1"_s.arg(++connections);
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    return bus.isConnected()
        && bus.registerObject(u"/StatusNotifierWatcher"_s, this,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                | QDBusConnection::ExportAllProperties)
        && bus.registerService(watcherService);
}

void FakeStatusNotifierWatcher::stop()
{
    if (m_connectionName.isEmpty())
        return;
    QDBusConnection bus(m_connectionName);
    bus.unregisterService(watcherService);
    bus.unregisterObject(u"/StatusNotifierWatcher"_s);
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_connectionName.clear();
    m_items.clear();
}

void FakeStatusNotifierWatcher::RegisterStatusNotifierItem(const QString& service)
{
    // Items may register a bare object path, meaning that path on the caller's own connection.
    const QString item = service.startsWith(u'/') ? message().service() + service : service;
    if (!m_items.contains(item))
        m_items << item;
    emit StatusNotifierItemRegistered(item);
}
