/*
 * Tests the settings side of AppModel: what it reads from the settings file when it is built, what
 * its setters write back, which signals and callbacks they raise, and how it reflects the
 * start-at-login entry. The tests put values or files into a ModelFixture first and only then call
 * makeModel(), because stored values must show on the model right after construction. Results are
 * checked on the model, in the file through a second UserDefaults, and in InkTheme, whose palette
 * is static state that outlives a single test. Table-driven tests reach settings by Qt property
 * name, so renaming a property breaks them at run time, not at compile time.
 */
#include "ModelFixture.h"

#include "Core/Support/WCFormatters.h"
#include "Core/Theme/InkTheme.h"

#include <QSignalSpy>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Store = std::function<void(UserDefaults&)>;
using Mode = AppModel::TrayDisplayMode;
using Interval = AppModel::RefreshInterval;

// The accent follows the tint hue whatever the strength.
double accentHue()
{
    // hsvHueF() runs from 0 to 1 and gives -1 for a grey, so an accent without colour cannot pass
    // a check near 0.58. Callers allow 0.01 because QColor rounds the components it stores.
    return InkTheme::accent().hsvHueF();
}

} // namespace

// QtTest runs the private slots in order of declaration. A slot ending in _data fills the table
// for the slot of the same name, which then runs once per row.
class AppModelSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // With no settings file present, the getters must give their built-in defaults. Other tests
    // lean on these numbers, for instance 0.78 as the blur to expect when the stored one is
    // rejected.
    void startsWithDefaultsAndWritesNothing()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();

        QCOMPARE(model->favoriteTeamIDs(), QSet<QString>());
        QCOMPARE(model->pinnedLiveMatchID(), std::nullopt);
        QCOMPARE(model->trayDisplayMode(), Mode::automatic);
        QCOMPARE(model->refreshInterval(), Interval::thirty);
        QCOMPARE(model->glassBlur(), 0.78);
        QCOMPARE(model->glassTintHue(), 0.58);
        QCOMPARE(model->glassTint(), 0.10);
        QCOMPARE(model->glassGrain(), 0.22);
        QCOMPARE(model->surfaceOpacity(), 0.62);
        QCOMPARE(model->notificationsEnabled(), false);
        QCOMPARE(model->notifyMatchStart(), true);
        QCOMPARE(model->notifyGoals(), true);
        QCOMPARE(model->notifyFullTime(), true);
        QCOMPARE(model->inAppBanners(), true);
        QCOMPARE(model->floatingCards(), false);
        QCOMPARE(model->section(), AppModel::Section::fixtures);
        QCOMPARE(model->selectedGroup(), u"A"_s);
        QCOMPARE(model->selectedDate(), WCFormatters::dateKey().string(QDateTime::currentDateTime()));
        QCOMPARE(model->teamSearchText(), QString());
        QCOMPARE(model->isLoading(), false);
        QCOMPARE(model->errorMessage(), std::nullopt);
        QCOMPARE(model->lastUpdated(), std::nullopt);
        QCOMPARE(model->trayTitle(), std::nullopt);
        QCOMPARE(model->allGroups(),
            QStringList({u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s, u"H"_s, u"I"_s, u"J"_s,
                u"K"_s, u"L"_s}));
        // Building the model must not start polling by itself, so no timer exists yet.
        QCOMPARE(model->pollingTimer(), nullptr);
        // The constructor is expected to have applied the default hue of 0.58 to the palette.
        QCOMPARE(qAbs(accentHue() - 0.58) < 0.01, true);
        // Checked last, so that neither construction nor any getter above may have created the
        // file.
        QVERIFY(!QFile::exists(fixture.settingsFile));
    }

    // A stored value of the wrong type or outside the allowed set is replaced by the default
    // instead of being converted. The one leniency is between number kinds: a real without a
    // fraction may serve as a whole number, and a whole number as a real.
    void readsStoredSettingsByTheirRules_data()
    {
        // QtTest compares the type streamed into a row with the column's type, so each lambda is
        // wrapped in Store explicitly; a bare lambda has a type of its own and would be refused.
        QTest::addColumn<Store>("store");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");

        // Wrapping the enum value itself keeps its type, so it compares with what property()
        // returns for an enum property.
        const auto mode = [](Mode value) { return QVariant::fromValue(value); };
        const auto interval = [](Interval value) { return QVariant::fromValue(value); };

        QTest::newRow("interval 45 is no interval")
            << Store([](UserDefaults& d) { d.set(u"RefreshIntervalSeconds"_s, qint64(45)); })
            << u"refreshInterval"_s << interval(Interval::thirty);
        QTest::newRow("interval as text")
            << Store([](UserDefaults& d) { d.set(u"RefreshIntervalSeconds"_s, u"60"_s); })
            << u"refreshInterval"_s << interval(Interval::thirty);
        // 60.0 equals the whole number 60 and selects sixty, while 60.5 in the next row is not cut
        // down to 60 but falls back to thirty.
        QTest::newRow("interval as whole real")
            << Store([](UserDefaults& d) { d.set(u"RefreshIntervalSeconds"_s, 60.0); })
            << u"refreshInterval"_s << interval(Interval::sixty);
        QTest::newRow("interval with a fraction")
            << Store([](UserDefaults& d) { d.set(u"RefreshIntervalSeconds"_s, 60.5); })
            << u"refreshInterval"_s << interval(Interval::thirty);
        QTest::newRow("interval 300")
            << Store([](UserDefaults& d) { d.set(u"RefreshIntervalSeconds"_s, qint64(300)); })
            << u"refreshInterval"_s << interval(Interval::fiveMinutes);
        QTest::newRow("interval 15") << Store([](UserDefaults& d) {
            d.set(u"RefreshIntervalSeconds"_s, qint64(15));
        }) << u"refreshInterval"_s << interval(Interval::fifteen);
        // Stored texts are matched with their case, so "Pinned" is not the pinned mode and the
        // default applies.
        QTest::newRow("mode with a capital")
            << Store([](UserDefaults& d) { d.set(u"TrayDisplayMode"_s, u"Pinned"_s); })
            << u"trayDisplayMode"_s << mode(Mode::automatic);
        QTest::newRow("mode rotate") << Store([](UserDefaults& d) {
            d.set(u"TrayDisplayMode"_s, u"rotate"_s);
        }) << u"trayDisplayMode"_s << mode(Mode::rotate);
        QTest::newRow("mode as Bool") << Store([](UserDefaults& d) { d.set(u"TrayDisplayMode"_s, true); })
                                      << u"trayDisplayMode"_s << mode(Mode::automatic);
        QTest::newRow("blur as text") << Store([](UserDefaults& d) { d.set(u"GlassBlur"_s, u"0.3"_s); })
                                      << u"glassBlur"_s << QVariant(0.78);
        QTest::newRow("blur as real")
            << Store([](UserDefaults& d) { d.set(u"GlassBlur"_s, 0.3); }) << u"glassBlur"_s << QVariant(0.3);
        QTest::newRow("grain as whole number")
            << Store([](UserDefaults& d) { d.set(u"GlassGrain"_s, qint64(1)); }) << u"glassGrain"_s
            << QVariant(1.0);
        // A Bool is not a number here: true must give the default 0.62 and not 1.0.
        QTest::newRow("opacity as Bool") << Store([](UserDefaults& d) { d.set(u"SurfaceOpacity"_s, true); })
                                         << u"surfaceOpacity"_s << QVariant(0.62);
        // The exception among these settings: the value has the right type and is still ignored,
        // so floating cards start switched off even after setFloatingCards(true) has saved the
        // key.
        QTest::newRow("floating cards never read")
            << Store([](UserDefaults& d) { d.set(u"FloatingCards"_s, true); }) << u"floatingCards"_s
            << QVariant(false);
        QTest::newRow("notifications on")
            << Store([](UserDefaults& d) { d.set(u"NotificationsEnabled"_s, true); })
            << u"notificationsEnabled"_s << QVariant(true);
        QTest::newRow("goals off") << Store([](UserDefaults& d) { d.set(u"NotifyGoals"_s, false); })
                                   << u"notifyGoals"_s << QVariant(false);
        // The text "false" is no Bool, so the default of true stays. A lenient conversion would
        // show up as false.
        QTest::newRow("banners as text")
            << Store([](UserDefaults& d) { d.set(u"InAppBanners"_s, u"false"_s); }) << u"inAppBanners"_s
            << QVariant(true);
        // Likewise 0 must not be taken for false; expecting true is what tells the two readings
        // apart.
        QTest::newRow("kick-off as number")
            << Store([](UserDefaults& d) { d.set(u"NotifyMatchStart"_s, qint64(0)); })
            << u"notifyMatchStart"_s << QVariant(true);
    }

    void readsStoredSettingsByTheirRules()
    {
        QFETCH(Store, store);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);

        ModelFixture fixture;
        store(*fixture.defaults);
        // Taken after the store and before the model exists, so the final comparison catches a
        // constructor that writes anything, such as a corrected value. That there is a version at
        // all shows that set() reached the disk without a separate save step.
        const auto before = ModelFixture::fileVersion(fixture.settingsFile);
        QVERIFY(before.has_value());

        const auto model = fixture.makeModel();
        QCOMPARE(model->property(property.toLatin1().constData()), expected);
        QCOMPARE(ModelFixture::fileVersion(fixture.settingsFile), before);
    }

    void readsFavouritesAndPin()
    {
        ModelFixture fixture;
        // The repeated "4" collapses because the model keeps favourites as a set.
        fixture.defaults->set(u"FavoriteTeamIDs"_s, QStringList {u"4"_s, u"12"_s, u"4"_s});
        fixture.defaults->set(u"PinnedLiveMatchID"_s, u"7"_s);
        fixture.defaults->set(u"GlassTintHue"_s, 0.25);
        fixture.defaults->set(u"GlassTint"_s, 0.5);
        const auto model = fixture.makeModel();
        QCOMPARE(model->favoriteTeamIDs(), QSet<QString>({u"4"_s, u"12"_s}));
        QCOMPARE(model->pinnedLiveMatchID(), std::optional(u"7"_s));
        // The palette follows the stored tint before any view exists.
        QVERIFY(qAbs(accentHue() - 0.25) < 0.01);
        // A strength of 0.10 gives a saturation near 0.115, so a value above 0.5 shows that the
        // stored strength was applied along with the hue.
        QVERIFY(InkTheme::primary().hsvSaturationF() > 0.5);

        // A second fixture with its own file: a single text where a list belongs, and a number
        // where a text belongs. Neither is converted, so both settings stay empty.
        ModelFixture wrongTypes;
        wrongTypes.defaults->set(u"FavoriteTeamIDs"_s, u"4"_s);
        wrongTypes.defaults->set(u"PinnedLiveMatchID"_s, qint64(7));
        const auto other = wrongTypes.makeModel();
        QCOMPARE(other->favoriteTeamIDs(), QSet<QString>());
        QCOMPARE(other->pinnedLiveMatchID(), std::nullopt);
    }

    // These rows bypass UserDefaults::set() and feed raw JSON, covering forms that a user may type
    // but the program might not write itself.
    void readsAHandWrittenFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QSet<QString>>("favorites");
        QTest::addColumn<Interval>("interval");
        QTest::addColumn<double>("blur");
        QTest::addColumn<bool>("notifyGoals");

        QTest::newRow("the obvious file") << R"({"RefreshIntervalSeconds": 15, "FavoriteTeamIDs": ["1"]})"_ba
                                          << QSet<QString> {u"1"_s} << Interval::fifteen << 0.78 << true;
        QTest::newRow("whole numbers anywhere")
            << R"({"RefreshIntervalSeconds": 300.0, "GlassBlur": 1, "NotifyGoals": false})"_ba
            << QSet<QString>() << Interval::fiveMinutes << 1.0 << false;
        // The list ["1", 2] is dropped as a whole because of its one number, leaving no favourites
        // instead of just "1". The valid blur of 0.5 beside it still counts.
        QTest::newRow("one wrong type spoils only its key")
            << R"({"RefreshIntervalSeconds": "60", "FavoriteTeamIDs": ["1", 2], "GlassBlur": 0.5,
                   "NotifyGoals": "false"})"_ba
            << QSet<QString>() << Interval::thirty << 0.5 << true;
        // The root must be an object; an array, even one holding a valid object, is treated as if
        // nothing were stored.
        QTest::newRow("not an object") << R"([{"RefreshIntervalSeconds": 15}])"_ba << QSet<QString>()
                                       << Interval::thirty << 0.78 << true;
    }

    void readsAHandWrittenFile()
    {
        QFETCH(QByteArray, content);

        ModelFixture fixture;
        // QFile::open() does not create missing folders, so the path is made first.
        QDir().mkpath(QFileInfo(fixture.settingsFile).path());
        QFile file(fixture.settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // A new UserDefaults is opened once the file is complete, so the result does not depend on
        // when the fixture's first instance read the disk. It has to be in place before
        // makeModel().
        fixture.defaults = std::make_unique<UserDefaults>(fixture.settingsFile);

        const auto model = fixture.makeModel();
        QTEST(model->favoriteTeamIDs(), "favorites");
        QTEST(model->refreshInterval(), "interval");
        QTEST(model->glassBlur(), "blur");
        QTEST(model->notifyGoals(), "notifyGoals");
        // No row stores these two keys, so bad neighbours must not disturb their defaults.
        QCOMPARE(model->trayDisplayMode(), Mode::automatic);
        QCOMPARE(model->glassTint(), 0.10);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte: spacing, unusable values and a wrong root all survive being
        // read.
        QCOMPARE(file.readAll(), content);
    }

    void glassObserversSaveCallAndRetint_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("callbacks");

        QTest::newRow("blur") << u"glassBlur"_s << u"GlassBlur"_s << 0.4 << 1;
        QTest::newRow("tint hue") << u"glassTintHue"_s << u"GlassTintHue"_s << 0.9 << 1;
        QTest::newRow("tint") << u"glassTint"_s << u"GlassTint"_s << 0.6 << 1;
        QTest::newRow("grain") << u"glassGrain"_s << u"GlassGrain"_s << 0.1 << 1;
        // Opacity is saved and announced like the others but does not run the glass callback,
        // hence 0.
        QTest::newRow("surface opacity: no callback")
            << u"surfaceOpacity"_s << u"SurfaceOpacity"_s << 0.3 << 0;
        // 0.78 is already the current blur. The row keeps a setter from returning early on an
        // equal value, since the save, the signal and the callback are all still expected.
        QTest::newRow("equal value still saved") << u"glassBlur"_s << u"GlassBlur"_s << 0.78 << 1;
    }

    void glassObserversSaveCallAndRetint()
    {
        QFETCH(QString, property);
        QFETCH(QString, key);
        QFETCH(double, value);

        ModelFixture fixture;
        const auto model = fixture.makeModel();
        int callbacks = 0;
        model->setOnGlassChange([&callbacks] { ++callbacks; });
        const QByteArray name = property.toLatin1();
        // The notify signal is looked up from the property name, so one test body serves every
        // row. The spy must exist before the assignment or it would miss the signal.
        QSignalSpy changed(model.get(),
            model->metaObject()->property(model->metaObject()->indexOfProperty(name)).notifySignal());

        // setProperty() returns false for a name that is not a declared property, so a misspelt
        // row fails here instead of quietly creating a dynamic property.
        QVERIFY(model->setProperty(name.constData(), value));
        QCOMPARE(changed.count(), 1);
        QTEST(callbacks, "callbacks");
        // A separate UserDefaults reads the file anew, which shows that the value is on disk and
        // not just in the model's own instance.
        QCOMPARE(UserDefaults(fixture.settingsFile).real(key), std::optional(value));
    }

    // Hue and strength are set one at a time, and each setter must apply its new value together
    // with the other one as it stands.
    void tintChangesRetintThePalette()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        model->setGlassTintHue(0.9);
        QVERIFY(qAbs(accentHue() - 0.9) < 0.01);
        QVERIFY(InkTheme::primary().hsvSaturationF() < 0.2); // still the stored strength of 0.10
        model->setGlassTint(1.0);
        // Full strength does not mean full saturation: 1.0 ends near 0.72.
        QVERIFY(qAbs(InkTheme::primary().hsvSaturationF() - 0.72) < 0.01);
        model->setGlassTint(0.04);
        // At 0.04 the result is not a faint tint but exactly the neutral palette, so plain
        // equality is used and no tolerance.
        QCOMPARE(InkTheme::primary(), InkPalette::neutral().primary);
    }

    void floatingCardsSaveAndCall()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        int callbacks = 0;
        model->setOnGlassChange([&callbacks] { ++callbacks; });
        model->setFloatingCards(true);
        // The same value again must still run the callback, which makes the count 2.
        model->setFloatingCards(true);
        QCOMPARE(callbacks, 2);
        // The setter does save the key, although a newly built model ignores it.
        QCOMPARE(UserDefaults(fixture.settingsFile).boolean(u"FloatingCards"_s), std::optional(true));
    }

    // The model starts at the defaults with no file, so the five keys can only appear if the reset
    // writes them without first comparing old and new values.
    void resetRewritesEveryGlassKey()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        int callbacks = 0;
        model->setOnGlassChange([&callbacks] { ++callbacks; });
        QSignalSpy hueChanged(model.get(), &AppModel::glassTintHueChanged);
        QSignalSpy opacityChanged(model.get(), &AppModel::surfaceOpacityChanged);
        // Changes the palette behind the model's back. Without this it would already hold the
        // default tint from construction, and the hue check at the end would pass even if the
        // reset applied nothing.
        InkTheme::apply(0.1, 0.9);

        model->resetGlassDefaults();

        // Blur, hue, tint and grain call back once each; opacity does not, so five assignments
        // give 4.
        QCOMPARE(callbacks, 4);
        QCOMPARE(hueChanged.count(), 1);
        QCOMPARE(opacityChanged.count(), 1);
        const UserDefaults stored(fixture.settingsFile);
        QCOMPARE(stored.real(u"GlassBlur"_s), std::optional(0.78));
        QCOMPARE(stored.real(u"GlassTintHue"_s), std::optional(0.58));
        QCOMPARE(stored.real(u"GlassTint"_s), std::optional(0.10));
        QCOMPARE(stored.real(u"GlassGrain"_s), std::optional(0.22));
        QCOMPARE(stored.real(u"SurfaceOpacity"_s), std::optional(0.62));
        QVERIFY(qAbs(accentHue() - 0.58) < 0.01);
        QVERIFY(qAbs(InkTheme::primary().hsvSaturationF() - 0.115) < 0.01);
    }

    void announcesEveryAssignment_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("section") << u"section"_s << QVariant::fromValue(AppModel::Section::fixtures);
        QTest::newRow("selected date") << u"selectedDate"_s << QVariant(u"2026-06-11"_s);
        QTest::newRow("selected group") << u"selectedGroup"_s << QVariant(u"A"_s);
        QTest::newRow("search text") << u"teamSearchText"_s << QVariant(QString());
        // QVariant has no constructor for std::optional, so the empty filter is wrapped through
        // fromValue().
        QTest::newRow("team filter") << u"selectedTeamFilterID"_s
                                     << QVariant::fromValue(std::optional<QString>());
        QTest::newRow("notifications") << u"notificationsEnabled"_s << QVariant(false);
        QTest::newRow("kick-off") << u"notifyMatchStart"_s << QVariant(true);
        QTest::newRow("goals") << u"notifyGoals"_s << QVariant(true);
        QTest::newRow("full time") << u"notifyFullTime"_s << QVariant(true);
        QTest::newRow("banners") << u"inAppBanners"_s << QVariant(true);
    }

    // Writes the same value twice and expects two signals. The second write changes nothing, so
    // adding the usual "return if equal" guard to one of these setters would fail here with a
    // count of 1.
    void announcesEveryAssignment()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);

        ModelFixture fixture;
        const auto model = fixture.makeModel();
        const QMetaProperty meta = model->metaObject()->property(
            model->metaObject()->indexOfProperty(property.toLatin1().constData()));
        QSignalSpy changed(model.get(), meta.notifySignal());
        QVERIFY(meta.write(model.get(), value));
        QVERIFY(meta.write(model.get(), value));
        QCOMPARE(changed.count(), 2);
        // The switches are saved by the settings page, not by the model.
        QVERIFY(!QFile::exists(fixture.settingsFile));
    }

    void enumerationsMatchTheirValuesExactly()
    {
        QCOMPARE(AppModel::sectionFromText(u"favorites"_s), std::optional(AppModel::Section::favorites));
        QCOMPARE(AppModel::sectionFromText(u"Favorites"_s), std::nullopt);
        // The stored text of this mode is "auto", which differs from the name of its enumerator;
        // the next line makes sure the enumerator's name is not accepted too.
        QCOMPARE(AppModel::trayDisplayModeFromText(u"auto"_s), std::optional(Mode::automatic));
        QCOMPARE(AppModel::trayDisplayModeFromText(u"automatic"_s), std::nullopt);
        QCOMPARE(AppModel::refreshIntervalFromSeconds(60), std::optional(Interval::sixty));
        QCOMPARE(AppModel::refreshIntervalFromSeconds(61), std::nullopt);
        QStringList texts;
        for (const AppModel::Section section : AppModel::allSections())
            texts.append(AppModel::text(section));
        // Compared as lists, so the order of the sections is fixed as well as their texts. The
        // intervals below are held to ascending order in the same way.
        QCOMPARE(
            texts, QStringList({u"fixtures"_s, u"standings"_s, u"teams"_s, u"stadiums"_s, u"favorites"_s}));
        QList<qint64> seconds;
        for (const Interval interval : AppModel::allRefreshIntervals())
            seconds.append(AppModel::seconds(interval));
        QCOMPARE(seconds, QList<qint64>({15, 30, 60, 300}));
    }

    // An empty entry means that no autostart file exists, not that the file is empty.
    void showsTheLoginItemState_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("executableExists");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<std::optional<QString>>("message");

        const QByteArray entry = "[Desktop Entry]\nType=Application\nName=Brantolle\nExec=brantolle\n";
        QTest::newRow("not registered") << QByteArray() << true << false << std::optional<QString>();
        QTest::newRow("enabled") << entry << true << true << std::optional<QString>();
        // Hidden=true in a desktop entry tells the desktop to ignore it. The model still reports
        // the item as enabled, because it is registered, and adds a message that sends the user to
        // the desktop's settings.
        QTest::newRow("hidden by the desktop")
            << entry + "Hidden=true\n"
            << true << true << std::optional(u"Enable Brantolle in your desktop's autostart settings."_s);
        QTest::newRow("no executable") << QByteArray() << false << false
                                       << std::optional(u"Start at Login is unavailable for this build."_s);
    }

    void showsTheLoginItemState()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, executableExists);

        ModelFixture fixture;
        if (!entry.isEmpty()) {
            QDir().mkpath(QFileInfo(fixture.autostartFile).path());
            QFile file(fixture.autostartFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The QFile is destroyed at the end of this block, which flushes and closes it before
            // the model reads the entry.
            file.write(entry);
        }
        // The replacement must be in place before makeModel(), as the state is checked straight
        // after construction without any update call.
        if (!executableExists)
            fixture.loginItem
                = std::make_unique<LoginItem>(fixture.autostartFile, fixture.executable + u".absent"_s);
        const auto model = fixture.makeModel();
        QTEST(model->startAtLoginEnabled(), "enabled");
        QTEST(model->startAtLoginStatusMessage(), "message");
    }

    // Switching on must write the entry file at once and switching off must remove it, with the
    // model's own state following each time.
    void switchesStartAtLogin()
    {
        ModelFixture fixture;
        const auto model = fixture.makeModel();
        model->updateStartAtLogin(true);
        QVERIFY(QFile::exists(fixture.autostartFile));
        QCOMPARE(model->startAtLoginEnabled(), true);
        QCOMPARE(model->startAtLoginStatusMessage(), std::nullopt);
        model->updateStartAtLogin(false);
        QVERIFY(!QFile::exists(fixture.autostartFile));
        QCOMPARE(model->startAtLoginEnabled(), false);
    }

    void failedRegistrationShowsItsDescription()
    {
        ModelFixture fixture;
        // The autostart folder's place is taken by a file, so the entry cannot be written.
        const QString blocked = QFileInfo(fixture.settingsFile).path() + u"/blocked"_s;
        QDir().mkpath(QFileInfo(blocked).path());
        QFile blocker(blocked);
        // Opening for writing is enough to create the empty file that blocks the path.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The entry would have to lie beneath a regular file. That fails for every user, whereas a
        // folder with its write permission removed would not stop root.
        fixture.loginItem
            = std::make_unique<LoginItem>(blocked + u"/brantolle.desktop"_s, fixture.executable);
        const auto model = fixture.makeModel();

        model->updateStartAtLogin(true);
        // After a failure the model shows the real state, off, and not the state that was asked
        // for.
        QCOMPARE(model->startAtLoginEnabled(), false);
        QVERIFY(model->startAtLoginStatusMessage().has_value());
        // The wording may depend on the system, so the test asks only for some text.
        QVERIFY(!model->startAtLoginStatusMessage()->isEmpty());
    }
};

// Starts a QCoreApplication without a GUI, which is enough because QColor is a plain value class.
// The .moc file is included below because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(AppModelSettingsTest)
#include "tst_AppModelSettings.moc"
