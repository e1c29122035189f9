#include "Platform/SelfUpdate/UpdateAddress.h"
#include "Platform/SelfUpdate/UpdateFeed.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray signature = QByteArray(64, 's').toBase64();
const QUrl feedUrl(u"https://updates.example.org/brantolle/appcast.xml"_s);

QByteArray feed(const QByteArray& items, const QByteArray& prolog = {})
{
    return prolog + R"(<rss version="2.0" xmlns:brantolle="urn:brantolle:update:1"><channel><title>B</title>)"
        + items + "</channel></rss>";
}

QByteArray item(
    const QByteArray& version, const QByteArray& enclosureAttributes, const QByteArray& extra = {})
{
    return "<item><title>x</title><brantolle:version>" + version + "</brantolle:version>" + extra
        + "<enclosure " + enclosureAttributes + "/></item>";
}

QByteArray enclosure(const QByteArray& url = "https://cdn.example.org/b.tar.xz",
    const QByteArray& length = "1234", const QByteArray& sig = signature)
{
    return "url=\"" + url + "\" length=\"" + length + "\" type=\"application/x-xz\" brantolle:signature=\""
        + sig + "\"";
}

} // namespace

class UpdateFeedTest : public QObject {
    Q_OBJECT

private slots:
    void readsItems_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("versions");

        QTest::newRow("one item") << feed(item("0.2.0", enclosure())) << true << QStringList {u"0.2.0"_s};
        QTest::newRow("two items, order kept") << feed(item("0.3", enclosure()) + item("0.2", enclosure()))
                                               << true << QStringList {u"0.3"_s, u"0.2"_s};
        QTest::newRow("no items") << feed({}) << true << QStringList {};
        QTest::newRow("version trimmed")
            << feed(item(" 1.0\n", enclosure())) << true << QStringList {u"1.0"_s};
        QTest::newRow("bad version left out") << feed(item("1.0beta", enclosure()) + item("0.9", enclosure()))
                                              << true << QStringList {u"0.9"_s};
        QTest::newRow("no length left out")
            << feed(item("1.0", enclosure("https://a.example/x", ""))) << true << QStringList {};
        QTest::newRow("negative length left out")
            << feed(item("1.0", enclosure("https://a.example/x", "-5"))) << true << QStringList {};
        QTest::newRow("short signature left out")
            << feed(item("1.0", enclosure("https://a.example/x", "5", QByteArray(32, 's').toBase64())))
            << true << QStringList {};
        QTest::newRow("signature not base64 left out")
            << feed(item("1.0", enclosure("https://a.example/x", "5", "!!!!" + signature))) << true
            << QStringList {};
        QTest::newRow("version in another namespace left out") << feed(
            "<item><other:version xmlns:other=\"urn:x\">1.0</other:version><enclosure " + enclosure()
            + "/></item>") << true << QStringList {};
        QTest::newRow("no enclosure left out")
            << feed("<item><brantolle:version>1.0</brantolle:version></item>") << true << QStringList {};
        QTest::newRow("unknown elements skipped")
            << feed(item("1.0", enclosure(), "<description><p>new</p></description>")) << true
            << QStringList {u"1.0"_s};
        QTest::newRow("not xml") << "{\"version\": 1}"_ba << false << QStringList {};
        QTest::newRow("other root") << "<feed><item/></feed>"_ba << false << QStringList {};
        QTest::newRow("cut short") << feed(item("1.0", enclosure())).chopped(10) << false << QStringList {};
        QTest::newRow("document type declared")
            << feed(item("1.0", enclosure()), "<!DOCTYPE rss [<!ENTITY a \"aaaaaaaa\">]>") << false
            << QStringList {};
        QTest::newRow("undeclared entity") << feed(item("1.0&x;", enclosure())) << false << QStringList {};
    }

    void readsItems()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, readable);
        QFETCH(QStringList, versions);

        const auto items = UpdateFeed::readItems(body, feedUrl);
        QCOMPARE(items.has_value(), readable);
        if (!readable)
            return;
        QStringList read;
        for (const UpdateItem& entry : *items)
            read << entry.version.text();
        QCOMPARE(read, versions);
    }

    void readsItemFields()
    {
        const QByteArray body = feed(item("0.2.0", enclosure("../files/Brantolle%200.2.tar.xz", "4096"),
            "<brantolle:displayVersion>0.2 \"Final\"</brantolle:displayVersion>"
            "<brantolle:releaseNotesLink>notes/0.2.html</brantolle:releaseNotesLink>"));
        const auto items = UpdateFeed::readItems(body, feedUrl);
        QVERIFY(items && items->size() == 1);
        const UpdateItem& read = items->first();
        QCOMPARE(read.displayVersion, u"0.2 \"Final\""_s);
        QCOMPARE(read.archiveUrl, QUrl(u"https://updates.example.org/files/Brantolle%200.2.tar.xz"_s));
        QCOMPARE(read.releaseNotesUrl, QUrl(u"https://updates.example.org/brantolle/notes/0.2.html"_s));
        QCOMPARE(read.length, 4096u);
        QCOMPARE(read.signature, QByteArray(64, 's'));
    }

    void displayVersionDefaultsToVersion()
    {
        const auto items = UpdateFeed::readItems(feed(item("0.3.1", enclosure())), feedUrl);
        QVERIFY(items && items->size() == 1);
        QCOMPARE(items->first().displayVersion, u"0.3.1"_s);
        QVERIFY(items->first().releaseNotesUrl.isEmpty());
    }

    void picksNewestAboveRunning_data()
    {
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("chosen"); // empty: none

        QTest::newRow("newer") << QStringList {u"0.2.0"_s} << u"0.1.0"_s << u"0.2.0"_s;
        QTest::newRow("equal is not newer") << QStringList {u"0.1"_s} << u"0.1.0"_s << QString();
        QTest::newRow("older") << QStringList {u"0.0.9"_s} << u"0.1.0"_s << QString();
        QTest::newRow("highest wins in any order")
            << QStringList {u"0.3"_s, u"0.10"_s, u"0.9"_s} << u"0.1"_s << u"0.10"_s;
        QTest::newRow("none") << QStringList {} << u"0.1"_s << QString();
    }

    void picksNewestAboveRunning()
    {
        QFETCH(QStringList, offered);
        QFETCH(QString, running);
        QFETCH(QString, chosen);

        QList<UpdateItem> items;
        for (const QString& version : offered)
            items.append(UpdateItem {*UpdateVersion::parse(version), version, {}, 1, {}, {}});
        const auto newest = UpdateFeed::newestAbove(items, *UpdateVersion::parse(running));
        QCOMPARE(newest ? newest->version.text() : QString(), chosen);
    }

    void allowedAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");

        QTest::newRow("https") << u"https://updates.example.org/feed.xml"_s << true;
        QTest::newRow("http elsewhere") << u"http://updates.example.org/feed.xml"_s << false;
        QTest::newRow("http loopback") << u"http://127.0.0.1:8080/feed.xml"_s << true;
        QTest::newRow("http loopback v6") << u"http://[::1]:8080/feed.xml"_s << true;
        QTest::newRow("http localhost name") << u"http://localhost/feed.xml"_s << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("ftp") << u"ftp://updates.example.org/feed.xml"_s << false;
        QTest::newRow("credentials") << u"https://user:secret@updates.example.org/"_s << false;
        QTest::newRow("relative") << u"feed.xml"_s << false;
    }

    void allowedAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(UpdateAddress::isAllowed(QUrl(url)), allowed);
    }
};

QTEST_GUILESS_MAIN(UpdateFeedTest)
#include "tst_UpdateFeed.moc"
