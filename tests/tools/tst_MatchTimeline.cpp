#include "sample-service/MatchTimeline.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 minute = 60'000;

Goal goalAt(const QString& minuteText)
{
    return {Goal::Side::home, minuteText, u"Scorer"_s};
}

} // namespace

class MatchTimelineTest : public QObject {
    Q_OBJECT

private slots:
    void readsGoalMinutes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("regular");
        QTest::addColumn<int>("added");
        QTest::newRow("plain") << u"9"_s << true << 9 << 0;
        QTest::newRow("stoppage") << u"45+5"_s << true << 45 << 5;
        QTest::newRow("long stoppage") << u"90+12"_s << true << 90 << 12;
        QTest::newRow("extra time") << u"106"_s << true << 106 << 0;
        QTest::newRow("empty") << QString() << false << 0 << 0;
        QTest::newRow("apostrophe") << u"9'"_s << false << 0 << 0;
        QTest::newRow("dangling plus") << u"45+"_s << false << 0 << 0;
        QTest::newRow("leading plus") << u"+3"_s << false << 0 << 0;
        QTest::newRow("two pluses") << u"90+1+2"_s << false << 0 << 0;
        QTest::newRow("signed") << u"-5"_s << false << 0 << 0;
    }

    void readsGoalMinutes()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, regular);
        QFETCH(int, added);
        const auto read = MatchTimeline::parseMinute(text);
        QCOMPARE(read.has_value(), valid);
        if (read) {
            QCOMPARE(read->regular, regular);
            QCOMPARE(read->added, added);
        }
    }

    void placesGoalsInTheirPeriod_data()
    {
        QTest::addColumn<QStringList>("goals");
        QTest::addColumn<bool>("extraTime");
        QTest::addColumn<QString>("goal");
        QTest::addColumn<qint64>("shownAfter"); // ms after kickoff; -1: at the final whistle

        const QStringList none;
        QTest::newRow("first minute") << none << false << u"1"_s << qint64(0);
        QTest::newRow("end of the first half") << none << false << u"45"_s << 44 * minute;
        QTest::newRow("first-half stoppage") << QStringList {u"45+3"_s} << false << u"45+3"_s << 47 * minute;
        // Half time starts after 45+2 by default and lasts 15 minutes.
        QTest::newRow("second half") << none << false << u"46"_s << 62 * minute;
        QTest::newRow("second half after long stoppage")
            << QStringList {u"45+6"_s} << false << u"46"_s << 66 * minute;
        QTest::newRow("second-half stoppage")
            << QStringList {u"90+9"_s} << false << u"90+9"_s << 115 * minute;
        QTest::newRow("extra time") << none << true << u"91"_s << 116 * minute;
        QTest::newRow("second half of extra time") << none << true << u"106"_s << 133 * minute;
        QTest::newRow("extra-time stoppage")
            << QStringList {u"120+5"_s} << true << u"120+5"_s << 152 * minute;
        QTest::newRow("extra-time minute without extra time") << none << false << u"106"_s << qint64(-1);
        QTest::newRow("minute zero") << none << false << u"0"_s << qint64(-1);
        QTest::newRow("unreadable minute") << none << false << u"late"_s << qint64(-1);
    }

    void placesGoalsInTheirPeriod()
    {
        QFETCH(QStringList, goals);
        QFETCH(bool, extraTime);
        QFETCH(QString, goal);
        QFETCH(qint64, shownAfter);
        QList<Goal> all;
        for (const QString& text : goals)
            all.append(goalAt(text));
        const MatchTimeline timeline(all, extraTime);
        QCOMPARE(timeline.goalTime(goalAt(goal)), shownAfter < 0 ? timeline.lengthMs() : shownAfter);
        QVERIFY(timeline.goalTime(goalAt(goal)) <= timeline.lengthMs());
        if (shownAfter >= 0) {
            const auto moment = timeline.momentAt(shownAfter);
            QCOMPARE(moment.phase, MatchTimeline::Phase::inPlay);
            QCOMPARE(moment.clock, goal);
        }
    }

    void runsThroughItsPhases_data()
    {
        QTest::addColumn<bool>("extraTime");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("clock");

        using Phase = MatchTimeline::Phase;
        QTest::newRow("before kickoff") << false << qint64(-1) << int(Phase::scheduled) << QString();
        QTest::newRow("last second of a minute") << false << 10 * minute - 1 << int(Phase::inPlay) << u"10"_s;
        QTest::newRow("half time") << false << 47 * minute << int(Phase::halfTime) << QString();
        QTest::newRow("last second of half time")
            << false << 62 * minute - 1 << int(Phase::halfTime) << QString();
        QTest::newRow("ninety") << false << 106 * minute << int(Phase::inPlay) << u"90"_s;
        QTest::newRow("last stoppage minute") << false << 110 * minute << int(Phase::inPlay) << u"90+4"_s;
        QTest::newRow("full time") << false << 111 * minute << int(Phase::finished) << QString();
        QTest::newRow("pause before extra time") << true << 111 * minute << int(Phase::halfTime) << QString();
        QTest::newRow("extra time stoppage") << true << 131 * minute << int(Phase::inPlay) << u"105+1"_s;
        QTest::newRow("end of extra time") << true << 148 * minute << int(Phase::inPlay) << u"120+1"_s;
        QTest::newRow("after extra time") << true << 149 * minute << int(Phase::finished) << QString();
    }

    void runsThroughItsPhases()
    {
        QFETCH(bool, extraTime);
        QFETCH(qint64, at);
        QFETCH(int, phase);
        QFETCH(QString, clock);
        const auto moment = MatchTimeline({}, extraTime).momentAt(at);
        QCOMPARE(int(moment.phase), phase);
        QCOMPARE(moment.clock, clock);
    }
};

QTEST_GUILESS_MAIN(MatchTimelineTest)
#include "tst_MatchTimeline.moc"
