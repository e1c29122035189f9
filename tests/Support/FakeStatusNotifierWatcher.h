#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>

// A minimal org.kde.StatusNotifierWatcher for tests, on a session bus connection of its own so that
// calls between it and the program's items cross the bus as they would between two processes.
// start() takes the watcher's well-known name, stop() gives it up again, as a restarting panel does.
class FakeStatusNotifierWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit FakeStatusNotifierWatcher(QObject* parent = nullptr);
    ~FakeStatusNotifierWatcher() override;

    bool start();
    void stop();

    QStringList registeredItems() const { return m_items; }
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString& service);

signals:
    void StatusNotifierItemRegistered(const QString& service);

private:
    QString m_connectionName;
    QStringList m_items;
};
