/*
 * Checks FlagView and FlagImageLoader, from sizes and phases down to single pixels. The view tests
 * load from one SampleService shared by the whole class, which also records the requested paths,
 * so a test can tell an image being shown from an image being fetched. Tests of the loader's
 * limits go through loadOnce(), where a CannedServer gives one handmade HTTP reply. The service is
 * started before the first test and its record is cleared before each test and data row; the exact
 * path comparisons depend on that.
 */
#include "DesignSystem/FlagImageLoader.h"
#include "DesignSystem/FlagView.h"

#include "CannedServer.h"
#include "SampleService.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The checksum PNG stores behind each chunk, worked out bit by bit: the register starts as all
// ones and is inverted at the end. 0u - (crc & 1u) is either 0 or 0xffffffff, so the polynomial is
// mixed in only when the bit shifted out is 1. The quint8 cast keeps a char with its top bit set
// from being sign-extended over the upper 24 bits.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header claims the given size; decoding it would allocate that much.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    QImage tiny(4, 4, QImage::Format_RGB32);
    tiny.fill(Qt::red);
    QByteArray bytes = pngBytes(tiny);
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height, big-endian.
    for (int i = 0; i < 4; ++i) {
        // 30000 is 0x7530, so bytes 16 to 19 become 00 00 75 30.
        bytes[16 + i] = char((width >> (24 - 8 * i)) & 0xff);
        bytes[20 + i] = char((height >> (24 - 8 * i)) & 0xff);
    }
    // The checksum covers the chunk type (4) and the 13 bytes of header data, 17 bytes from offset
    // 12, and is stored right behind them at 12 + 17 = 29. With the old checksum a decoder could
    // reject the header as damaged before the claimed size mattered.
    const quint32 crc = crc32(bytes.mid(12, 17));
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = char((crc >> (24 - 8 * i)) & 0xff);
    return bytes;
}

// The head starts with the status code and may carry more header lines, but must not end in a line
// break, since that is added here. When it announces no length, the closing connection marks the
// end of the body.
QByteArray response(const QByteArray& head, const QByteArray& body)
{
    return "HTTP/1.1 "_ba + head + "\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n"_ba + body;
}

// What a loader with the given limits makes of the one reply.
std::optional<QImage> loadOnce(const QByteArray& reply, const FlagImageLoader::Limits& limits)
{
    CannedServer server(reply);
    QNetworkAccessManager network;
    FlagImageLoader loader(&network, limits);
    QObject receiver;
    std::optional<QImage> result;
    loader.load(server.url(), &receiver, [&result](const QImage& image) { result = image; });
    // Tells two failures apart: a null image means the loader reported a failure through the
    // callback, while nullopt means the callback never came within 5 seconds.
    return QTest::qWaitFor([&result] { return result.has_value(); }, 5000) ? result : std::nullopt;
}

QImage rendered(QWidget& view)
{
    view.show();
    return view.grab().toImage();
}

} // namespace

class FlagsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_service.start()); }

    void init() { QVERIFY(m_service.clearRequests()); }

    void flagSize_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("30") << 30.0 << 20;
        QTest::newRow("66") << 66.0 << 44;
        QTest::newRow("22 rounds 14.67 up") << 22.0 << 15;
        QTest::newRow("20 rounds 13.33 down") << 20.0 << 13;
        // 2.25 × 2 / 3 is 1.5 and 3.75 × 2 / 3 is 2.5. The second one matters most: rounding
        // halves to the even number would also give 2 for 1.5, but 2 instead of 3 for 2.5.
        QTest::newRow("a half rounds away from zero") << 2.25 << 2;
        QTest::newRow("another half") << 3.75 << 3;
    }

    void flagSize()
    {
        QFETCH(qreal, width);
        QFETCH(int, height);
        QCOMPARE(FlagView::heightFor(width), height);
        const FlagView view(width);
        QCOMPARE(view.height(), height);
    }

    void loadsFromTheService()
    {
        FlagView view(30);
        view.setFlag(QUrl(m_service.baseUrl() + u"/flags/mx.png"_s), u"🇲🇽"_s);
        QCOMPARE(view.phase(), FlagView::Phase::loading);
        // Nothing is fetched before the view is shown.
        QTest::qWait(50);
        QVERIFY(m_service.requestedPaths().isEmpty());
        view.show();
        QTRY_COMPARE(view.phase(), FlagView::Phase::loaded);
        QVERIFY(!view.image().isNull());
        // Comparing the whole list also proves that the path was asked for exactly once.
        QCOMPARE(m_service.requestedPaths(), QStringList {u"/flags/mx.png"_s});

        // Once the fade is over the flag's own colours fill the frame.
        QTest::qWait(300);
        // (A quarter of the way in, inside the first band of any of the service's designs.)
        const QImage shown = view.grab().toImage();
        // Positions are taken as fractions because the grab and the source image may differ in
        // size. A 30 by 20 grab is read at (7, 5).
        const QImage& image = view.image();
        QCOMPARE(shown.pixelColor(shown.width() / 4, shown.height() / 4),
            image.pixelColor(image.width() / 4, image.height() / 4));
    }

    void oneRequestPerAddress()
    {
        // Another address than in loadsFromTheService(), so an image kept from that test cannot
        // leave the request list empty here.
        const QUrl url(m_service.baseUrl() + u"/flags/za.png"_s);
        FlagView first(30);
        FlagView second(22);
        first.setFlag(url, {});
        second.setFlag(url, {});
        first.show();
        second.show();
        QTRY_COMPARE(first.phase(), FlagView::Phase::loaded);
        QTRY_COMPARE(second.phase(), FlagView::Phase::loaded);

        // A view made later finds the image at once.
        FlagView later(66);
        later.setFlag(url, {});
        later.show();
        // Compared without waiting: the phase must be right as soon as show() returns, with no
        // event loop in between.
        QCOMPARE(later.phase(), FlagView::Phase::loaded);
        QCOMPARE(m_service.requestedPaths(), QStringList {u"/flags/za.png"_s});
    }

    // A failed load ends in the same placeholder as a missing address, with or without an emoji.
    void failureShowsThePlaceholder_data()
    {
        QTest::addColumn<QString>("emoji");
        QTest::newRow("emoji") << u"🇿🇦"_s;
        QTest::newRow("no emoji") << QString();
    }

    void failureShowsThePlaceholder()
    {
        QFETCH(QString, emoji);
        FlagView missing(30);
        missing.setFlag(std::nullopt, emoji);
        QCOMPARE(missing.phase(), FlagView::Phase::noAddress);

        FlagView failed(30);
        failed.setFlag(QUrl(m_service.baseUrl() + u"/flags/zz.png"_s), emoji);
        failed.show();
        QTRY_COMPARE(failed.phase(), FlagView::Phase::failed);
        // The record is cleared before each data row, so the second row passes only if a failed
        // address is asked for again.
        QCOMPARE(m_service.requestedPaths(), QStringList {u"/flags/zz.png"_s});
        QCOMPARE(rendered(failed), rendered(missing));
    }

    void placeholdersDiffer()
    {
        FlagView emoji(30);
        emoji.setFlag(std::nullopt, u"🇲🇽"_s);
        FlagView plain(30);
        plain.setFlag(std::nullopt, {});
        const QImage withEmoji = rendered(emoji);
        const QImage withSymbol = rendered(plain);
        QVERIFY(withEmoji != withSymbol);
        // The emoji's flag brings colour; the symbol placeholder is grey and white only.
        const auto colourful = [](const QImage& image) {
            // Saturation runs from 0 to 255 and is 0 for any grey, so the limit of 120 leaves room
            // for slightly tinted edge pixels.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y).hsvSaturation() > 120)
                        return true;
            return false;
        };
        QVERIFY(colourful(withEmoji));
        QVERIFY(!colourful(withSymbol));
    }

    // The service must not make the program read local files or reach anything but the web.
    void onlyWebAddressesAreFetched_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("local file") << QUrl(u"file:///etc/hostname"_s);
        QTest::newRow("device") << QUrl(u"file:///dev/zero"_s);
        QTest::newRow("ftp") << QUrl(u"ftp://127.0.0.1/flags/mx.png"_s);
        QTest::newRow("data") << QUrl(u"data:image/png;base64,iVBORw0KGgo="_s);
        QTest::newRow("qrc") << QUrl(u"qrc:/flags/mx.png"_s);
        QTest::newRow("relative") << QUrl(u"flags/mx.png"_s);
        QTest::newRow("no host") << QUrl(u"http:///flags/mx.png"_s);
        QTest::newRow("empty") << QUrl();
    }

    void onlyWebAddressesAreFetched()
    {
        QFETCH(QUrl, url);
        QVERIFY(!FlagImageLoader::isFetchable(url));
        FlagView view(30);
        view.setFlag(url, u"🇲🇽"_s);
        view.show();
        // Refused at once, before any event is processed.
        QCOMPARE(view.phase(), FlagView::Phase::failed);
        QVERIFY(m_service.requestedPaths().isEmpty());
    }

    void webAddressesAreFetchable_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("http") << QUrl(u"http://127.0.0.1:8765/flags/mx.png"_s);
        QTest::newRow("https") << QUrl(u"https://example.org/flags/mx.png"_s);
        QTest::newRow("upper-case scheme") << QUrl(u"HTTP://example.org/a.png"_s);
    }

    void webAddressesAreFetchable()
    {
        QFETCH(QUrl, url);
        QVERIFY(FlagImageLoader::isFetchable(url));
    }

    void loaderRefusesWhatIsTooMuch_data()
    {
        QTest::addColumn<QByteArray>("reply");

        // 65536 bytes against the cap of 16384 set in the test. No length is announced, so the
        // excess shows only while the body arrives.
        QByteArray large(64 * 1024, 'x');
        QTest::newRow("announced body above the cap") << response(
            "200 OK\r\nContent-Length: 99999999"_ba, pngBytes(QImage(4, 4, QImage::Format_RGB32)));
        QTest::newRow("unannounced body above the cap") << response("200 OK"_ba, large);
        QTest::newRow("image header claiming 30000 by 30000")
            << response("200 OK"_ba, pngClaiming(30000, 30000));
        QTest::newRow("not an image") << response("200 OK"_ba, "<html>no</html>"_ba);
        QTest::newRow("server error with an image")
            << response("500 Internal Server Error"_ba, pngBytes(QImage(4, 4, QImage::Format_RGB32)));
        QTest::newRow("redirect to a local file")
            << response("302 Found\r\nLocation: file:///etc/hostname"_ba, {});
        QTest::newRow("no answer before the deadline") << QByteArray();
    }

    void loaderRefusesWhatIsTooMuch()
    {
        QFETCH(QByteArray, reply);
        FlagImageLoader::Limits limits;
        // Well below the 5 seconds loadOnce() waits, so a reply that never comes ends in the
        // loader's own null image and not in nullopt.
        limits.timeout = std::chrono::milliseconds(800);
        limits.maxBodyBytes = 16 * 1024;
        limits.maxImageSize = QSize(1024, 1024);
        const std::optional<QImage> result = loadOnce(reply, limits);
        QVERIFY(result.has_value());
        QVERIFY(result->isNull());
    }

    void loaderAcceptsASaneImage()
    {
        QImage flag(60, 40, QImage::Format_RGB32);
        flag.fill(Qt::darkGreen);
        // PNG loses nothing, so the colour can be compared exactly. The empty braces stand for the
        // default limits.
        const std::optional<QImage> result = loadOnce(response("200 OK"_ba, pngBytes(flag)), {});
        QVERIFY(result.has_value());
        QCOMPARE(result->size(), QSize(60, 40));
        QCOMPARE(result->pixelColor(10, 10), QColor(Qt::darkGreen));
    }

    void goneReceiverIsNotCalled()
    {
        QImage flag(6, 4, QImage::Format_RGB32);
        flag.fill(Qt::blue);
        CannedServer server(response("200 OK"_ba, pngBytes(flag)));
        QNetworkAccessManager network;
        FlagImageLoader loader(&network, {});

        bool called = false;
        auto* receiver = new QObject;
        loader.load(server.url(), receiver, [&called](const QImage&) { called = true; });
        // Deleted before the event loop runs again, so the answer finds the receiver already gone.
        delete receiver;
        bool witness = false;
        // A second load with a living receiver. Its answer shows that the server and the event
        // loop did their work, so the first callback did not stay silent merely because nothing
        // had happened yet.
        loader.load(server.url(), this, [&witness](const QImage&) { witness = true; });
        QTRY_VERIFY(witness);
        QVERIFY(!called);
    }

    // A loader that goes away while its request waits ends it: the late answer reaches nobody.
    void loaderGoneWhileALoadRuns()
    {
        QVERIFY(m_service.setFault(u"/flags/br.png"_s, u"delay:300"_s));
        QNetworkAccessManager network;
        bool called = false;
        {
            FlagImageLoader loader(&network, {});
            loader.load(QUrl(m_service.baseUrl() + u"/flags/br.png"_s), this,
                [&called](const QImage&) { called = true; });
            // Waits until the service has seen the request; otherwise the loader could be
            // destroyed before anything was under way.
            QTRY_COMPARE(m_service.requestedPaths(), QStringList {u"/flags/br.png"_s});
        }
        // Twice the delay of 300 given above, so the late answer has had time to arrive.
        QTest::qWait(600);
        QVERIFY(!called);
        QVERIFY(m_service.setFault(u"/flags/br.png"_s, QString()));
    }

private:
    SampleService m_service;
};

QTEST_MAIN(FlagsTest)
#include "tst_Flags.moc"
