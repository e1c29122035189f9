#include "Core/Support/WCFormatters.h"

#include <QLocale>
#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(const DateFormatter*)

namespace {

// 2026-06-11 13:00 in Tokyo (UTC+9, no daylight saving time).
const QDateTime tokyoAfternoon(QDate(2026, 6, 11), QTime(4, 0), Qt::UTC);

} // namespace

class WCFormattersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The shared formatters take the system zone of their first use; the user's locale must not show.
        qputenv("TZ", "Asia/Tokyo");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void sharedFormatters_data()
    {
        QTest::addColumn<const DateFormatter*>("formatter");
        QTest::addColumn<QString>("text");

        QTest::newRow("day key") << &WCFormatters::dateKey() << u"2026-06-11"_s;
        QTest::newRow("friendly date") << &WCFormatters::friendlyDate() << u"Thu, Jun 11"_s;
        QTest::newRow("weekday") << &WCFormatters::weekdayShort() << u"Thu"_s;
        QTest::newRow("day number") << &WCFormatters::dayNumber() << u"11"_s;
        QTest::newRow("kickoff time") << &WCFormatters::kickoffTime() << u"13:00"_s;
        QTest::newRow("full kickoff") << &WCFormatters::kickoffFull() << u"Thu, Jun 11 · 13:00"_s;
    }

    void sharedFormatters()
    {
        QFETCH(const DateFormatter*, formatter);
        QFETCH(QString, text);

        QCOMPARE(formatter->string(tokyoAfternoon), text);
    }

    void dayKeyFollowsTheLocalDay()
    {
        // 15:30 UTC on 11 June is 00:30 on 12 June in Tokyo.
        const QDateTime justAfterMidnight(QDate(2026, 6, 11), QTime(15, 30), Qt::UTC);
        QCOMPARE(WCFormatters::dateKey().string(justAfterMidnight), u"2026-06-12"_s);
        QCOMPARE(WCFormatters::dayNumber().string(justAfterMidnight), u"12"_s);
        QCOMPARE(WCFormatters::weekdayShort().string(justAfterMidnight), u"Fri"_s);
    }

    void zoneIsKeptFromFirstUse()
    {
        QCOMPARE(WCFormatters::kickoffTime().string(tokyoAfternoon), u"13:00"_s);
        qputenv("TZ", "America/Los_Angeles");
        QCOMPARE(WCFormatters::kickoffTime().string(tokyoAfternoon), u"13:00"_s);
        qputenv("TZ", "Asia/Tokyo");
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("text");

        const QDateTime evening(QDate(2026, 7, 19), QTime(23, 5), Qt::UTC);
        QTest::newRow("24-hour clock") << u"HH:mm"_s << "UTC"_ba << evening << u"23:05"_s;
        QTest::newRow("hour before ten") << u"HH:mm"_s << "America/New_York"_ba << evening << u"19:05"_s;
        QTest::newRow("day key across midnight")
            << u"yyyy-MM-dd"_s << "Europe/Berlin"_ba << evening << u"2026-07-20"_s;
        QTest::newRow("day without leading zero")
            << u"d"_s << "UTC"_ba << QDateTime(QDate(2026, 7, 5), QTime(12, 0), Qt::UTC) << u"5"_s;
        QTest::newRow("English names")
            << u"ddd, MMM d · HH:mm"_s << "UTC"_ba << evening << u"Sun, Jul 19 · 23:05"_s;
    }

    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, instant);
        QFETCH(QString, text);

        QCOMPARE(DateFormatter(pattern, QTimeZone(zone)).string(instant), text);
    }
};

QTEST_GUILESS_MAIN(WCFormattersTest)
#include "tst_WCFormatters.moc"
