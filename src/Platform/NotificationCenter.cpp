#include "Platform/NotificationCenter.h"

#include "Platform/AppIdentifier.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString service = u"org.freedesktop.Notifications"_s;
const QString objectPath = u"/org/freedesktop/Notifications"_s;
const QString interface = u"org.freedesktop.Notifications"_s;

const QString appName = u"Brantolle"_s;
constexpr qint32 serverDefaultTimeout = -1;

// Service texts must show as written, also on servers that read the body as markup.
QString escapedMarkup(QString text)
{
    return text.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
}

// D-Bus strings cannot carry NUL, and no control character belongs in a notification: a run of line
// breaks and tabs becomes one space and the others go, so that the rest of the text arrives as written.
QString withoutControlCharacters(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar character : text) {
        if (character.category() != QChar::Other_Control)
            clean.append(character);
        else if ((character == u'\t' || character == u'\n' || character == u'\r') && !clean.endsWith(u' '))
            clean.append(u' ');
    }
    return clean;
}

} // namespace

NotificationCenter::NotificationCenter(QDBusConnection connection, QString appIcon, QObject* parent)
    : QObject(parent)
    , m_connection(std::move(connection))
    , m_appIcon(std::move(appIcon))
    , m_serverWatcher(service, m_connection, QDBusServiceWatcher::WatchForOwnerChange)
{
    // A new server knows nothing of the old one's notifications or capabilities.
    connect(
        &m_serverWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &NotificationCenter::forgetServer);
    m_connection.connect(service, objectPath, interface, u"NotificationClosed"_s, this,
        SLOT(forgetClosedNotification(uint, uint)));
}

NotificationCenter& NotificationCenter::current()
{
    static NotificationCenter* const center = new NotificationCenter(
        QDBusConnection::sessionBus(), ApplicationIcon::current(), QCoreApplication::instance());
    return *center;
}

void NotificationCenter::requestAuthorization(std::function<void(bool granted)> completion)
{
    queryCapabilities([completion = std::move(completion)](bool answered) {
        if (completion)
            completion(answered);
    });
}

void NotificationCenter::add(const QString& identifier, const QString& title, const QString& body)
{
    m_pending.enqueue({identifier, withoutControlCharacters(title), withoutControlCharacters(body)});
    if (!m_posting)
        postNext();
}

void NotificationCenter::send(const QDBusMessage& call, std::function<void(const QDBusMessage& reply)> handle)
{
    if (!m_connection.isConnected()) {
        // Answered later all the same, so callers see one order of events with or without a bus.
        const QDBusMessage error = call.createErrorReply(QDBusError::Disconnected, u"No D-Bus session"_s);
        QMetaObject::invokeMethod(
            this, [handle = std::move(handle), error] { handle(error); }, Qt::QueuedConnection);
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [handle = std::move(handle)](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            handle(finished->reply());
        });
}

void NotificationCenter::queryCapabilities(std::function<void(bool answered)> done)
{
    const QDBusMessage call
        = QDBusMessage::createMethodCall(service, objectPath, interface, u"GetCapabilities"_s);
    send(call, [this, done = std::move(done)](const QDBusMessage& message) {
        const QDBusPendingReply<QStringList> reply = message;
        if (reply.isValid())
            m_capabilities = reply.value();
        done(reply.isValid());
    });
}

void NotificationCenter::postNext()
{
    m_posting = !m_pending.isEmpty();
    if (!m_posting)
        return;
    if (m_capabilities) {
        notify(m_pending.dequeue());
        return;
    }
    // Without a server that answers there is nobody to show the notification: it is dropped.
    queryCapabilities([this](bool answered) {
        const Request request = m_pending.dequeue();
        if (answered)
            notify(request);
        else
            postNext();
    });
}

void NotificationCenter::notify(const Request& request)
{
    const bool takesMarkup = m_capabilities && m_capabilities->contains(u"body-markup"_s);
    const QVariantMap hints {
        {u"sound-name"_s, u"message-new-instant"_s},
        {u"desktop-entry"_s, appIdentifier},
    };
    QDBusMessage call = QDBusMessage::createMethodCall(service, objectPath, interface, u"Notify"_s);
    call << appName << m_serverIds.value(request.identifier) << m_appIcon << request.title
         << (takesMarkup ? escapedMarkup(request.body) : request.body) << QStringList() << hints
         << serverDefaultTimeout;

    send(call, [this, identifier = request.identifier](const QDBusMessage& message) {
        const QDBusPendingReply<uint> reply = message;
        if (reply.isValid())
            m_serverIds.insert(identifier, reply.value());
        postNext();
    });
}

void NotificationCenter::forgetClosedNotification(uint serverId, uint /*reason*/)
{
    for (auto it = m_serverIds.begin(); it != m_serverIds.end();) {
        if (it.value() == serverId)
            it = m_serverIds.erase(it);
        else
            ++it;
    }
}

void NotificationCenter::forgetServer()
{
    m_capabilities.reset();
    m_serverIds.clear();
}
