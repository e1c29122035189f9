#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

// One running program per session. The first start owns the program's well-known name on the session
// bus and answers org.freedesktop.Application.Activate there; a later start finds the name taken, asks
// its owner to activate and is done. Main thread only.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    enum class Claim {
        first, // this process owns the name: it runs, and hears of later starts
        handedOver, // another process owns the name and was asked to activate
        unanswered, // another process owns the name but did not answer: see error()
        noBus, // no session bus: this process runs alone, unguarded
    };

    // `name` is the bundle identifier; the object path is made from it, as desktops expect.
    SingleInstance(QDBusConnection bus, QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    Claim claim();
    QString error() const { return m_error; }

    static QString objectPath(const QString& name);

public slots:
    // A later start (or the desktop) asks the running program to come forward.
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);

signals:
    void activationRequested();

private:
    bool tryOwnName();
    bool askOwnerToActivate();

    QDBusConnection m_bus;
    QString m_name;
    QString m_error;
    bool m_exported = false;
    bool m_owned = false;
};
