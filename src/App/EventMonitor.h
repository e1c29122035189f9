#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

// Watches the events of one object (or of the whole application) until it is removed. The handler
// returns true to swallow an event. A held Token is an installed monitor; resetting it removes the
// monitor at once and is safe from inside the monitor's own handler.
class EventMonitor : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<bool(QObject* receiver, QEvent* event)>;

    struct Remover {
        void operator()(EventMonitor* monitor) const;
    };
    using Token = std::unique_ptr<EventMonitor, Remover>;

    // The owner deletes a monitor still pending removal when it goes itself.
    static Token install(QObject* watched, Handler handler, QObject* owner);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    EventMonitor(QObject* watched, Handler handler, QObject* owner);

    QPointer<QObject> m_watched;
    Handler m_handler;
};
