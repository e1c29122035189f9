#include "Core/Theme/InkTheme.h"

#include <QList>
#include <QTest>

#include <limits>

namespace {

struct Hsb {
    double hue;
    double saturation;
    double brightness;
};

void compareHsb(const QColor& colour, const Hsb& expected, const char* which)
{
    const QByteArray label = which;
    QVERIFY2(colour.isValid(), label.constData());
    QVERIFY2(qAbs(colour.hsvHueF() - expected.hue) < 1e-4, label.constData());
    QVERIFY2(qAbs(colour.hsvSaturationF() - expected.saturation) < 1e-4, label.constData());
    QVERIFY2(qAbs(colour.valueF() - expected.brightness) < 1e-4, label.constData());
}

} // namespace

class InkThemeTest : public QObject {
    Q_OBJECT

private slots:
    // Runs first: nothing has retinted the inks yet.
    void startsNeutral() { QCOMPARE(InkTheme::palette(), InkPalette::neutral()); }

    void neutralPaletteValues()
    {
        const InkPalette& neutral = InkPalette::neutral();
        QCOMPARE(neutral.primary, QColor::fromRgbF(0.11f, 0.11f, 0.11f));
        QCOMPARE(neutral.secondary, QColor::fromRgbF(0.34f, 0.34f, 0.34f));
        QCOMPARE(neutral.tertiary, QColor::fromRgbF(0.52f, 0.52f, 0.52f));
        QCOMPARE(neutral.faint, QColor::fromRgbF(0.66f, 0.66f, 0.66f));
        QCOMPARE(neutral.accent, QColor::fromRgbF(0.16f, 0.46f, 1.0f));
    }

    void apply_data()
    {
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("strength");
        QTest::addColumn<double>("effectiveHue");
        // The shared saturation s of the text inks; negative means the neutral greys.
        QTest::addColumn<double>("s");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("worked example") << 0.58 << 0.10 << 0.58 << 0.115;
        QTest::newRow("threshold 0.04 stays neutral") << 0.3 << 0.04 << 0.3 << -1.0;
        QTest::newRow("just above the threshold") << 0.3 << 0.0401 << 0.3 << 0.0401 * 1.15;
        QTest::newRow("full strength caps at 0.72") << 0.9 << 1.0 << 0.9 << 0.72;
        QTest::newRow("0.7 is past the cap") << 0.2 << 0.7 << 0.2 << 0.72;
        QTest::newRow("hue 0, strength 0: red accent") << 0.0 << 0.0 << 0.0 << -1.0;
        QTest::newRow("strength above 1 clamps") << 0.5 << 1.5 << 0.5 << 0.72;
        QTest::newRow("negative hue clamps to 0") << -0.2 << 0.3 << 0.0 << 0.3 * 1.15;
        QTest::newRow("strength not a number is 0") << 0.4 << nan << 0.4 << -1.0;
        QTest::newRow("hue not a number is 0") << nan << 0.1 << 0.0 << 0.115;
    }

    void apply()
    {
        QFETCH(double, hue);
        QFETCH(double, strength);
        QFETCH(double, effectiveHue);
        QFETCH(double, s);

        // Start each row from a different tint so a row cannot pass on what an earlier one left.
        InkTheme::apply(0.77, 0.5);
        InkTheme::apply(hue, strength);

        compareHsb(InkTheme::accent(), {effectiveHue, 0.85, 0.66}, "accent");
        if (s < 0) {
            const InkPalette& neutral = InkPalette::neutral();
            QCOMPARE(InkTheme::primary(), neutral.primary);
            QCOMPARE(InkTheme::secondary(), neutral.secondary);
            QCOMPARE(InkTheme::tertiary(), neutral.tertiary);
            QCOMPARE(InkTheme::faint(), neutral.faint);
            return;
        }
        compareHsb(InkTheme::primary(), {effectiveHue, s, 0.17}, "primary");
        compareHsb(InkTheme::secondary(), {effectiveHue, s * 0.72, 0.40}, "secondary");
        compareHsb(InkTheme::tertiary(), {effectiveHue, s * 0.55, 0.54}, "tertiary");
        compareHsb(InkTheme::faint(), {effectiveHue, s * 0.42, 0.66}, "faint");
    }

    void fullStrengthSaturations()
    {
        InkTheme::apply(0.1, 1.0);
        QVERIFY(qAbs(InkTheme::primary().hsvSaturationF() - 0.72) < 1e-4);
        QVERIFY(qAbs(InkTheme::secondary().hsvSaturationF() - 0.5184) < 1e-4);
        QVERIFY(qAbs(InkTheme::tertiary().hsvSaturationF() - 0.396) < 1e-4);
        QVERIFY(qAbs(InkTheme::faint().hsvSaturationF() - 0.3024) < 1e-4);
    }

    void neutralAccentNeverReturns()
    {
        InkTheme::apply(0.0, 0.0);
        QVERIFY(InkTheme::accent() != InkPalette::neutral().accent);
        QCOMPARE(InkTheme::accent().red(), QColor::fromHsvF(0.0f, 0.85f, 0.66f).red());
        QCOMPARE(InkTheme::accent().blue(), QColor::fromHsvF(0.0f, 0.85f, 0.66f).blue());
    }

    void paletteCopiesTheCurrentInks()
    {
        InkTheme::apply(0.33, 0.25);
        const InkPalette palette = InkTheme::palette();
        QCOMPARE(palette.primary, InkTheme::primary());
        QCOMPARE(palette.secondary, InkTheme::secondary());
        QCOMPARE(palette.tertiary, InkTheme::tertiary());
        QCOMPARE(palette.faint, InkTheme::faint());
        QCOMPARE(palette.accent, InkTheme::accent());
    }

    void equalityComparesEveryInk_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("primary") << 0;
        QTest::newRow("secondary") << 1;
        QTest::newRow("tertiary") << 2;
        QTest::newRow("faint") << 3;
        QTest::newRow("accent") << 4;
    }

    void equalityComparesEveryInk()
    {
        QFETCH(int, field);
        InkPalette other = InkPalette::neutral();
        QCOMPARE(other, InkPalette::neutral());
        QColor* inks[] = {&other.primary, &other.secondary, &other.tertiary, &other.faint, &other.accent};
        *inks[field] = Qt::magenta;
        QVERIFY(!(other == InkPalette::neutral()));
    }

    // Whoever hears of a retint reads the new inks already, and hears of it once per apply.
    void retintIsAnnouncedWithTheNewInks_data()
    {
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("strength");
        QTest::newRow("tinted") << 0.9 << 0.5;
        QTest::newRow("back to neutral text inks") << 0.2 << 0.0;
    }

    void retintIsAnnouncedWithTheNewInks()
    {
        QFETCH(double, hue);
        QFETCH(double, strength);
        InkTheme::apply(0.5, 0.3);
        const InkPalette before = InkTheme::palette();
        QList<InkPalette> heard;
        const QMetaObject::Connection connection = connect(&InkTheme::notifier(), &InkThemeNotifier::retinted,
            this, [&heard] { heard.append(InkTheme::palette()); });
        InkTheme::apply(hue, strength);
        disconnect(connection);
        QCOMPARE(heard.size(), 1);
        QVERIFY(heard.first() != before);
        QCOMPARE(heard.first(), InkTheme::palette());
    }
};

QTEST_GUILESS_MAIN(InkThemeTest)
#include "tst_InkTheme.moc"
