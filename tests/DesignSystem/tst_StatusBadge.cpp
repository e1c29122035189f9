#include "Core/Theme/Color.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/LiveTag.h"
#include "DesignSystem/PulseClock.h"
#include "DesignSystem/StatusBadge.h"
#include "DesignSystem/ViewEnvironment.h"

#include "PaintRegions.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

Match match(MatchStatus status, std::optional<QString> clock = {}, std::optional<qint64> minute = {})
{
    Match m;
    m.id = u"7"_s;
    m.kickoffLabel = u"18:00"_s;
    m.status = status;
    m.liveClock = std::move(clock);
    m.minute = minute;
    return m;
}

// Whether any pixel of the image is close to the colour.
bool shows(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 200 && qAbs(pixel.red() - colour.red()) < 12
                && qAbs(pixel.green() - colour.green()) < 12 && qAbs(pixel.blue() - colour.blue()) < 12)
                return true;
        }
    return false;
}

} // namespace

class StatusBadgeTest : public QObject {
    Q_OBJECT

private slots:
    void badgeByStatus_data()
    {
        QTest::addColumn<Match>("match");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("tagText");

        QTest::newRow("scheduled: nothing") << match(MatchStatus::scheduled) << false << QString();
        QTest::newRow("in play with a clock")
            << match(MatchStatus::inPlay, u"45'+2'"_s, 47) << true << u"45'+2'"_s;
        QTest::newRow("in play with a minute")
            << match(MatchStatus::inPlay, std::nullopt, 67) << true << u"67'"_s;
        QTest::newRow("in play with neither") << match(MatchStatus::inPlay) << true << u"LIVE"_s;
        QTest::newRow("half time, whatever the clock")
            << match(MatchStatus::halfTime, u"45'"_s, 45) << true << u"HT"_s;
        QTest::newRow("finished: FT, no tag") << match(MatchStatus::finished) << true << QString();
    }

