#include "FakeNotificationServer.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString service = u"org.freedesktop.Notifications"_s;
const QString objectPath = u"/org/freedesktop/Notifications"_s;

enum ClosedReason : uint { dismissedByUser = 2, closedByCall = 3 };

} // namespace

FakeNotificationServer::FakeNotificationServer(QObject* parent)
    : QObject(parent)
{
}

FakeNotificationServer::~FakeNotificationServer()
{
    stop();
}

bool FakeNotificationServer::start()
{
    static int connections = 0;
    m_connectionName = u"fake-notification-server-%1"_s.arg(++connections);
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    return bus.isConnected()
        && bus.registerObject(objectPath, this,
            QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals
                | QDBusConnection::ExportScriptableInvokables)
        && bus.registerService(service);
}

void FakeNotificationServer::stop()
{
    if (m_connectionName.isEmpty())
        return;
    QDBusConnection bus(m_connectionName);
    bus.unregisterService(service);
    bus.unregisterObject(objectPath);
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_connectionName.clear();
    m_shown.clear();
}

uint FakeNotificationServer::Notify(const QString& appName, uint replacesId, const QString& appIcon,
    const QString& summary, const QString& body, const QStringList& actions, const QVariantMap& hints,
    int expireTimeout)
{
    // A replacement keeps the id while the notification it replaces is still shown.
    const uint id = m_shown.contains(replacesId) ? replacesId : ++m_lastId;
    m_shown.insert(id);
    m_notifications.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout, id});
    return id;
}

QString FakeNotificationServer::GetServerInformation(
    QString& vendor, QString& version, QString& specVersion) const
{
    vendor = u"Brantolle tests"_s;
    version = u"1.0"_s;
    specVersion = u"1.2"_s;
    return u"FakeNotificationServer"_s;
}

void FakeNotificationServer::CloseNotification(uint id)
{
    close(id, closedByCall);
}

void FakeNotificationServer::dismiss(uint id)
{
    close(id, dismissedByUser);
}

void FakeNotificationServer::close(uint id, uint reason)
{
    if (m_shown.remove(id))
        emit NotificationClosed(id, reason);
}
