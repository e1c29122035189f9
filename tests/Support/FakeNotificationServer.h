#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

// One Notify call as the server received it, with the id the server gave the notification.
struct ReceivedNotification {
    QString appName;
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout = 0;
    uint id = 0;
};

// An org.freedesktop.Notifications server for tests, on a session bus connection of its own so that the
// program's calls cross the bus as they would to the desktop's server. It records every notification,
// reports the capabilities it is given, and can close a notification as a user dismissing it would.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit FakeNotificationServer(QObject* parent = nullptr);
    ~FakeNotificationServer() override;

    // Takes the service name; false when the bus is missing or another server holds the name.
    bool start();
    // Leaves the bus, as a server that quits.
    void stop();

    void setCapabilities(const QStringList& capabilities) { m_capabilities = capabilities; }
    const QList<ReceivedNotification>& notifications() const { return m_notifications; }
    // Closes a shown notification as dismissed by the user.
    void dismiss(uint id);

    Q_SCRIPTABLE uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
        const QString& summary, const QString& body, const QStringList& actions, const QVariantMap& hints,
        int expireTimeout);
    Q_SCRIPTABLE QStringList GetCapabilities() const { return m_capabilities; }
    Q_SCRIPTABLE QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) const;
    Q_SCRIPTABLE void CloseNotification(uint id);

signals:
    Q_SCRIPTABLE void NotificationClosed(uint id, uint reason);

private:
    void close(uint id, uint reason);

    QString m_connectionName;
    QStringList m_capabilities {QStringLiteral("body")};
    QList<ReceivedNotification> m_notifications;
    QSet<uint> m_shown;
    uint m_lastId = 40; // ids far from 0 and 1 show a client that sends anything but the id it got
};
