/*
 * Tests the status item over a real session bus: a second connection plays the desktop's panel, a
 * fake watcher plays the tray's registry, and the item answers between them. A bus test creates
 * the item after setting up the surroundings it needs, waits for the registration, calls the item
 * as a host would and compares the replies. Menu actions only raise counters, so a test can tell
 * which entry ran. Other tests call the score parser, the outlines and the artwork directly, and
 * the last one paints a picture for people to look at.
 */
#include "App/StatusItem/ScoreOutlines.h"
#include "App/StatusItem/StatusItem.h"
#include "App/StatusItem/StatusItemArtwork.h"
#include "App/StatusItem/StatusItemDBusTypes.h"
#include "DesignSystem/Fonts.h"
#include "FakeStatusNotifierWatcher.h"
#include "StandardErrorCapture.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QtEndian>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString itemInterface = u"org.kde.StatusNotifierItem"_s;
const QString menuInterface = u"com.canonical.dbusmenu"_s;
const QString itemPath = u"/StatusNotifierItem"_s;
const QString menuPath = u"/MenuBar"_s;
// Besides serving as a title, this has to hold a score that StatusItemArtwork::score() can read:
// several tests dereference its result without checking.
const QString liveTitle = u"🇦🇺 2–0 🇹🇷"_s;
// Has to match the item's line on standard error word for word, because the tests count its
// occurrences there.
const QString missingTray = u"No system tray is available: Brantolle's item appears as soon as one starts."_s;

// Turns the bytes sent over the bus back into an image. Pixels lie row after row without padding,
// four bytes each, so in a 22-pixel-wide pixmap the pixel (3, 1) starts at byte (22 + 3) * 4 =
// 100. Reading them as big-endian gives the 0xAARRGGBB value setPixel() takes, whatever the
// machine's byte order. The array must hold width * height * 4 bytes; nothing here checks that.
QImage pixmapImage(const StatusItemPixmap& pixmap)
{
    QImage image(pixmap.width, pixmap.height, QImage::Format_ARGB32);
    for (int y = 0; y < pixmap.height; ++y) {
        for (int x = 0; x < pixmap.width; ++x)
            image.setPixel(
                x, y, qFromBigEndian<quint32>(pixmap.pixels.constData() + (y * pixmap.width + x) * 4));
    }
    return image;
}

// The light ink of the item's pictures, not the dark halo around it nor the blend at its edges.
bool isInk(QRgb pixel)
{
    // Both limits are needed: a halo pixel may be opaque but is too dark, and a blended edge pixel
    // may be light but is too transparent. The artwork's own fff4f4f4 passes with alpha 255 and
    // grey 244.
    return qAlpha(pixel) > 200 && qGray(pixel) > 150;
}

// The rows and the columns that hold ink.
QRect inkBounds(const QImage& image)
{
    // Starts as a null rectangle, which a union ignores, so the first ink pixel sets the bounds.
    // An image without ink returns it still null, with height 0.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The longest run of ink down any one column of [left, right).
int tallestInkColumn(const QImage& image, int left, int right)
{
    // Measured from the first to the last ink pixel of a column, gaps included: ink in rows 4 and
    // 17 alone gives 17 - 4 + 1 = 14. A hollow digit such as 0 therefore counts at its full height
    // in its middle columns too. Columns without ink count 0.
    int tallest = 0;
    for (int x = left; x < right; ++x) {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (isInk(image.pixel(x, y))) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        tallest = qMax(tallest, top < 0 ? 0 : bottom - top + 1);
    }
    return tallest;
}

} // namespace

// Records what the item announces on the bus, as a host would see it.
class HostRecorder : public QObject {
    Q_OBJECT

public:
    // Each announcement is kept as a pair, the label and then its guide, so that one comparison
    // covers both.
    QList<QStringList> labels;
    int newIcons = 0;
    int newToolTips = 0;
    QList<uint> layoutRevisions;

public slots:
    void onNewLabel(const QString& label, const QString& guide) { labels << QStringList {label, guide}; }
    void onNewIcon() { ++newIcons; }
    void onNewToolTip() { ++newToolTips; }
    // The parent is not looked at but has to stay in the signature: the subscription names this
    // slot as onLayoutUpdated(uint, int), to fit the two arguments of the bus signal.
    void onLayoutUpdated(uint revision, int parent)
    {
        Q_UNUSED(parent);
        layoutRevisions << revision;
    }
};

