/*
 * Drives a NotificationCenter against a FakeNotificationServer on the session bus and checks what
 * the server received. Every test gets a new server from init; most then build their own center,
 * call add and wait for the call to show up in received(). Calls go out asynchronously, so the
 * tests poll with QTRY_COMPARE or use authorization() as a barrier before they look at the result.
 * The cases cover escaping, control characters, replacing by identifier, a server that closes,
 * restarts or is absent, and a connection that was never made.
 */
#include "Platform/NotificationCenter.h"

#include "FakeNotificationServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Waits for the center's answer, which also comes after the answers to every call the center made before.
QString authorization(NotificationCenter& center)
{
    // The text is shared with the callback because an answer may still come after the wait has
    // timed out and this function has returned; a captured local would then dangle.
    auto answer = std::make_shared<QString>(u"no answer"_s);
    center.requestAuthorization([answer](bool granted) { *answer = granted ? u"granted"_s : u"refused"_s; });
    // The result of the wait is dropped on purpose: a timeout leaves "no answer" in the text, and
    // the caller's comparison then fails with that wording.
    static_cast<void>(QTest::qWaitFor([&answer] { return *answer != u"no answer"; }));
    return *answer;
}

} // namespace

class NotificationCenterTest : public QObject {
    Q_OBJECT

private:
    // Made by init and destroyed by cleanup for every test and data row, so ids and received
    // notifications do not carry over. A test may also swap it in the middle.
    std::unique_ptr<FakeNotificationServer> m_server;

    // Looks through the pointer on every call, so after a test swaps the server this is the new
    // server's list. References taken from it before the swap are dead.
    const QList<ReceivedNotification>& received() const { return m_server->notifications(); }

private slots:
    void init()
    {
        m_server = std::make_unique<FakeNotificationServer>();
        QVERIFY(m_server->start());
    }

    void cleanup() { m_server.reset(); }

    void postsTitleBodyAndHints()
    {
        NotificationCenter center(QDBusConnection::sessionBus());
        center.add(u"12-Goal!-A1B2"_s, u"Goal!"_s, u"France 1 – 0 Brazil"_s);

        // The size is checked before first(), which must not be called on an empty list; a failed
        // comparison leaves the test function here.
        QTRY_COMPARE(received().size(), 1);
        const ReceivedNotification& shown = received().first();
        QCOMPARE(shown.appName, u"Brantolle"_s);
        QCOMPARE(shown.replacesId, 0u);
        QCOMPARE(shown.appIcon, u"brantolle"_s);
        QCOMPARE(shown.summary, u"Goal!"_s);
        QCOMPARE(shown.body, u"France 1 – 0 Brazil"_s);
        QVERIFY(shown.actions.isEmpty());
        QCOMPARE(shown.hints.value(u"sound-name"_s), QVariant(u"message-new-instant"_s));
        QCOMPARE(shown.hints.value(u"desktop-entry"_s), QVariant(u"com.brantolle.vornhelm"_s));
        // In the desktop notification protocol -1 leaves the time on screen to the server.
        QCOMPARE(shown.expireTimeout, -1);
    }

    // Run from the build tree, with no icon installed, the server is given the picture itself.
    void currentCenterGivesAnIconTheServerCanFind()
    {
        // With an empty data folder as the search path, an installed icon on the developer's
        // machine cannot satisfy the lookup. The variable has to be set before the center is asked
        // for.
        const QTemporaryDir empty;
        qputenv("XDG_DATA_DIRS", QFile::encodeName(empty.path()));
        NotificationCenter::current().add(u"1-Goal!-C3"_s, u"Goal!"_s, u"France 1 – 0 Brazil"_s);

        QTRY_COMPARE(received().size(), 1);
        const QUrl icon(received().first().appIcon);
        QVERIFY2(icon.isLocalFile(), qPrintable(icon.toString()));
        QFile picture(icon.toLocalFile());
        QVERIFY(picture.open(QIODevice::ReadOnly));
        // Reading the content proves that the URL leads to a real picture, not just to a
        // well-formed local path.
        QVERIFY(picture.readAll().contains("<svg"));
        QCOMPARE(received().first().hints.value(u"desktop-entry"_s), QVariant(u"com.brantolle.vornhelm"_s));
    }

    void bodyIsEscapedOnlyForMarkupServers_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("shownBody");

