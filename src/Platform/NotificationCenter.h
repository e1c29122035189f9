#pragma once

#include "Platform/ApplicationIcon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QObject>
#include <QQueue>
#include <QStringList>

#include <functional>
#include <optional>

// Desktop notifications through the org.freedesktop.Notifications service. Every call is asynchronous
// and failures are swallowed: without a notification service nothing is shown and nothing else changes.
// Used from the main thread only.
class NotificationCenter : public QObject {
    Q_OBJECT

public:
    // `appIcon` is the icon's name in the desktop's theme or a file URI.
    explicit NotificationCenter(QDBusConnection connection,
        QString appIcon = ApplicationIcon::name.toString(), QObject* parent = nullptr);

    // The center on the session bus, with the icon resolvable also from the build tree.
    static NotificationCenter& current();

    // The desktop asks nobody for permission: granted means a notification service answers.
    void requestAuthorization(std::function<void(bool granted)> completion);

    // Shows a notification at once. A later add() with the same identifier replaces the one still shown.
    // Control characters do not reach the server (line breaks and tabs arrive as one space).
    void add(const QString& identifier, const QString& title, const QString& body);

private slots:
    void forgetClosedNotification(uint serverId, uint reason);

private:
    struct Request {
        QString identifier;
        QString title;
        QString body;
    };

    void send(const QDBusMessage& call, std::function<void(const QDBusMessage& reply)> handle);
    void queryCapabilities(std::function<void(bool answered)> done);
    void postNext();
    void notify(const Request& request);
    void forgetServer();

    QDBusConnection m_connection;
    QString m_appIcon;
    QDBusServiceWatcher m_serverWatcher;
    std::optional<QStringList> m_capabilities;
    QHash<QString, uint> m_serverIds; // our identifier -> the server's id of the notification shown
    // One request at a time, so a replacement knows the server's id of the notification it replaces.
    QQueue<Request> m_pending;
    bool m_posting = false;
};
