#include "Core/Support/MatchDate.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class MatchDateTest : public QObject {
    Q_OBJECT

private slots:
    void parseMatchDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("instant"); // invalid: no instant

        const auto utc = [](int month, int day, int hour, int minute) {
            return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC);
        };
        QTest::newRow("Toronto") << u"06/11/2026 13:00"_s << "America/Toronto"_ba << utc(6, 11, 17, 0);
        QTest::newRow("Mexico City") << u"06/11/2026 13:00"_s << "America/Mexico_City"_ba
                                     << utc(6, 11, 19, 0);
        QTest::newRow("Los Angeles late game")
            << u"07/01/2026 21:30"_s << "America/Los_Angeles"_ba << utc(7, 2, 4, 30);
        QTest::newRow("midnight") << u"06/12/2026 00:00"_s << "UTC"_ba << utc(6, 12, 0, 0);
        QTest::newRow("another layout") << u"2026-06-11 13:00"_s << "UTC"_ba << QDateTime();
        QTest::newRow("empty") << QString() << "UTC"_ba << QDateTime();
        QTest::newRow("date without time") << u"06/11/2026"_s << "UTC"_ba << QDateTime();
        QTest::newRow("seconds") << u"06/11/2026 13:00:00"_s << "UTC"_ba << QDateTime();
        QTest::newRow("leading space") << u" 06/11/2026 13:00"_s << "UTC"_ba << QDateTime();
        QTest::newRow("trailing line break") << u"06/11/2026 13:00\n"_s << "UTC"_ba << QDateTime();
        QTest::newRow("twelve-hour clock") << u"06/11/2026 01:00 PM"_s << "UTC"_ba << QDateTime();
        QTest::newRow("day before month") << u"13/06/2026 13:00"_s << "UTC"_ba << QDateTime();
        QTest::newRow("no such day") << u"02/30/2026 13:00"_s << "UTC"_ba << QDateTime();
        QTest::newRow("hour 24") << u"06/11/2026 24:00"_s << "UTC"_ba << QDateTime();
        QTest::newRow("minute 60") << u"06/11/2026 13:60"_s << "UTC"_ba << QDateTime();
        QTest::newRow("signed field") << u"+6/11/2026 13:00"_s << "UTC"_ba << QDateTime();
        QTest::newRow("other digits") << u"٠٦/11/2026 13:00"_s << "UTC"_ba << QDateTime();
        QTest::newRow("skipped by the clock change")
            << u"03/08/2026 02:30"_s << "America/New_York"_ba << QDateTime();
    }

    void parseMatchDate()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, instant);

        const QTimeZone timeZone(zone);
        QVERIFY(timeZone.isValid());
        const std::optional<QDateTime> read = ::parseMatchDate(text, timeZone);
        QCOMPARE(read.has_value(), instant.isValid());
        if (read)
            QCOMPARE(*read, instant);
    }

    void invalidZoneGivesNoInstant()
    {
        QVERIFY(!::parseMatchDate(u"06/11/2026 13:00"_s, QTimeZone("No/Such_Zone")));
    }
};

QTEST_GUILESS_MAIN(MatchDateTest)
#include "tst_MatchDate.moc"
