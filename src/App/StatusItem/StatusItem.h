#pragma once

#include "App/StatusItem/StatusItemMenuEntry.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class QDBusServiceWatcher;
class QSystemTrayIcon;
class StatusItemMenuExporter;
class StatusItemNotifierAdaptor;

// The program's item in the desktop's tray: a StatusNotifierItem on the session bus, registered with the
// desktop's watcher, its menu exported over dbusmenu. The tray title is the item's label and tooltip; for
// hosts that show no label its score is drawn into the item's square icon instead of the symbol. While no
// watcher is on the bus, a classic tray icon stands in, with the title in its tooltip and the score in
// its icon; with neither kind of tray, one line on standard error says so, and the item appears as soon
// as a tray starts. A primary click reports activated(); a secondary click, or the host's context-menu
// request, opens the menu, whose entries the menu provider builds anew for every opening.
class StatusItem : public QObject {
    Q_OBJECT

public:
    struct Identity {
        QString id; // stable across sessions, for hosts that remember the item's place
        QString name; // the program's name, the tooltip when no title is shown
        QString symbolFile; // monochrome SVG of the symbol shown while there is no title
    };

    explicit StatusItem(Identity identity, QObject* parent = nullptr);
    ~StatusItem() override;

    // A non-empty title replaces the symbol; an empty one brings the symbol back.
    void setTitle(const QString& title);
    QString title() const { return m_title; }

    void setMenuProvider(StatusItemMenuProvider provider);
    // Builds the menu anew and pops it up at the given screen position.
    void popUpMenu(const QPoint& position);

    // Where the item's menu lives on the bus, beside the item itself.
    static QString menuObjectPath();

    const Identity& identity() const { return m_identity; }
    QString serviceName() const { return m_serviceName; }
    // True while the desktop's watcher holds the item; false while the classic tray icon stands in.
    bool isRegistered() const { return m_registered; }
    // The pictures for the watcher's host: the symbol beside a label the host shows, else the score.
    QList<QImage> notifierImages() const;
    // The pictures for the classic tray, which never shows a label.
    QList<QImage> trayIconImages() const;
    QString toolTipText() const;

signals:
    // A primary click, at the screen position the host gave (0, 0 when it gave none).
    void activated(const QPoint& position);
    void registrationChanged(bool registered);

private:
    void exportOnBus();
    void registerWithWatcher();
    void setRegistered(bool registered);
    void showTrayIcon(bool shown);
    void updateTrayIcon();
    void reportMissingTray();
    const QList<QImage>& symbolImages() const;

    Identity m_identity;
    QString m_title;
    QString m_serviceName;
    mutable std::optional<QList<QImage>> m_symbolImages; // none until first shown
    QList<QImage> m_scoreImages; // empty while the title holds no score
    bool m_hostShowsLabel;
    StatusItemMenuProvider m_menuProvider;
    StatusItemMenuExporter* m_menuExporter = nullptr;
    StatusItemNotifierAdaptor* m_adaptor = nullptr;
    QDBusServiceWatcher* m_watcherWatcher = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    bool m_exported = false;
    bool m_registered = false;
    bool m_missingTrayReported = false;
};
