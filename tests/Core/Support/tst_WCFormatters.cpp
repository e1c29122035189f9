#include "Core/Support/WCFormatters.h"

#include <QLocale>
#include <QTest>
#include <QTimeZone>

#include <algorithm>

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

    // The formatter writes its fields itself and keeps the zone's offset between transitions: each text
    // must read as Qt's own formatting of the same instant in the same zone, across daylight saving
    // changes, odd offsets and midnights, in whatever order the instants come.
    void writesWhatQtWrites_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QByteArray>("zone");

        const QStringList patterns {u"yyyy-MM-dd"_s, u"ddd, MMM d"_s, u"ddd"_s, u"d"_s, u"HH:mm"_s,
            u"ddd, MMM d · HH:mm"_s, u"d/M/yyyy H:m"_s, u"dd.MM.yyyy, HH:mm"_s};
        const QList<QByteArray> zones {"UTC", "America/New_York", "Europe/Berlin", "Asia/Kolkata",
            "America/St_Johns", "Pacific/Chatham", "Pacific/Kiritimati"};
        for (const QString& pattern : patterns) {
            for (const QByteArray& zone : zones)
                QTest::addRow("%s in %s", qPrintable(pattern), zone.constData()) << pattern << zone;
        }
    }

    void writesWhatQtWrites()
    {
        QFETCH(QString, pattern);
        QFETCH(QByteArray, zone);

        const auto utc = [](int year, int month, int day, int hour, int minute) {
            return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
        };
        const QList<QDateTime> instants {
            utc(2026, 6, 11, 19, 0),
            utc(2026, 7, 19, 23, 59),
            utc(2026, 3, 8, 6, 59), // New York: the last minute before the clocks go forward
            utc(2026, 3, 8, 7, 0),
            utc(2026, 3, 29, 0, 59), // Berlin: the clocks go forward
            utc(2026, 3, 29, 1, 0),
            utc(2026, 11, 1, 5, 30), // New York: the repeated hour
            utc(2026, 11, 1, 6, 30),
            utc(2026, 12, 31, 23, 30),
            utc(2027, 1, 1, 0, 0),
            utc(2028, 2, 29, 12, 5),
            utc(999, 1, 2, 3, 4),
            QDateTime(),
        };
        const QTimeZone timeZone(zone);
        QVERIFY(timeZone.isValid());
        const DateFormatter formatter(pattern, timeZone);
        QList<QDateTime> order = instants;
        std::reverse(order.begin(), order.end());
        for (const QDateTime& instant : instants + order + instants) {
            QCOMPARE(formatter.string(instant), QLocale::c().toString(instant.toTimeZone(timeZone), pattern));
            // Another instant of the same stretch, and one a second before it.
            const QDateTime later = instant.addSecs(20 * 60);
            QCOMPARE(formatter.string(later), QLocale::c().toString(later.toTimeZone(timeZone), pattern));
            const QDateTime before = instant.addSecs(-1);
            QCOMPARE(formatter.string(before), QLocale::c().toString(before.toTimeZone(timeZone), pattern));
        }
    }
};

QTEST_GUILESS_MAIN(WCFormattersTest)
#include "tst_WCFormatters.moc"