    void badgeByStatus()
    {
        QFETCH(Match, match);
        QFETCH(bool, shown);
        QFETCH(QString, tagText);

        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        auto* badge = new StatusBadge;
        layout->addWidget(badge);
        badge->setMatch(match);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));

        QCOMPARE(badge->isVisible(), shown);
        QCOMPARE(badge->liveTag() != nullptr, !tagText.isEmpty());
        if (badge->liveTag())
            QCOMPARE(badge->liveTag()->text(), tagText);
        if (!shown)
            QCOMPARE(badge->sizeHint(), QSize(0, 0));
    }

    // "FT" is written in the tertiary ink, never in red.
    void finishedIsGrey()
    {
        StatusBadge badge;
        InkPalette ink = InkPalette::neutral();
        ink.tertiary = QColor(0, 90, 200);
        ViewEnvironment::setInk(&badge, ink);
        badge.setMatch(match(MatchStatus::finished));
        badge.resize(badge.sizeHint());
        const QImage image = badge.grab().toImage();
        QVERIFY(shows(image, ink.tertiary));
        QVERIFY(!shows(image, Color::liveRed()));
    }

    void liveTagIsRed()
    {
        LiveTag tag(u"67'"_s);
        tag.resize(tag.sizeHint());
        QVERIFY(shows(tag.grab().toImage(), Color::liveRed()));
        // Padding 7, dot 6, spacing 4, the text, padding 7.
        QVERIFY(tag.sizeHint().width() > 24);
        QVERIFY(tag.sizeHint().height() >= 12);
    }

    // The pulse costs nothing while the tag is not on screen.
    void pulseRunsOnlyWhileVisible()
    {
        QWidget panel;
        auto* tag = new LiveTag(u"LIVE"_s, &panel);
        QVERIFY(!tag->isPulsing());
        panel.show();
        QVERIFY(tag->isPulsing());
        QTRY_VERIFY(tag->dotOpacity() < 0.9);
        panel.hide();
        QVERIFY(!tag->isPulsing());
        QVERIFY(!PulseClock::shared().nextWake());
        const qreal frozen = tag->dotOpacity();
        QTest::qWait(100);
        QCOMPARE(tag->dotOpacity(), frozen);
        panel.show();
        QVERIFY(tag->isPulsing());
    }

    // A frame of the pulse repaints the dot and the pixel around it, nothing else of the window.
    void pulseRepaintsOnlyTheDot()
    {
        QWidget window;
        window.resize(200, 80);
        auto* tag = new LiveTag(u"67'"_s, &window);
        tag->move(40, 30);
        tag->resize(tag->sizeHint());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(100);
        const PaintRegions painted(window);
        // Long enough for several of the dot's steps on the way down.
        QTest::qWait(600);
        QVERIFY(painted.regions.size() > 5);
        // The dot: 6 points, 7 in from the tag's left edge and centred on its height.
        const QRect dot(40 + 7, 30 + tag->height() / 2 - 3, 6, 6);
        for (const QRegion& region : painted.regions)
            QVERIFY(dot.adjusted(-2, -2, 2, 2).contains(region.boundingRect()));
    }

    // A repaint of part of a tag or pill fills the same pixels as the whole capsule does there.
    void capsuleFillOfAnArea_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QColor>("colour");
        const QColor pill = Color::liveRed();
        QColor tag = Color::liveRed();
        tag.setAlphaF(0.13f);
        QTest::newRow("the dot, opaque") << QRect(8, 7, 8, 8) << pill;
        QTest::newRow("the dot, translucent") << QRect(8, 7, 8, 8) << tag;
        QTest::newRow("across the rounded end") << QRect(0, 4, 8, 8) << tag;
        QTest::newRow("across the top edge") << QRect(20, 0, 10, 6) << pill;
        QTest::newRow("all of it") << QRect(0, 0, 60, 22) << tag;
    }

    void capsuleFillOfAnArea()
    {
        QFETCH(QRect, area);
        QFETCH(QColor, colour);
        const QRectF bounds(0, 0, 60, 22);
        const auto painted = [&](bool whole) {
            QImage image(60, 22, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(30, 90, 160, 200));
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipRect(area);
            if (whole)
                painter.fillPath(ContinuousShape::capsule(bounds), colour);
            else
                ContinuousShape::fillCapsule(painter, bounds, area, colour);
            return image;
        };
        QCOMPARE(painted(false), painted(true));
    }

    void pulseBreathesBetweenFullAndDimmed()
    {
        LiveTag tag(u"LIVE"_s);
        tag.show();
        qreal lowest = 1;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000) {
            lowest = qMin(lowest, tag.dotOpacity());
            QTest::qWait(10);
        }
        QVERIFY(lowest < 0.4);
        QVERIFY(lowest >= 0.35 - 1e-9);
        // After the dim half comes the way back up.
        QTRY_VERIFY(tag.dotOpacity() > 0.95);
    }

    // In play and half time are separate tags; a clock tick keeps the tag and its pulse.
    void tagReplacedBetweenLiveStates()
    {
        QWidget row;
        auto* badge = new StatusBadge(&row);
        badge->setMatch(match(MatchStatus::inPlay, u"44'"_s));
        row.show();
        QPointer<LiveTag> first = badge->liveTag();
        badge->setMatch(match(MatchStatus::inPlay, u"45'"_s));
        QCOMPARE(badge->liveTag(), first.data());
        QCOMPARE(first->text(), u"45'"_s);

        badge->setMatch(match(MatchStatus::halfTime));
        QVERIFY(first.isNull());
        QVERIFY(badge->liveTag());
        QCOMPARE(badge->liveTag()->dotOpacity(), 1.0);
        QCOMPARE(badge->liveTag()->text(), u"HT"_s);

        badge->setMatch(match(MatchStatus::finished));
        QVERIFY(!badge->liveTag());
        badge->setMatch(match(MatchStatus::scheduled));
        QVERIFY(!badge->isVisible());
    }
};

QTEST_MAIN(StatusBadgeTest)
#include "tst_StatusBadge.moc"