        const QStringList plain {u"body"_s, u"actions"_s};
        const QStringList markup {u"body"_s, u"body-markup"_s};
        // The same body is used for both kinds of server, so the difference in the result comes
        // from the capabilities alone.
        QTest::newRow("plain server") << plain << u"A&B <i>FC</i> > C"_s << u"A&B <i>FC</i> > C"_s;
        QTest::newRow("markup server")
            << markup << u"A&B <i>FC</i> > C"_s << u"A&amp;B &lt;i&gt;FC&lt;/i&gt; &gt; C"_s;
        // Text that already looks like an entity is escaped once more: "&amp;" goes out as
        // "&amp;amp;", which a markup server shows as the "&amp;" the caller wrote.
        QTest::newRow("markup server, entity in the text")
            << markup << u"Côte &amp; Co"_s << u"Côte &amp;amp; Co"_s;
        // Quotes and apostrophes matter only inside attributes, so they must pass unchanged; a
        // general HTML escape that turns " into an entity would fail this row.
        QTest::newRow("markup server, quotes stay")
            << markup << u"Martin O'Neill \"Jr\""_s << u"Martin O'Neill \"Jr\""_s;
        QTest::newRow("no capabilities") << QStringList() << u"<b>1</b>"_s << u"<b>1</b>"_s;
    }

    void bodyIsEscapedOnlyForMarkupServers()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, body);
        QFETCH(QString, shownBody);
        // Set before the center exists, so it cannot have learned the server's default
        // capabilities first.
        m_server->setCapabilities(capabilities);

        NotificationCenter center(QDBusConnection::sessionBus());
        center.add(u"7-Kick-off-0F3C"_s, u"<Kick-off>"_s, body);

        QTRY_COMPARE(received().size(), 1);
        QCOMPARE(received().first().body, shownBody);
        // The summary keeps its angle brackets in every row, markup server or not: escaping
        // applies to the body alone.
        QCOMPARE(received().first().summary, u"<Kick-off>"_s);
    }

    // D-Bus strings end at a NUL, and control characters have no place in a notification: the rest of
    // the text must arrive.
    void controlCharactersDoNotReachTheServer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        // The NUL is removed without a space in its place, and the text behind it survives.
        QTest::newRow("NUL") << u"Ctrl"_s + QChar(0) + u"Red FC"_s << u"CtrlRed FC"_s;
        // The literal is split after \x01 because a hex escape takes every hex digit that follows,
        // and the B and e of "Bell" are hex digits. Of the escape sequence only the ESC character
        // goes; "[31m" is printable and stays.
        QTest::newRow("other C0 controls") << u"\x01"
                                              "Bell\x07 and \x1b[31mescape\x1f"_s
                                           << u"Bell and [31mescape"_s;
        QTest::newRow("DEL and C1 controls") << u"Caf\x7f\u0085e \u009bOK"_s << u"Cafe OK"_s;
        // White space is folded, not deleted: "\n", "\r\n" and a space followed by a tab each end
        // up as one space.
        QTest::newRow("line breaks and tabs") << u"Home\nvs\r\nAway \tFC"_s << u"Home vs Away FC"_s;
        // Nothing of the text is left here, so the summary must be "Goal! " with its trailing
        // space and the body must begin with a space; neither end is trimmed.
        QTest::newRow("only controls") << QString(QChar(0)) + u"\x01\x02"_s << QString();
        QTest::newRow("letters, marks and emoji stay")
            << u"Côte d’Ivoire 🇨🇮 – Türkiye"_s << u"Côte d’Ivoire 🇨🇮 – Türkiye"_s;
    }

    void controlCharactersDoNotReachTheServer()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        NotificationCenter center(QDBusConnection::sessionBus());
        // The text ends the summary and begins the body, so both fields and both edges of a string
        // are covered.
        center.add(u"1-Goal!-ABCD"_s, u"Goal! "_s + text, text + u" 1 – 0 Brazil"_s);

        QTRY_COMPARE(received().size(), 1);
        QCOMPARE(received().first().summary, u"Goal! "_s + shown);
        QCOMPARE(received().first().body, shown + u" 1 – 0 Brazil"_s);
    }

    void sameIdentifierReplacesTheShownNotification()
    {
        NotificationCenter center(QDBusConnection::sessionBus());
        // Posted together: each waits for the server's id of the one before.
        center.add(u"a"_s, u"first"_s, u"1"_s);
        center.add(u"b"_s, u"other"_s, u"2"_s);
        center.add(u"a"_s, u"second"_s, u"3"_s);
        QTRY_COMPARE(received().size(), 3);
        // Posted after the server has handled the first three, unlike the "second" one, which was
        // queued while the id of "first" was still unknown. Both must replace the same id.
        center.add(u"a"_s, u"third"_s, u"4"_s);
        QTRY_COMPARE(received().size(), 4);

        const uint shownId = received().at(0).id;
        QCOMPARE(received().at(0).replacesId, 0u);
        QCOMPARE(received().at(1).replacesId, 0u);
        QVERIFY(received().at(1).id != shownId);
        QCOMPARE(received().at(2).summary, u"second"_s);
        QCOMPARE(received().at(2).replacesId, shownId);
        QCOMPARE(received().at(3).summary, u"third"_s);
        QCOMPARE(received().at(3).replacesId, shownId);
    }

    void closedNotificationIsNotReplaced()
    {
        NotificationCenter center(QDBusConnection::sessionBus());
        center.add(u"a"_s, u"first"_s, u"1"_s);
        QTRY_COMPARE(received().size(), 1);
        m_server->dismiss(received().first().id);
        // A round trip to the server, so that the center has heard of the dismissal before the
        // next add; without it the old id could still be sent.
        QCOMPARE(authorization(center), u"granted"_s);

        center.add(u"a"_s, u"again"_s, u"2"_s);
        QTRY_COMPARE(received().size(), 2);
        QCOMPARE(received().at(1).replacesId, 0u);
    }

    void newServerStartsAfresh()
    {
        NotificationCenter center(QDBusConnection::sessionBus());
        center.add(u"a"_s, u"first"_s, u"1"_s);
        QTRY_COMPARE(received().size(), 1);

        // The new server is constructed before the assignment destroys the old one, so it is
        // started in a separate step, once the old one is gone.
        m_server = std::make_unique<FakeNotificationServer>();
        m_server->setCapabilities({u"body-markup"_s});
        QVERIFY(m_server->start());
        QCOMPARE(authorization(center), u"granted"_s);

        center.add(u"a"_s, u"again"_s, u"<2>"_s);
        QTRY_COMPARE(received().size(), 1);
        QCOMPARE(received().first().replacesId, 0u);
        // The escaped body shows that the capabilities were asked of the new server and not
        // remembered from the old one.
        QCOMPARE(received().first().body, u"&lt;2&gt;"_s);
    }

    void authorizationMeansTheServiceAnswers_data()
    {
        QTest::addColumn<bool>("serverRuns");
        QTest::addColumn<bool>("busConnected");
        QTest::addColumn<QString>("answer");

        QTest::newRow("server on the bus") << true << true << u"granted"_s;
        QTest::newRow("no server on the bus") << false << true << u"refused"_s;
        QTest::newRow("no bus") << true << false << u"refused"_s;
    }

    void authorizationMeansTheServiceAnswers()
    {
        QFETCH(bool, serverRuns);
        QFETCH(bool, busConnected);
        QFETCH(QString, answer);
        if (!serverRuns)
            m_server->stop();

        // A QDBusConnection made from a name that was never connected is a valid object that
        // reports itself as disconnected.
        NotificationCenter center(
            busConnected ? QDBusConnection::sessionBus() : QDBusConnection(u"never-connected"_s));
        QCOMPARE(authorization(center), answer);
        // Asked twice, because the first answer must not change what a later request gets.
        QCOMPARE(authorization(center), answer);
    }

    void notificationWithoutServerIsDropped()
    {
        m_server->stop();
        NotificationCenter center(QDBusConnection::sessionBus());
        center.add(u"a"_s, u"lost"_s, u"1"_s);
        // Waits until the failed call is over, so that the server started next cannot receive it
        // by accident of timing.
        QCOMPARE(authorization(center), u"refused"_s);

        QVERIFY(m_server->start());
        center.add(u"c"_s, u"shown"_s, u"3"_s);
        QTRY_COMPARE(received().size(), 1);
        QCOMPARE(received().first().summary, u"shown"_s);
        QCOMPARE(authorization(center), u"granted"_s);
        // The authorization above is one more round trip; a late delivery of "lost" would have
        // raised the count to 2 by now.
        QCOMPARE(received().size(), 1);
    }

    void noBusIsHarmless()
    {
        NotificationCenter center(QDBusConnection(u"never-connected"_s));
        center.add(u"a"_s, u"lost"_s, u"1"_s);
        QCOMPARE(authorization(center), u"refused"_s);
        center.add(u"b"_s, u"lost"_s, u"2"_s);
        QCOMPARE(authorization(center), u"refused"_s);
        // The server is running during this test, so an empty list shows that the center did not
        // fall back to another connection.
        QVERIFY(received().isEmpty());
    }

    void currentCenterUsesTheSessionBus()
    {
        NotificationCenter::current().add(u"x"_s, u"From the program"_s, u"body"_s);
        QTRY_COMPARE(received().size(), 1);
        QCOMPARE(received().first().summary, u"From the program"_s);
    }
};

// Runs the slots with a QCoreApplication, which D-Bus calls and the polling waits need; no display
// is required.
QTEST_GUILESS_MAIN(NotificationCenterTest)
#include "tst_NotificationCenter.moc"
