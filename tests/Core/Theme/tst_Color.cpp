#include "Core/Theme/Color.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class ColorTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void mixesEveryChannel_data()
    {
        QTest::addColumn<QColor>("from");
        QTest::addColumn<QColor>("to");
        QTest::addColumn<qreal>("amount");
        QTest::addColumn<QColor>("expected");
        const QColor grey = QColor::fromRgbF(0.34f, 0.34f, 0.34f);
        const QColor clearWhite = QColor::fromRgbF(1, 1, 1, 0.45f);
        const QColor accent = QColor::fromRgbF(0.16f, 0.46f, 1.0f);
        QTest::newRow("start") << grey << QColor(Qt::white) << 0.0 << grey;
        QTest::newRow("end") << grey << QColor(Qt::white) << 1.0 << QColor(Qt::white);
        QTest::newRow("half") << grey << QColor(Qt::white) << 0.5 << QColor::fromRgbF(0.67f, 0.67f, 0.67f);
        QTest::newRow("alpha too") << clearWhite << accent << 0.5
                                   << QColor::fromRgbF(0.58f, 0.73f, 1.0f, 0.725f);
        QTest::newRow("an overshoot holds at the end") << clearWhite << accent << 1.08 << accent;
        QTest::newRow("an undershoot holds at the start") << clearWhite << accent << -0.2 << clearWhite;
        QTest::newRow("other colour models") << QColor::fromHsvF(0, 0, 0) << QColor::fromHslF(0, 0, 1) << 0.25
                                             << QColor::fromRgbF(0.25f, 0.25f, 0.25f);
    }

    void mixesEveryChannel()
    {
        QFETCH(QColor, from);
        QFETCH(QColor, to);
        QFETCH(qreal, amount);
        QFETCH(QColor, expected);
        const QColor mixed = Color::mix(from, to, amount);
        QCOMPARE(mixed.spec(), QColor::Rgb);
        // One step of an 8-bit channel.
        const float step = 1.0f / 255;
        QVERIFY2(qAbs(mixed.redF() - expected.redF()) <= step, qPrintable(mixed.name(QColor::HexArgb)));
        QVERIFY2(qAbs(mixed.greenF() - expected.greenF()) <= step, qPrintable(mixed.name(QColor::HexArgb)));
        QVERIFY2(qAbs(mixed.blueF() - expected.blueF()) <= step, qPrintable(mixed.name(QColor::HexArgb)));
        QVERIFY2(qAbs(mixed.alphaF() - expected.alphaF()) <= step, qPrintable(mixed.name(QColor::HexArgb)));
    }
};

QTEST_GUILESS_MAIN(ColorTest)
#include "tst_Color.moc"
