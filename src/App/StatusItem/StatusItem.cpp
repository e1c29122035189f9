#include "App/StatusItem/StatusItem.h"

#include "App/StatusItem/StatusItemArtwork.h"
#include "App/StatusItem/StatusItemHost.h"
#include "App/StatusItem/StatusItemMenuExporter.h"
#include "App/StatusItem/StatusItemNotifierAdaptor.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString watcherService = u"org.kde.StatusNotifierWatcher"_s;
const QString watcherPath = u"/StatusNotifierWatcher"_s;
const QString itemPath = u"/StatusNotifierItem"_s;

QString nextServiceName()
{
    static int instance = 0;
    return u"org.kde.StatusNotifierItem-%1-%2"_s.arg(QCoreApplication::applicationPid()).arg(++instance);
}

} // namespace

StatusItem::StatusItem(Identity identity, QObject* parent)
    : QObject(parent)
    , m_identity(std::move(identity))
    , m_serviceName(nextServiceName())
    , m_hostShowsLabel(StatusItemHost::currentShowsLabel())
    , m_menuExporter(new StatusItemMenuExporter(this))
{
    registerStatusItemDBusTypes();
    m_adaptor = new StatusItemNotifierAdaptor(this);
    exportOnBus();
    if (!m_exported) {
        showTrayIcon(true);
        return;
    }
    m_watcherWatcher = new QDBusServiceWatcher(
        watcherService, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcherWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) {
            if (newOwner.isEmpty())
                setRegistered(false);
            else
                registerWithWatcher();
        });
    registerWithWatcher();
}

StatusItem::~StatusItem()
{
    if (!m_exported)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(itemPath);
    bus.unregisterObject(menuObjectPath());
    bus.unregisterService(m_serviceName);
}

QString StatusItem::menuObjectPath()
{
    return u"/MenuBar"_s;
}

void StatusItem::exportOnBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    if (!bus.registerObject(itemPath, this, QDBusConnection::ExportAdaptors))
        return;
    if (!bus.registerObject(menuObjectPath(), m_menuExporter, QDBusConnection::ExportAdaptors)
        || !bus.registerService(m_serviceName)) {
        bus.unregisterObject(itemPath);
        bus.unregisterObject(menuObjectPath());
        return;
    }
    m_exported = true;
}

void StatusItem::registerWithWatcher()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        watcherService, watcherPath, watcherService, u"RegisterStatusNotifierItem"_s);
    call << m_serviceName;
    // Asynchronous: the watcher may live in this very thread (tests) and must be free to answer.
    auto* pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        setRegistered(!finished->isError());
    });
}

void StatusItem::setRegistered(bool registered)
{
    if (registered)
        m_missingTrayReported = false;
    showTrayIcon(!registered);
    if (registered == m_registered)
        return;
    m_registered = registered;
    emit registrationChanged(registered);
}

QList<QImage> StatusItem::notifierImages() const
{
    return m_hostShowsLabel ? symbolImages() : trayIconImages();
}

QList<QImage> StatusItem::trayIconImages() const
{
    return m_scoreImages.isEmpty() ? symbolImages() : m_scoreImages;
}

const QList<QImage>& StatusItem::symbolImages() const
{
    // Drawn when first shown: an item that shows a score from the start may never need the symbol.
    if (!m_symbolImages)
        m_symbolImages = StatusItemArtwork::symbolImages(m_identity.symbolFile);
    return *m_symbolImages;
}

QString StatusItem::toolTipText() const
{
    return m_title.isEmpty() ? m_identity.name : m_title;
}

void StatusItem::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    const auto score = StatusItemArtwork::score(title);
    m_scoreImages = score ? StatusItemArtwork::scoreImages(*score) : QList<QImage>();
    emit m_adaptor->XAyatanaNewLabel(m_adaptor->label(), m_adaptor->label());
    emit m_adaptor->NewIcon();
    emit m_adaptor->NewToolTip();
    updateTrayIcon();
}

void StatusItem::setMenuProvider(StatusItemMenuProvider provider)
{
    m_menuProvider = provider;
    m_menuExporter->setProvider(std::move(provider));
}

void StatusItem::popUpMenu(const QPoint& position)
{
    auto* menu = new QMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<StatusItemMenuEntry> entries
        = m_menuProvider ? m_menuProvider() : QList<StatusItemMenuEntry>();
    for (const StatusItemMenuEntry& entry : entries) {
        if (entry.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.text);
        action->setShortcut(entry.shortcut);
        action->setEnabled(bool(entry.action));
        if (entry.action)
            connect(action, &QAction::triggered, this, entry.action);
    }
    menu->popup(position);
}

void StatusItem::showTrayIcon(bool shown)
{
    if (!shown) {
        if (m_trayIcon)
            m_trayIcon->hide();
        return;
    }
    // The classic tray is X11's; elsewhere there is none to wait for.
    if (QGuiApplication::platformName() != u"xcb") {
        reportMissingTray();
        return;
    }
    if (!m_trayIcon) {
        m_trayIcon = new QSystemTrayIcon(this);
        connect(
            m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
                const QRect geometry = m_trayIcon->geometry();
                const QPoint position = geometry.isValid() ? geometry.center() : QCursor::pos();
                // A control-click stands for a secondary click, as on one-button pointers.
                const bool control = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
                if (reason == QSystemTrayIcon::Context || (reason == QSystemTrayIcon::Trigger && control))
                    popUpMenu(QCursor::pos());
                else if (reason == QSystemTrayIcon::Trigger)
                    emit activated(position);
            });
    }
    updateTrayIcon();
    m_trayIcon->show();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        reportMissingTray();
}

void StatusItem::reportMissingTray()
{
    // Once each time the item loses every tray: a message for the user, who has no other sign of it.
    if (m_missingTrayReported)
        return;
    m_missingTrayReported = true;
    std::fputs("No system tray is available: Brantolle's item appears as soon as one starts.\n", stderr);
}

void StatusItem::updateTrayIcon()
{
    if (!m_trayIcon)
        return;
    m_trayIcon->setIcon(StatusItemArtwork::icon(trayIconImages()));
    m_trayIcon->setToolTip(toolTipText());
}
