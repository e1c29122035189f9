/*
 * Plays several starts of one program inside a single process by giving each SingleInstance its
 * own connection to the session bus. The first claim takes the name, and later claims reach that
 * owner, which emits activationRequested. Ownership is checked over the shared session connection,
 * independently of the instances under test. The connections are known by fixed names, so cleanup
 * has to close them before the next test can open them anew.
 */
#include "Platform/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString name = u"com.brantolle.vornhelm"_s;

// A bus connection of its own, as a second start of the program in another process has.
QDBusConnection process(const QString& connectionName)
{
    // The bus gives every such connection its own unique name, which is what makes two of them
    // count as different owners.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Closing a connection also frees the names it holds on the bus. Without this,
        // connectToBus would hand the next test the still open connection of that name.
        for (const QString& connection : {u"first"_s, u"second"_s, u"third"_s, u"desktop"_s})
            QDBusConnection::disconnectFromBus(connection);
    }

    void objectPathFollowsTheName()
    {
        QCOMPARE(SingleInstance::objectPath(name), u"/com/brantolle/vornhelm"_s);
        // The hyphen becomes an underscore, because a D-Bus object path may hold just letters,
        // digits, underscores and slashes.
        QCOMPARE(SingleInstance::objectPath(u"org.example.my-app"_s), u"/org/example/my_app"_s);
    }

    void firstStartOwnsTheName()
    {
        QDBusConnection bus = process(u"first"_s);
        SingleInstance first(bus, name);
        QCOMPARE(first.claim(), SingleInstance::Claim::first);
        QCOMPARE(QDBusConnection::sessionBus().interface()->serviceOwner(name).value(), bus.baseService());
    }

    void laterStartHandsOverToTheFirst()
    {
        SingleInstance first(process(u"first"_s), name);
        QCOMPARE(first.claim(), SingleInstance::Claim::first);
        QSignalSpy activations(&first, &SingleInstance::activationRequested);

        SingleInstance second(process(u"second"_s), name);
        QCOMPARE(second.claim(), SingleInstance::Claim::handedOver);
        // Compared without waiting: the first must have been activated by the time claim()
        // returns.
        QCOMPARE(activations.size(), 1);
        // The second neither took the name nor stays on the bus as an instance.
        QCOMPARE(QDBusConnection::sessionBus().interface()->serviceOwner(name).value(),
            QDBusConnection(u"first"_s).baseService());

        SingleInstance third(process(u"third"_s), name);
        QCOMPARE(third.claim(), SingleInstance::Claim::handedOver);
        QCOMPARE(activations.size(), 2);
    }

    // The desktop activates the program the standard way, with its own platform data.
    void desktopActivationReachesTheFirst()
    {
        SingleInstance first(process(u"first"_s), name);
        QCOMPARE(first.claim(), SingleInstance::Claim::first);
        QSignalSpy activations(&first, &SingleInstance::activationRequested);

        QDBusMessage call = QDBusMessage::createMethodCall(
            name, u"/com/brantolle/vornhelm"_s, u"org.freedesktop.Application"_s, u"Activate"_s);
        call << QVariantMap {{u"desktop-startup-id"_s, u"launcher-1_TIME42"_s}};
        // The instance called lives in this same thread, so the wait has to keep the event loop
        // running; a plain blocking call would sit out its 5000 ms without an answer.
        const QDBusMessage reply = process(u"desktop"_s).call(call, QDBus::BlockWithGui, 5000);

        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(activations.size(), 1);
    }

    void nameIsFreeAgainOnceTheFirstEnds()
    {
        auto first = std::make_unique<SingleInstance>(process(u"first"_s), name);
        QCOMPARE(first->claim(), SingleInstance::Claim::first);
        // The connection "first" stays open here, so it is the end of the object, not of the
        // connection, that has to free the name.
        first.reset();

        SingleInstance second(process(u"second"_s), name);
        QCOMPARE(second.claim(), SingleInstance::Claim::first);
    }

    void ownerThatCannotAnswerIsReported()
    {
        // Something holds the name without the object: the start can neither run nor hand over.
        QDBusConnection squatter = process(u"first"_s);
        QVERIFY(squatter.registerService(name));

        SingleInstance second(process(u"second"_s), name);
        QCOMPARE(second.claim(), SingleInstance::Claim::unanswered);
        // The error has to name the object path that was called, so a reader can tell which object
        // did not answer.
        QVERIFY2(second.error().contains(u"/com/brantolle/vornhelm"_s), qPrintable(second.error()));
        QCOMPARE(
            QDBusConnection::sessionBus().interface()->serviceOwner(name).value(), squatter.baseService());
    }

    void withoutABusTheProgramRunsAlone()
    {
        SingleInstance alone(QDBusConnection(u"never-connected"_s), name);
        // A missing bus is a result of its own, distinct from the first claim and from an
        // unanswered call.
        QCOMPARE(alone.claim(), SingleInstance::Claim::noBus);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_SingleInstance.moc"