// One object serves all test functions and their data rows, so whatever a test changes here has to
// be put back by init() or cleanup(). The item is declared after the watcher and so is destroyed
// before it, the same order cleanup() keeps.
class StatusItemTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeStatusNotifierWatcher> m_watcher;
    std::unique_ptr<StatusItem> m_item;
    int m_refreshes = 0;
    int m_quits = 0;
    // Makes the next build of the menu differ from the last one, with a fourth entry.
    bool m_offerExtraEntry = false;
    int m_menuBuilds = 0;

    // The host's side: a bus connection of its own, like a panel in another process.
    static QDBusConnection host() { return QDBusConnection(u"test-host"_s); }

    // The provider handed to the item, called for each build of the menu. The exported ids follow
    // the order of this list from 1: refresh is 1, the separator 2, quit 3 and the extra entry 4.
    // The tests below use these numbers directly, so a new entry in the middle would shift them.
    QList<StatusItemMenuEntry> statusMenu()
    {
        ++m_menuBuilds;
        QList<StatusItemMenuEntry> entries {
            {u"Refresh Now"_s, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { ++m_refreshes; }},
            StatusItemMenuEntry::separator(),
            {u"Quit Brantolle"_s, QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { ++m_quits; }},
        };
        // Bears the same text as the real quit entry but adds 10 instead of 1, so m_quits shows
        // which of the two ran.
        if (m_offerExtraEntry)
            entries.append({u"Quit Brantolle"_s, {}, [this] { m_quits += 10; }});
        return entries;
    }

    // Kept out of init() because some tests must first change the desktop variable, stop the
    // watcher or begin capturing standard error. The registration is not complete on return, so
    // callers wait for isRegistered() before they use the bus.
    void createItem()
    {
        m_item = std::make_unique<StatusItem>(
            StatusItem::Identity {u"BrantolleStatusItem"_s, u"Brantolle"_s, u":/assets/StatusIcon.svg"_s});
        m_item->setMenuProvider([this] { return statusMenu(); });
    }

    // Calls the item from the host's connection. The item lives in this same thread and answers
    // from its event loop, so the wait has to keep that loop running, which BlockWithGui does; a
    // plain blocking wait would hold up the very answer it waits for until the 5 seconds ran out.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
        const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(m_item->serviceName(), path, interface, method);
        message.setArguments(arguments);
        return host().call(message, QDBus::BlockWithGui, 5000);
    }

    // A failed call gives an invalid QVariant, which callers can tell from a property that is
    // present but empty. Get wraps the value in a variant of its own, hence the unwrapping through
    // QDBusVariant.
    QVariant itemProperty(const QString& name)
    {
        const QDBusMessage reply
            = call(itemPath, u"org.freedesktop.DBus.Properties"_s, u"Get"_s, {itemInterface, name});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    StatusItemPixmaps iconPixmaps() { return qdbus_cast<StatusItemPixmaps>(itemProperty(u"IconPixmap"_s)); }

    // Asks for the root (0), at any depth (-1) and with no filter on property names. The reply
    // holds the layout's revision first and the layout second, so the tree is argument 1. After a
    // failed call that argument is missing and the result is a default layout.
    StatusItemMenuLayout menuLayout()
    {
        const QDBusMessage reply = call(menuPath, menuInterface, u"GetLayout"_s, {0, -1, QStringList()});
        return qdbus_cast<StatusItemMenuLayout>(reply.arguments().value(1));
    }

    // The fallback icon is found as a child object of the item. There may be none, so
    // trayIconShown() tests the pointer before asking whether it is visible.
    QSystemTrayIcon* trayIcon() const { return m_item->findChild<QSystemTrayIcon*>(); }
    bool trayIconShown() const { return trayIcon() && trayIcon()->isVisible(); }

private slots:
    void initTestCase()
    {
        // The types have to be known to QtDBus before the first call that sends or reads one of
        // them.
        registerStatusItemDBusTypes();
        // Opens the connection under the name that host() later looks up; the two strings have to
        // stay equal.
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"test-host"_s).isConnected());
    }

    void init()
    {
        // Runs before each test function and each of its data rows, so counts left by one row
        // don't reach the next. The desktop variable below is set again for the same reason: one
        // test overwrites it.
        m_refreshes = m_quits = m_menuBuilds = 0;
        m_offerExtraEntry = false;
        // A host that fits the icon alone into its cell, unless a test says otherwise.
        qputenv("XDG_CURRENT_DESKTOP", "XFCE");
        // Started before any item exists, so an item created by the test finds a watcher at once.
        m_watcher = std::make_unique<FakeStatusNotifierWatcher>();
        QVERIFY(m_watcher->start());
    }

    // Also runs after a failed test. The item goes first, while its watcher is still there, so
    // taking the item down does not set off the fallback for a lost watcher. Resetting an item
    // that was never created, or already dropped, does nothing.
    void cleanup()
    {
        m_item.reset();
        m_watcher.reset();
    }

    void registersWithTheWatcher()
    {
        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        // The name carries this process's id and a number of its own: process 4321 would give
        // org.kde.StatusNotifierItem-4321-1, for example. The anchors at both ends rule out
        // anything around it.
        QVERIFY(QRegularExpression(
            u"^org\\.kde\\.StatusNotifierItem-%1-\\d+$"_s.arg(QApplication::applicationPid()))
                    .match(m_item->serviceName())
                    .hasMatch());
        QCOMPARE(m_watcher->registeredItems(), QStringList {m_item->serviceName()});
        // A registered item must not show the classic tray icon as well, or the user would see
        // two.
        QVERIFY(!trayIconShown());
    }

    void exportsItemProperties_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("id is the autosave name") << u"Id"_s << QVariant(u"BrantolleStatusItem"_s);
        QTest::newRow("title") << u"Title"_s << QVariant(u"Brantolle"_s);
        QTest::newRow("category") << u"Category"_s << QVariant(u"ApplicationStatus"_s);
        QTest::newRow("status") << u"Status"_s << QVariant(u"Active"_s);
        QTest::newRow("primary click activates") << u"ItemIsMenu"_s << QVariant(false);
        QTest::newRow("menu object") << u"Menu"_s << QVariant::fromValue(QDBusObjectPath(menuPath));
        // An empty icon name leaves the host with the pixmaps as its only source for the picture.
        QTest::newRow("pixmaps, no icon name") << u"IconName"_s << QVariant(QString());
        QTest::newRow("no label without a title") << u"XAyatanaLabel"_s << QVariant(QString());
    }

    void exportsItemProperties()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, expected);

        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        const QVariant value = itemProperty(name);
        // Two rows expect an empty string, so a missing property has to be told apart from an
        // empty one before the values are compared. The name is printed because all rows share
        // this line.
        QVERIFY2(value.isValid(), qPrintable(name));
        if (expected.metaType() == QMetaType::fromType<QDBusObjectPath>())
            QCOMPARE(value.value<QDBusObjectPath>().path(), expected.value<QDBusObjectPath>().path());
        else
            QCOMPARE(value, expected);
    }

    void labelFollowsTheTitle_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("toolTip");

        QTest::newRow("set") << QString() << liveTitle << liveTitle;
        QTest::newRow("changed") << liveTitle << u"🇦🇺 3–0 🇹🇷"_s << u"🇦🇺 3–0 🇹🇷"_s;
        // Without a title the label is empty, but the tooltip falls back to the program's name.
        QTest::newRow("cleared back to the icon") << liveTitle << QString() << u"Brantolle"_s;
    }

    void labelFollowsTheTitle()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, toolTip);

        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        // Set before the recorder subscribes, so the counts below are those of the second change
        // alone.
        m_item->setTitle(before);
        HostRecorder recorder;
        QDBusConnection bus = host();
        QVERIFY(bus.connect(m_item->serviceName(), itemPath, itemInterface, u"XAyatanaNewLabel"_s, &recorder,
            SLOT(onNewLabel(QString, QString))));
        QVERIFY(bus.connect(
            m_item->serviceName(), itemPath, itemInterface, u"NewIcon"_s, &recorder, SLOT(onNewIcon())));
        QVERIFY(bus.connect(m_item->serviceName(), itemPath, itemInterface, u"NewToolTip"_s, &recorder,
            SLOT(onNewToolTip())));
        // Subscriptions go out without a reply: an answered call after them shows the bus holds them all.
        QVERIFY(bus.interface()->isServiceRegistered(m_item->serviceName()));

        m_item->setTitle(after);

        // The signals travel over the bus and reach the recorder through the event loop, so the
        // counts are waited for. The properties further down can be asked for directly.
        QTRY_COMPARE(recorder.labels.size(), 1);
        // The guide repeats the whole label.
        QCOMPARE(recorder.labels.first(), (QStringList {after, after}));
        QTRY_COMPARE(recorder.newIcons, 1);
        QTRY_COMPARE(recorder.newToolTips, 1);
        QCOMPARE(itemProperty(u"XAyatanaLabel"_s).toString(), after);
        QCOMPARE(itemProperty(u"XAyatanaLabelGuide"_s).toString(), after);
        QCOMPARE(qdbus_cast<StatusItemToolTip>(itemProperty(u"ToolTip"_s)).title, toolTip);

        // Hosts that show no label get the score drawn into the square pixmaps instead of the symbol.
        const StatusItemPixmaps pixmaps = iconPixmaps();
        const StatusItemPixmaps symbol = StatusItemArtwork::notifierPixmaps(
            StatusItemArtwork::symbolImages(u":/assets/StatusIcon.svg"_s));
        QCOMPARE(pixmaps.size(), symbol.size());
        for (qsizetype i = 0; i < pixmaps.size(); ++i) {
            QCOMPARE(pixmaps.at(i).width, pixmaps.at(i).height);
            QCOMPARE(pixmaps.at(i).width, symbol.at(i).width);
            // The pixels have to equal the symbol's exactly when the title was cleared, and differ
            // from them at every size when it holds a score. One comparison covers both
            // directions: "set" expects false, "cleared back to the icon" expects true.
            QCOMPARE(pixmaps.at(i).pixels == symbol.at(i).pixels, after.isEmpty());
        }
    }

    // The rows pin down what counts as a score: two sides of ASCII digits or a hyphen, joined by
    // an en dash without spaces, and standing alone between plain white space or the ends of the
    // title.
    void scoreOfTheTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("score"); // empty: none

        QTest::newRow("flags") << liveTitle << QStringList {u"2"_s, u"0"_s};
        QTest::newRow("code and flag") << u"ENG 1–0 🇭🇷"_s << QStringList {u"1"_s, u"0"_s};
        QTest::newRow("two digits") << u"🇩🇪 10–2 🇸🇦"_s << QStringList {u"10"_s, u"2"_s};
        // The outer two characters are hyphens that stand for missing scores; only the one in the
        // middle is the en dash that joins them.
        QTest::newRow("no scores yet") << u"MEX -–- RSA"_s << QStringList {u"-"_s, u"-"_s};
        QTest::newRow("code with a space") << u"Côte d'Ivoire 3–1 KOR"_s << QStringList {u"3"_s, u"1"_s};
        QTest::newRow("hyphen for the dash") << u"MEX 1-0 RSA"_s << QStringList();
        QTest::newRow("spaces around the dash") << u"MEX 1 – 0 RSA"_s << QStringList();
        QTest::newRow("no score") << u"Brantolle"_s << QStringList();
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("at the start") << u"1–0 RSA"_s << QStringList {u"1"_s, u"0"_s};
        QTest::newRow("at the end") << u"MEX 1–0"_s << QStringList {u"1"_s, u"0"_s};
        QTest::newRow("after a blank start") << u" 1–0"_s << QStringList {u"1"_s, u"0"_s};
        QTest::newRow("tab and line break around") << u"MEX\t1–0\nRSA"_s << QStringList {u"1"_s, u"0"_s};
        QTest::newRow("glued to the code before") << u"MEX1–0 RSA"_s << QStringList();
        QTest::newRow("glued to the code after") << u"MEX 1–0RSA"_s << QStringList();
        QTest::newRow("the first of two") << u"A 1–0 B 2–1"_s << QStringList {u"1"_s, u"0"_s};
        // The search goes on after a candidate that fails: 1–0 is followed directly by y and is
        // passed over, then 3–2 stands alone and is taken.
        QTest::newRow("after one that does not stand alone")
            << u"x 1–0y 3–2 z"_s << QStringList {u"3"_s, u"2"_s};
        QTest::newRow("other digits are no score") << u"MEX \u0661–\u0660 RSA"_s << QStringList();
        QTest::newRow("a no-break space is no space") << u"MEX\u00A01–0 RSA"_s << QStringList();
        QTest::newRow("one side only") << u"MEX 1– RSA"_s << QStringList();
        // The lone surrogate comes after a score that would count by itself, so one bad character
        // anywhere leaves the whole title without a score.
        QTest::newRow("text that is not valid UTF-16")
            << (u"MEX 1–0 RSA "_s + QChar(0xD800)) << QStringList();
    }

    void scoreOfTheTitle()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, score);

        const auto found = StatusItemArtwork::score(title);
        // An empty list in the data means that no score is expected. Presence is compared first,
        // so the two sides are read only when there is a result.
        QCOMPARE(found.has_value(), !score.isEmpty());
        if (found)
            QCOMPARE((QStringList {found->home, found->away}), score);
    }

    // The score's shapes are built in; they must be the ones the text face draws, or the score would
    // change its look from the rest of the program's text.
    void scoreOutlinesAreTheTextFaces_data()
    {
        // The eleven characters a side of the score can hold: ten digits and the hyphen for a
        // missing score. The en dash between the sides is not among them, and the test after this
        // one expects no outline for it.
        QTest::addColumn<QChar>("character");
        for (const QChar character : u"0123456789-"_s)
            QTest::addRow("%c", character.toLatin1()) << character;
    }

    void scoreOutlinesAreTheTextFaces()
    {
        QFETCH(QChar, character);

        QPainterPath drawn;
        // The built-in outlines are compared at size 100, bold, with the baseline starting at the
        // origin. Another size, weight or origin here would move every point.
        drawn.addText(0, 0, Fonts::system(100, Fonts::Weight::bold), QString(character));
        const QPainterPath& built = ScoreOutlines::of(character);
        QCOMPARE(built.elementCount(), drawn.elementCount());
        // Without this, a font that draws nothing would pass against an empty outline, since the
        // loop would then compare no points at all. The equal counts checked above keep the loop's
        // index valid for both paths.
        QVERIFY(drawn.elementCount() > 0);
        for (int index = 0; index < drawn.elementCount(); ++index) {
            const QPainterPath::Element a = built.elementAt(index);
            const QPainterPath::Element b = drawn.elementAt(index);
            QCOMPARE(a.type, b.type);
            // Points may differ by rounding only: 0.01 at a size of 100 is a ten-thousandth of the
            // size.
            QVERIFY2(qAbs(a.x - b.x) < 0.01 && qAbs(a.y - b.y) < 0.01,
                qPrintable(
                    u"element %1: %2,%3 against %4,%5"_s.arg(index).arg(a.x).arg(a.y).arg(b.x).arg(b.y)));
        }
    }

    void noOutlineForOtherCharacters_data()
    {
        QTest::addColumn<QChar>("character");
        QTest::newRow("en dash") << QChar(u'–');
        QTest::newRow("letter") << QChar(u'A');
        QTest::newRow("plus") << QChar(u'+');
        QTest::newRow("Arabic-Indic digit") << QChar(u'\u0663');
    }

    // A character without a shape gives an empty path. The Arabic-Indic digit is in the data
    // because it is a digit to Unicode but not one of the ten built in.
    void noOutlineForOtherCharacters()
    {
        QFETCH(QChar, character);
        QVERIFY(ScoreOutlines::of(character).isEmpty());
    }

    // A 22-pixel cell, the most common, has to show the score legibly.
    void scoreFillsTheSquare_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("other"); // a title that differs in the away score only
        QTest::addColumn<qreal>("digitShare"); // of the square's height; none without digits

        // The shares become whole rows further down: 0.6 of 22 is 13.2, rounded up to 14, and 0.5
        // gives 11. The last row's share of 0 picks the branch for a score made of dashes only.
        QTest::newRow("one digit each") << liveTitle << u"🇦🇺 2–1 🇹🇷"_s << 0.6;
        // Rare enough that the digits may be a little smaller to fit three of them.
        QTest::newRow("two digits") << u"🇩🇪 10–2 🇸🇦"_s << u"🇩🇪 10–3 🇸🇦"_s << 0.5;
        QTest::newRow("no scores yet") << u"MEX -–- RSA"_s << u"MEX -–0 RSA"_s << 0.0;
    }

    void scoreFillsTheSquare()
    {
        QFETCH(QString, title);
        QFETCH(QString, other);
        QFETCH(qreal, digitShare);

        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        m_item->setTitle(title);
        const StatusItemPixmaps pixmaps = iconPixmaps();
        // The pixmaps come in the order of sizes(), so the position of 22 in that list finds the
        // 22-pixel pixmap. Equal lengths make the index valid for both.
        QCOMPARE(pixmaps.size(), StatusItemArtwork::sizes().size());
        const qsizetype at = StatusItemArtwork::sizes().indexOf(22);
        const QImage image = pixmapImage(pixmaps.at(at));
        QCOMPARE(image.size(), QSize(22, 22));

        const QRect ink = inkBounds(image);
        // Nothing cut off: the ink keeps clear of the edges, where only the halo may reach.
        QVERIFY2(QRect(1, 1, 20, 20).contains(ink),
            qPrintable(u"ink %1,%2 %3x%4"_s.arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
        if (digitShare > 0) {
            // Digits of both scores, each standing most of the square's height.
            const int least = qCeil(22 * digitShare);
            // The bounds of all the ink could be tall thanks to one side alone, so each half is
            // measured as well: columns 0 to 10 for the home score and 11 to 21 for the away
            // score.
            QVERIFY2(ink.height() >= least, qPrintable(QString::number(ink.height())));
            QVERIFY(tallestInkColumn(image, 0, 11) >= least);
            QVERIFY(tallestInkColumn(image, 11, 22) >= least);
            // The dash between them is no digit.
            QVERIFY(tallestInkColumn(image, 10, 12) < least);
        } else {
            // 22 / 3 is a whole-number division and gives 7, so the dashes may take up 6 rows at
            // most.
            QVERIFY(ink.height() < 22 / 3);
        }

        m_item->setTitle(other);
        const QImage changed = pixmapImage(iconPixmaps().at(at));
        // Only the away score changed, so the home digits must not move: columns 0 to 7 stay the
        // same and columns 14 to 21 differ. The six columns between them, around the dash, are
        // left out.
        QCOMPARE(changed.copy(0, 0, 8, 22), image.copy(0, 0, 8, 22));
        QVERIFY(changed.copy(14, 0, 8, 22) != image.copy(14, 0, 8, 22));
    }

    // The desktop variable is a list separated by colons, and finding GNOME in it does not settle
    // the choice: "ubuntu:GNOME" keeps the symbol, while "Budgie:GNOME" and
    // "GNOME-Flashback:GNOME" get the score drawn in. An empty value counts as a host that shows
    // no label.
    void hostsThatShowTheLabelKeepTheSymbol_data()
    {
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<bool>("symbol");

        QTest::newRow("GNOME") << "GNOME"_ba << true;
        QTest::newRow("Ubuntu") << "ubuntu:GNOME"_ba << true;
        QTest::newRow("GNOME Classic") << "GNOME-Classic:GNOME"_ba << true;
        QTest::newRow("Unity") << "Unity:Unity7:ubuntu"_ba << true;
        QTest::newRow("Plasma") << "KDE"_ba << false;
        QTest::newRow("Xfce") << "XFCE"_ba << false;
        QTest::newRow("MATE") << "MATE"_ba << false;
        QTest::newRow("Budgie, GNOME behind it") << "Budgie:GNOME"_ba << false;
        QTest::newRow("Flashback, GNOME behind it") << "GNOME-Flashback:GNOME"_ba << false;
        QTest::newRow("unknown") << QByteArray() << false;
    }

    void hostsThatShowTheLabelKeepTheSymbol()
    {
        QFETCH(QByteArray, desktop);
        QFETCH(bool, symbol);

        // Replaces the value from init() and has to be set before the item is created. The next
        // init() puts XFCE back.
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        m_item->setTitle(liveTitle);

        // The label and the tooltip carry the whole title everywhere.
        QCOMPARE(itemProperty(u"XAyatanaLabel"_s).toString(), liveTitle);
        QCOMPARE(qdbus_cast<StatusItemToolTip>(itemProperty(u"ToolTip"_s)).title, liveTitle);
        // The expected pictures come from the same artwork functions, so this checks which of the
        // two the item chose, not how they look; the tests of the score's shape and size do that.
        const StatusItemPixmaps expected = StatusItemArtwork::notifierPixmaps(symbol
                ? StatusItemArtwork::symbolImages(u":/assets/StatusIcon.svg"_s)
                : StatusItemArtwork::scoreImages(*StatusItemArtwork::score(liveTitle)));
        const StatusItemPixmaps pixmaps = iconPixmaps();
        QCOMPARE(pixmaps.size(), expected.size());
        for (qsizetype i = 0; i < pixmaps.size(); ++i)
            QVERIFY(pixmaps.at(i).pixels == expected.at(i).pixels);
    }

    void iconPixmapsAreBigEndianArgb()
    {
        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        const StatusItemPixmaps pixmaps = iconPixmaps();
        QList<int> sizes;
        for (const StatusItemPixmap& pixmap : pixmaps) {
            sizes << pixmap.width;
            QCOMPARE(pixmap.height, pixmap.width);
            QCOMPARE(pixmap.pixels.size(), pixmap.width * pixmap.height * 4);
        }
        // The order matters as well as the sizes: other tests take the 22-pixel picture at index
        // 1, and this one takes the 48-pixel picture at index 4.
        QCOMPARE(sizes, (QList<int> {16, 22, 24, 32, 48, 64}));

        const StatusItemPixmap& large = pixmaps.at(4);
        // Cuts out one pixel's four bytes as they were sent. For (24, 24) in the 48-pixel picture
        // that is byte (24 * 48 + 24) * 4 = 4704. Bytes in the opposite order would read f4f4f4ff
        // there.
        const auto pixel = [&](int x, int y) { return large.pixels.mid((y * large.width + x) * 4, 4); };
        // The centre patch of the ball: light ink, fully opaque, alpha first.
        QCOMPARE(pixel(24, 24), QByteArray::fromHex("fff4f4f4"));
        // The corner lies outside the ball and has to be fully transparent.
        QCOMPARE(pixel(0, 0), QByteArray(4, '\0'));
    }

    void activateReportsThePosition()
    {
        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        QSignalSpy activations(m_item.get(), &StatusItem::activated);

        const QDBusMessage reply = call(itemPath, itemInterface, u"Activate"_s, {1500, 12});

        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // Compared without waiting: the signal has to be out by the time the reply has arrived.
        QCOMPARE(activations.size(), 1);
        QCOMPARE(activations.first().first().toPoint(), QPoint(1500, 12));
        // A primary click must not run any menu entry.
        QCOMPARE(m_refreshes + m_quits, 0);
    }

    void menuIsExported()
    {
        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        const StatusItemMenuLayout root = menuLayout();

        // The root has id 0 and its entries count up from 1, so the third child has id 3. The
        // separator takes up an id too.
        QCOMPARE(root.id, 0);
        QCOMPARE(root.properties.value(u"children-display"_s).toString(), u"submenu"_s);
        QCOMPARE(root.children.size(), 3);
        const QVariantMap refresh = root.children.at(0).properties;
        QCOMPARE(refresh.value(u"label"_s).toString(), u"Refresh Now"_s);
        // A shortcut is a list of key combinations, each a list of key names; here there is one
        // combination of two keys. Ctrl goes out under the name "Control".
        QCOMPARE(qdbus_cast<StatusItemMenuShortcut>(refresh.value(u"shortcut"_s)),
            (StatusItemMenuShortcut {{u"Control"_s, u"R"_s}}));
        QCOMPARE(root.children.at(1).properties.value(u"type"_s).toString(), u"separator"_s);
        const QVariantMap quit = root.children.at(2).properties;
        QCOMPARE(quit.value(u"label"_s).toString(), u"Quit Brantolle"_s);
        QCOMPARE(qdbus_cast<StatusItemMenuShortcut>(quit.value(u"shortcut"_s)),
            (StatusItemMenuShortcut {{u"Control"_s, u"Q"_s}}));
        QCOMPARE(root.children.at(2).id, 3);
    }

    void groupPropertiesHonourIdsAndNames()
    {
        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        // Ids 1 and 3 exist and 7 does not: the unknown id is left out of the reply without an
        // error. The name filter leaves the label alone, although both entries also have a
        // shortcut. No layout is fetched first, so the ids have to be valid without one.
        const QDBusMessage reply = call(menuPath, menuInterface, u"GetGroupProperties"_s,
            {QVariant::fromValue(QList<int> {1, 3, 7}), QStringList {u"label"_s}});

        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        const auto items = qdbus_cast<StatusItemMenuItemPropertiesList>(reply.arguments().value(0));
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).id, 1);
        QCOMPARE(items.at(0).properties, (QVariantMap {{u"label"_s, u"Refresh Now"_s}}));
        QCOMPARE(items.at(1).id, 3);
        QCOMPARE(items.at(1).properties, (QVariantMap {{u"label"_s, u"Quit Brantolle"_s}}));
    }

    void menuEventsRunTheirActions_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("eventId");
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<int>("quits");

        QTest::newRow("refresh clicked") << 1 << u"clicked"_s << 1 << 0;
        QTest::newRow("quit clicked") << 3 << u"clicked"_s << 0 << 1;
        // Only a click on a real entry runs something. A click on the separator, hovering over an
        // entry and the opening of the root are answered normally but change no counter.
        QTest::newRow("separator clicked") << 2 << u"clicked"_s << 0 << 0;
        QTest::newRow("refresh hovered") << 1 << u"hovered"_s << 0 << 0;
        QTest::newRow("menu opened") << 0 << u"opened"_s << 0 << 0;
    }

    void menuEventsRunTheirActions()
    {
        QFETCH(int, id);
        QFETCH(QString, eventId);
        QFETCH(int, refreshes);
        QFETCH(int, quits);

        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        // Fetches the layout first, as a host does before it can name an id in an event.
        menuLayout();
        // The event's arguments are the id, the kind of event, a variant with data and an unsigned
        // timestamp. The 0u matters, because a plain 0 would go out as a signed number and change
        // the call's signature.
        const QDBusMessage reply = call(
            menuPath, menuInterface, u"Event"_s, {id, eventId, QVariant::fromValue(QDBusVariant(0)), 0u});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // An action may run after the reply has gone out. Most rows expect no action from at least
        // one counter, and there is nothing to wait for in that case, so a fixed pause gives a
        // wrong action time to show up.
        QTest::qWait(50);
        QCOMPARE(m_refreshes, refreshes);
        QCOMPARE(m_quits, quits);
    }

    void eventGroupRunsEachClickAndNamesUnknownIds()
    {
        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        // Entry 1 exists and 9 does not. The group still succeeds: the reply lists only the
        // unknown id, and the known entry's action runs.
        const StatusItemMenuEvents events {
            {1, u"clicked"_s, QDBusVariant(0), 0}, {9, u"clicked"_s, QDBusVariant(0), 0}};
        const QDBusMessage reply
            = call(menuPath, menuInterface, u"EventGroup"_s, {QVariant::fromValue(events)});

        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        QCOMPARE(qdbus_cast<QList<int>>(reply.arguments().value(0)), QList<int> {9});
        QTRY_COMPARE(m_refreshes, 1);
    }

    void unknownMenuItemsAreErrors_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");

        // The ids lie on either side of the valid range of 0 to 3: 42 far above it, -1 below it
        // and 4 just past the last entry. Each method has to refuse them with the same error name.
        QTest::newRow("event") << u"Event"_s
                               << QVariantList {42, u"clicked"_s, QVariant::fromValue(QDBusVariant(0)), 0u};
        QTest::newRow("layout") << u"GetLayout"_s << QVariantList {42, -1, QStringList()};
        QTest::newRow("property") << u"GetProperty"_s << QVariantList {-1, u"label"_s};
        QTest::newRow("about to show") << u"AboutToShow"_s << QVariantList {4};
    }

    void unknownMenuItemsAreErrors()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);

        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        const QDBusMessage reply = call(menuPath, menuInterface, method, arguments);

        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), u"com.canonical.dbusmenu.Error.InvalidId"_s);
        // Leaves time for an action that would run after the error reply, so the zero below means
        // something.
        QTest::qWait(20);
        QCOMPARE(m_refreshes + m_quits, 0);
    }

    void menuIsBuiltAnewForEachOpening()
    {
        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        HostRecorder recorder;
        QVERIFY(host().connect(m_item->serviceName(), menuPath, menuInterface, u"LayoutUpdated"_s, &recorder,
            SLOT(onLayoutUpdated(uint, int))));
        const QDBusMessage first = call(menuPath, menuInterface, u"GetLayout"_s, {0, -1, QStringList()});
        const uint firstRevision = first.arguments().value(0).toUInt();

        // Taken after the first layout, whose own builds must not count. AboutToShow then has to
        // build exactly once more and answer false, since the new menu equals the old one.
        const int buildsBefore = m_menuBuilds;
        QDBusMessage unchanged = call(menuPath, menuInterface, u"AboutToShow"_s, {0});
        QCOMPARE(m_menuBuilds, buildsBefore + 1);
        QCOMPARE(unchanged.arguments().value(0).toBool(), false);

        m_offerExtraEntry = true;
        QDBusMessage changed = call(menuPath, menuInterface, u"AboutToShow"_s, {0});
        // The answer true tells the host to fetch the layout again. The signal has to come once
        // for both AboutToShow calls together, with a higher revision than the first layout's, so
        // the unchanged build must not have announced anything.
        QCOMPARE(changed.arguments().value(0).toBool(), true);
        QTRY_COMPARE(recorder.layoutRevisions.size(), 1);
        QVERIFY(recorder.layoutRevisions.first() > firstRevision);
        QCOMPARE(menuLayout().children.size(), 4);

        // A click runs the entry the host showed from the newest build.
        call(
            menuPath, menuInterface, u"Event"_s, {4, u"clicked"_s, QVariant::fromValue(QDBusVariant(0)), 0u});
        // 10 and not 1: id 4 ran the extra entry, although it has the same text as entry 3.
        QTRY_COMPARE(m_quits, 10);
    }

    void contextMenuPopsUpTheMenu()
    {
        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        const int buildsBefore = m_menuBuilds;

        call(itemPath, itemInterface, u"ContextMenu"_s, {40, 30});

        // The item opens a menu of its own in this process, so it can be found as the
        // application's active popup. It may open after the reply, hence the wait.
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(m_menuBuilds, buildsBefore + 1);
        QStringList texts;
        // Separators get a dash of their own here, so that their place in the order is compared
        // too.
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? u"—"_s : action->text());
        QCOMPARE(texts, (QStringList {u"Refresh Now"_s, u"—"_s, u"Quit Brantolle"_s}));
        QCOMPARE(menu->actions().first()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        // Triggered directly, without mouse or keys: what counts is that the menu's entries are
        // tied to the same actions as the exported ones.
        menu->actions().first()->trigger();
        QCOMPARE(m_refreshes, 1);
        QCOMPARE(m_quits, 0);
        // An open popup would outlast the test and take the input of whatever runs next.
        menu->close();
    }

    void reRegistersWhenTheWatcherReturns()
    {
        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        // Set up after the first registration, so the two changes expected at the end are the loss
        // of the watcher and the return.
        QSignalSpy changes(m_item.get(), &StatusItem::registrationChanged);

        {
            // Capturing begins before the watcher stops and ends with this block, so it holds just
            // the output of the time without one.
            StandardErrorCapture standardError;
            m_watcher->stop();
            QTRY_VERIFY(!m_item->isRegistered());
            QVERIFY(trayIconShown());
            // No classic tray here either: the user hears of it once.
            QCOMPARE(standardError.text().count(missingTray), 1);
        }

        FakeStatusNotifierWatcher restarted;
        QVERIFY(restarted.start());
        QTRY_VERIFY(m_item->isRegistered());
        QCOMPARE(restarted.registeredItems(), QStringList {m_item->serviceName()});
        // Once the item is registered again, the classic icon has to go away.
        QVERIFY(!trayIconShown());
        QCOMPARE(changes.size(), 2);
        // The second watcher is a local and would be gone before cleanup() runs. Dropping the item
        // here lets it go while that watcher still exists; cleanup() then finds nothing left to
        // destroy.
        m_item.reset();
    }

    void fallsBackToTrayIconWithoutWatcher_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("textDrawn");

        QTest::newRow("no title") << QString() << u"Brantolle"_s << false;
        QTest::newRow("live title") << liveTitle << liveTitle << true;
    }

    void fallsBackToTrayIconWithoutWatcher()
    {
        QFETCH(QString, title);
        QFETCH(QString, toolTip);
        QFETCH(bool, textDrawn);

        // Begins before the watcher stops and the item is made, so the line about the missing tray
        // cannot slip past.
        StandardErrorCapture standardError;
        // The item is created with no watcher on the bus, so it starts on the classic icon without
        // having been registered.
        m_watcher->stop();
        createItem();
        QTRY_VERIFY(trayIconShown());
        QVERIFY(!m_item->isRegistered());

        m_item->setTitle(title);

        QCOMPARE(trayIcon()->toolTip(), toolTip);
        QList<int> sizes;
        for (const QSize& size : trayIcon()->icon().availableSizes()) {
            QCOMPARE(size.width(), size.height());
            sizes << size.width();
        }
        QCOMPARE(sizes, StatusItemArtwork::sizes());
        // The classic tray shows no label: the score is in the icon, on every desktop.
        const QImage shown = trayIcon()->icon().pixmap(QSize(22, 22)).toImage();
        // Index 1 is the 22-pixel symbol, the size asked of the icon above.
        const QImage symbol = StatusItemArtwork::symbolImages(u":/assets/StatusIcon.svg"_s).at(1);
        // Both are brought to one format first, since QImage also counts images of different
        // formats as unequal. The row without a title expects the plain symbol, the live title a
        // different picture.
        QCOMPARE(
            shown.convertToFormat(QImage::Format_ARGB32) != symbol.convertToFormat(QImage::Format_ARGB32),
            textDrawn);
        // Nor is there a classic tray on this platform: one line says so, and the item waits.
        QTest::qWait(50);
        // The pause before this gives a second line time to appear. The change of title must not
        // repeat the message either, so the count stays at 1.
        QCOMPARE(standardError.text().count(missingTray), 1);
    }

    // The opposite case: with a watcher present, neither the start nor a new title may print the
    // line.
    void noLineWhileATrayHoldsTheItem()
    {
        StandardErrorCapture standardError;
        createItem();
        QTRY_VERIFY(m_item->isRegistered());
        m_item->setTitle(liveTitle);
        QVERIFY(!standardError.text().contains(missingTray));
    }

    // Writes bin/../gallery/StatusItem.png: the item's pictures on a dark and a light panel, for people.
    void writesGallery()
    {
        const QList<QImage> symbols = StatusItemArtwork::symbolImages(u":/assets/StatusIcon.svg"_s);
        const QList<QImage> titles = StatusItemArtwork::scoreImages(*StatusItemArtwork::score(liveTitle));
        QVERIFY(!symbols.isEmpty());
        // The two lists are walked by one index below, so they have to be equally long; each
        // picture must also be a square of the size listed at its place.
        QCOMPARE(titles.size(), symbols.size());
        for (qsizetype i = 0; i < titles.size(); ++i) {
            QCOMPARE(titles.at(i).size(),
                QSize(StatusItemArtwork::sizes().at(i), StatusItemArtwork::sizes().at(i)));
            QCOMPARE(symbols.at(i).size(), titles.at(i).size());
        }
        // Each band: the symbols, the scores, and the 22-pixel score magnified to show its pixels.
        constexpr int band = 250;
        // Wide enough for the longer row: the six pictures take 206 pixels and their gaps 60, so x
        // ends at 276, and the magnified picture fills 296 to 516 of the 720 pixels.
        QImage canvas(720, 2 * band, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        const QList<QColor> panels {QColor(34, 34, 38), QColor(236, 236, 240)};
        for (int index = 0; index < panels.size(); ++index) {
            const int top = index * band;
            painter.fillRect(0, top, canvas.width(), band, panels.at(index));
            int x = 10;
            for (const QImage& symbol : symbols) {
                painter.drawImage(x, top + 10, symbol);
                x += symbol.width() + 10;
            }
            x = 10;
            for (const QImage& title : titles) {
                // The largest symbol is 64 pixels high and starts 10 below the top of the band, so
                // it ends at 74 and leaves 10 pixels free above the scores.
                painter.drawImage(x, top + 84, title);
                x += title.width() + 10;
            }
            // Drawn at ten times its size without smoothing, QPainter's default, so each pixel
            // shows as a square block. Its 220 pixels and the 10 above them fit the band's 250.
            painter.drawImage(QRect(x + 20, top + 10, 22 * 10, 22 * 10), titles.at(1));
        }
        // Painting has to be finished before the image is saved.
        painter.end();
        const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(u"../gallery"_s);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(canvas.save(QDir(folder).filePath(u"StatusItem.png"_s)));
    }
};

// Starts a QApplication, which the menu and tray icon tests need. The .moc file is included below
// because the classes with Q_OBJECT are declared in this source and not in a header.
QTEST_MAIN(StatusItemTest)
#include "tst_StatusItem.moc"
