/*
 * Checks a typed key-value store kept in one JSON file, mostly by writing through one UserDefaults
 * and reading the same path through a second, which sees just what reached the disk. Data rows
 * carry a Kind, and write() and read() turn it into the matching typed setter or reader, so one
 * test body serves all types. The later tests put damaged, foreign, linked or odd files at m_path,
 * or make saving fail, and compare the bytes left behind. init empties the shared temporary folder
 * before each test and turns unexpected warnings into failures.
 */
#include "Platform/UserDefaults.h"

#include "FullFileSystem.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

// A C string must not quietly choose the Bool overload.
template <typename Store, typename Value>
concept StoresValue = requires(Store& store, Value value)
{
    // Only asks whether the call would compile; nothing is run or stored.
    store.set(QString(), value);
};
// A pointer converts to bool by a built-in conversion, which overload resolution prefers to
// building a QString. Without a deleted or otherwise blocked overload, set(key, "text") would
// store true.
static_assert(!StoresValue<UserDefaults, const char*>);
static_assert(!StoresValue<UserDefaults, const char16_t*>);
// The counter-check: if the concept failed for every type, the two assertions above would hold
// without proving anything.
static_assert(StoresValue<UserDefaults, QString>);

namespace {

// Selects one pair of setter and reader. A new enumerator also needs a case in write() and read()
// and a place in allKinds.
enum class Kind { string, integer, real, boolean, stringList };

// What each reader answers for one stored value; a reader not listed answers nothing.
using Answers = QMap<Kind, QVariant>;

// One reader's answer for one key of a file; an invalid expected value means it answers nothing.
struct Reading {
    QString key;
    Kind kind;
    QVariant expected;
};
using Readings = QList<Reading>;

} // namespace

// The macro has to stand in the global namespace, which is why the unnamed namespace is closed and
// reopened around it. Without it, these types could not be columns of test data.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Answers)
Q_DECLARE_METATYPE(Readings)

namespace {

using Change = std::function<void(UserDefaults&)>;
// What stands at the settings path in place of an ordinary file.
enum class Oddity { fifo, folder, oversized };

} // namespace

// Change is a std::function, so a data row can carry the action itself and the test body can run
// it while the disk is full.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Oddity)

namespace {

// Lets a test ask every reader for a key, including those that must answer nothing.
const QList<Kind> allKinds {Kind::string, Kind::integer, Kind::real, Kind::boolean, Kind::stringList};

// The conversion picks the overload of set() from the static type, so the value has to be
// converted to exactly the type of its kind before the call.
void write(UserDefaults& defaults, const QString& key, Kind kind, const QVariant& value)
{
    switch (kind) {
    case Kind::string:
        defaults.set(key, value.toString());
        break;
    case Kind::integer:
        defaults.set(key, value.toLongLong());
        break;
    case Kind::real:
        defaults.set(key, value.toDouble());
        break;
    case Kind::boolean:
        defaults.set(key, value.toBool());
        break;
    case Kind::stringList:
        defaults.set(key, value.toStringList());
        break;
    }
}

// Keeps "absent" and "empty" apart: a missing value becomes an invalid variant, while a stored
// empty text or list becomes a valid one.
template <typename T> QVariant variant(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The reader of one kind; an invalid variant when it answers nothing.
QVariant read(const UserDefaults& defaults, const QString& key, Kind kind)
{
    switch (kind) {
    case Kind::string:
        return variant(defaults.string(key));
    case Kind::integer:
        return variant(defaults.integer(key));
    case Kind::real:
        return variant(defaults.real(key));
    case Kind::boolean:
        return variant(defaults.boolean(key));
    case Kind::stringList:
        return variant(defaults.stringList(key));
    }
    return {};
}

// Exact comparison (no fuzzy doubles); NaN equals NaN.
bool sameValue(const QVariant& read, Kind kind, const QVariant& expected)
{
    // Reals are compared by value and sign, because == alone treats 0.0 and -0.0 as equal, and it
    // treats NaN as unequal to itself.
    if (kind == Kind::real) {
        const double a = read.toDouble();
        const double b = expected.toDouble();
        return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
    }
    return read == expected;
}

// A file that is missing or unreadable gives the same empty result as an empty one; where that
// matters, a test has to check existence separately.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    // The store's folder does not exist after init, so it is created before the file is opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failure here leaves only this helper. The test is marked as failed, but the calling test
    // function goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class UserDefaultsTest : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run; init empties it rather than making a new one.
    QTemporaryDir m_dir;
    // Set by init to a file in a subfolder that does not exist yet, so a first save also has to
    // create the folder.
    QString m_path;

    QStringList filesInStoreFolder() const
    {
        // Hidden files are listed too, so a temporary file left by a save would be noticed even if
        // its name starts with a dot.
        return QDir(QFileInfo(m_path).absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QStringList damagedCopies() const
    {
        // Matches by name and lists plain files only, so a fifo or folder set aside does not show
        // up here; entriesInStoreFolder() covers those.
        return QDir(QFileInfo(m_path).absolutePath())
            .entryList({u"defaults.json.damaged-*"_s}, QDir::Files, QDir::Name);
    }

    // Everything in the store's folder, files, folders and fifos alike.
    QStringList entriesInStoreFolder() const
    {
        // The System flag is what brings fifos and broken links into the list; without it they
        // would be passed over silently.
        return QDir(QFileInfo(m_path).absolutePath())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void init()
    {
        // Applies to the current test function only, so it is repeated here. A test that expects a
        // warning announces it with ignoreMessage before causing it.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        QVERIFY(m_dir.isValid());
        // This removes the folder itself as well as its content, so it has to be made again below.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        m_path = m_dir.filePath(u"brantolle/defaults.json"_s);
    }

    void valuesKeepTheirType_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Answers>("answers");

        // The answers list the readers that must succeed; the test body takes every other kind as
        // one that must answer nothing.
        const auto row = [](const char* name, Kind kind, const QVariant& value, const Answers& answers) {
            QTest::newRow(name) << kind << value << answers;
        };
        // A whole number is a JSON number, so it reads as a real too.
        const auto integer = [&row](const char* name, qint64 value) {
            // The expected real is the nearest double, not always the same number:
            // 9007199254740993 is expected to read as 9007199254740992.0.
            row(name, Kind::integer, QVariant(value),
                {{Kind::integer, QVariant(value)}, {Kind::real, QVariant(static_cast<double>(value))}});
        };
        // For values the integer reader must refuse, because they have a fraction or lie outside
        // 64 bits.
        const auto real = [&row](const char* name, double value) {
            row(name, Kind::real, QVariant(value), {{Kind::real, QVariant(value)}});
        };
        // JSON does not distinguish 60.0 from 60, so the integer reader answers as well. The cast
        // is defined only within the range of qint64, so larger whole reals go through the helper
        // above.
        const auto wholeReal = [&row](const char* name, double value) {
            row(name, Kind::real, QVariant(value),
                {{Kind::real, QVariant(value)}, {Kind::integer, QVariant(static_cast<qint64>(value))}});
        };
        // For kinds that exactly one reader may answer; nothing is converted between text, Bool,
        // list and number.
        const auto same = [&row](const char* name, Kind kind, const QVariant& value) {
            row(name, kind, value, {{kind, value}});
        };

        same("text", Kind::string, QVariant(u"auto"_s));
        // An empty text is a stored value, so the reader has to answer with it and not report the
        // key as absent.
        same("empty text", Kind::string, QVariant(QString()));
        same("text with en dash and emoji", Kind::string, QVariant(u"2 – 1 · 🇫🇷 \"q\"\n"_s));
        same("text that looks like a number", Kind::string, QVariant(u"60"_s));
        same("text that looks like a Bool", Kind::string, QVariant(u"true"_s));
        integer("integer", 30);
        integer("zero", 0);
        integer("negative integer", -45);
        // 2^53 + 1 is the first positive whole number a double cannot hold. A store that passed
        // integers through a double would give back 9007199254740992.
        integer("integer beyond double precision", (1LL << 53) + 1);
        integer("largest integer", std::numeric_limits<qint64>::max());
        integer("smallest integer", std::numeric_limits<qint64>::min());
        real("real", 0.78);
        // Has no finite decimal form, so the exact comparison passes only if enough digits are
        // written to recover the same double.
        real("real without short decimal form", 1.0 / 3.0);
        wholeReal("whole real", 60.0);
        // Still below the largest qint64, about 9.22e18, so it must read as an integer too.
        wholeReal("large whole real", 1e18);
        // This is 2^63, one more than the largest qint64: whole, but no integer.
        real("whole real beyond 64 bits", 9223372036854775808.0);
        real("negative real", -0.5);
        real("tiny real", 1e-300);
        real("largest real", std::numeric_limits<double>::max());
        same("true", Kind::boolean, QVariant(true));
        same("false", Kind::boolean, QVariant(false));
        same("list of texts", Kind::stringList, QVariant(QStringList {u"12"_s, u"7"_s}));
        same("empty list", Kind::stringList, QVariant(QStringList()));
        // Order, the repeated entry and the empty last text must all survive; the list is not
        // treated as a set.
        same("list with repeats and spaces", Kind::stringList,
            QVariant(QStringList {u"a b"_s, u"a b"_s, u"ü"_s, QString()}));
    }

    void valuesKeepTheirType()
    {
        QFETCH(Kind, kind);
        QFETCH(QVariant, value);
        QFETCH(Answers, answers);

        UserDefaults written(m_path);
        write(written, u"Key"_s, kind, value);
        // Created after the write, so it holds what was parsed from the file and nothing from the
        // memory of the first store.
        const UserDefaults reread(m_path);

        // The store that wrote the value and the one that read the file must give the same
        // answers, so a value does not change its type at the next start.
        for (const UserDefaults* defaults : std::initializer_list<const UserDefaults*> {&written, &reread}) {
            for (Kind reader : allKinds) {
                const QVariant answer = read(*defaults, u"Key"_s, reader);
                if (answers.contains(reader))
                    QVERIFY2(answer.isValid() && sameValue(answer, reader, answers.value(reader)),
                        qPrintable(answer.toString()));
                else
                    QVERIFY2(!answer.isValid(), qPrintable(answer.toString()));
            }
        }
    }

    void laterWriteReplacesValueAndType()
    {
        UserDefaults defaults(m_path);
        defaults.set(u"RefreshIntervalSeconds"_s, u"sixty"_s);
        // The cast picks the integer overload; a plain 60 is an int, which converts equally well
        // to the integer, real and Bool parameters and would be ambiguous.
        defaults.set(u"RefreshIntervalSeconds"_s, qint64(60));

        const UserDefaults reread(m_path);
        QCOMPARE(reread.integer(u"RefreshIntervalSeconds"_s), qint64(60));
        // The old text must be gone altogether, not kept beside the number under the same key.
        QVERIFY(!reread.string(u"RefreshIntervalSeconds"_s));
    }

    void removeForgetsOnlyThatKey()
    {
        UserDefaults defaults(m_path);
        defaults.set(u"PinnedLiveMatchID"_s, u"12"_s);
        defaults.set(u"TrayDisplayMode"_s, u"pinned"_s);
        defaults.remove(u"PinnedLiveMatchID"_s);

        QVERIFY(!defaults.string(u"PinnedLiveMatchID"_s));
        const UserDefaults reread(m_path);
        QVERIFY(!reread.string(u"PinnedLiveMatchID"_s));
        // The neighbouring key is read from the file, so this also shows that removing one key
        // saved the others.
        QCOMPARE(reread.string(u"TrayDisplayMode"_s), u"pinned"_s);
    }

    void readingAndRemovingNothingWritesNothing()
    {
        UserDefaults defaults(m_path);
        for (Kind reader : allKinds)
            QVERIFY(!read(defaults, u"GlassBlur"_s, reader).isValid());
        defaults.remove(u"GlassBlur"_s);
        // Removing an absent key changes nothing, so it must not bring an empty settings file into
        // being.
        QVERIFY(!QFileInfo::exists(m_path));
    }

    void eachChangeReplacesTheFileWhole()
    {
        UserDefaults defaults(m_path);
        defaults.set(u"GlassTint"_s, 0.1);

        // A reader that opened the file before a change still sees the whole earlier file.
        QFile before(m_path);
        // The open handle stays with the file it was opened on. It keeps showing the old content
        // only if a save puts a new file in place; truncating and rewriting would show through it.
        QVERIFY(before.open(QIODevice::ReadOnly));
        defaults.set(u"GlassTint"_s, 0.9);
        defaults.set(u"GlassGrain"_s, 0.22);

        const QJsonObject earlier = QJsonDocument::fromJson(before.readAll()).object();
        // The second key was added after the handle was opened, so its absence here marks the
        // earlier version.
        QCOMPARE(earlier.keys(), QStringList {u"GlassTint"_s});
        const UserDefaults reread(m_path);
        QCOMPARE(reread.real(u"GlassTint"_s), 0.9);
        QCOMPARE(reread.real(u"GlassGrain"_s), 0.22);
        // Two further saves must leave no temporary file beside the store.
        QCOMPARE(filesInStoreFolder(), QStringList {u"defaults.json"_s});
    }

    void fileHoldsPlainValues()
    {
        UserDefaults defaults(m_path);
        defaults.set(u"RefreshIntervalSeconds"_s, qint64(15));
        defaults.set(u"FavoriteTeamIDs"_s, QStringList {u"1"_s, u"12"_s});
        defaults.set(u"PinnedLiveMatchID"_s, u"7"_s);
        defaults.set(u"GlassBlur"_s, 0.5);
        defaults.set(u"NotifyGoals"_s, false);
        defaults.set(u"Largest"_s, std::numeric_limits<qint64>::max());

        const QByteArray content = contentOf(m_path);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(content, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject expected {
            {u"RefreshIntervalSeconds"_s, 15},
            {u"FavoriteTeamIDs"_s, QJsonArray {u"1"_s, u"12"_s}},
            {u"PinnedLiveMatchID"_s, u"7"_s},
            {u"GlassBlur"_s, 0.5},
            {u"NotifyGoals"_s, false},
            {u"Largest"_s, std::numeric_limits<qint64>::max()},
        };
        // Compares parsed values, for which 15 and 15.0 are equal, so the written form needs the
        // text checks below.
        QCOMPARE(document.object(), expected);
        // Whole numbers are written without a fraction, every digit kept.
        const QString text = QString::fromUtf8(content);
        // After the digits only white space, a comma or a closing brace may follow, so "15.0" or
        // "1.5e1" would not match.
        QVERIFY2(text.contains(QRegularExpression(uR"("RefreshIntervalSeconds": 15\s*[,}])"_s)),
            content.constData());
        // A trip through a double would round this number up to 9223372036854775808, which ends in
        // 8 instead of 7.
        QVERIFY2(text.contains(QRegularExpression(uR"("Largest": 9223372036854775807\s*[,}])"_s)),
            content.constData());
    }

    void realsJsonCannotHoldRemoveTheKey_data()
    {
        QTest::addColumn<double>("value");

        // JSON has no notation for these three values.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("negative infinity") << -std::numeric_limits<double>::infinity();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    }

    void realsJsonCannotHoldRemoveTheKey()
    {
        QFETCH(double, value);

        UserDefaults defaults(m_path);
        defaults.set(u"GlassBlur"_s, 0.5);
        defaults.set(u"GlassGrain"_s, 0.25);
        // The key already holds 0.5 at this point. The unstorable value must remove it, since
        // keeping 0.5 would leave a setting the caller had just replaced.
        defaults.set(u"GlassBlur"_s, value);

        const UserDefaults reread(m_path);
        for (const UserDefaults* store : std::initializer_list<const UserDefaults*> {&defaults, &reread}) {
            for (Kind reader : allKinds)
                QVERIFY(!read(*store, u"GlassBlur"_s, reader).isValid());
            QCOMPARE(store->real(u"GlassGrain"_s), 0.25);
        }
        QJsonParseError error;
        const QJsonObject stored = QJsonDocument::fromJson(contentOf(m_path), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // The key itself must be gone; a null in its place would still be listed here.
        QCOMPARE(stored.keys(), QStringList {u"GlassGrain"_s});
    }

    void handWrittenFileIsReadKeyByKey_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Readings>("readings");

        // An invalid variant, which the test body reads as "this reader must answer nothing".
        const QVariant absent;
        // Makes sure that the expected number is held as a 64-bit integer, the type the integer
        // reader returns, and not as an int.
        const auto whole = [](qint64 value) { return QVariant(value); };

        QTest::newRow("the obvious file")
            << R"({"RefreshIntervalSeconds": 15, "FavoriteTeamIDs": ["1"]})"_ba
            << Readings {
                   {u"RefreshIntervalSeconds"_s, Kind::integer, whole(15)},
                   {u"FavoriteTeamIDs"_s, Kind::stringList, QStringList {u"1"_s}},
                   {u"RefreshIntervalSeconds"_s, Kind::string, absent},
                   {u"FavoriteTeamIDs"_s, Kind::string, absent},
                   {u"GlassBlur"_s, Kind::real, absent},
               };
        QTest::newRow("every type") << R"({
                "PinnedLiveMatchID": "12", "TrayDisplayMode": "rotate", "RefreshIntervalSeconds": 300,
                "GlassBlur": 0.4, "GlassTintHue": 1, "NotificationsEnabled": true, "NotifyGoals": false,
                "FavoriteTeamIDs": []
            })"_ba
                                    << Readings {
                                           {u"PinnedLiveMatchID"_s, Kind::string, u"12"_s},
                                           {u"TrayDisplayMode"_s, Kind::string, u"rotate"_s},
                                           {u"RefreshIntervalSeconds"_s, Kind::integer, whole(300)},
                                           {u"GlassBlur"_s, Kind::real, 0.4},
                                           {u"GlassTintHue"_s, Kind::real, 1.0},
                                           {u"NotificationsEnabled"_s, Kind::boolean, true},
                                           {u"NotifyGoals"_s, Kind::boolean, false},
                                           {u"FavoriteTeamIDs"_s, Kind::stringList, QStringList()},
                                       };
        // What counts is the value and not the spelling: 60.0, 1e3 and -0.0 read as 60, 1000 and
        // 0. 60.5 has a fraction, so it answers as a real but is neither rounded nor cut to an
        // integer.
        QTest::newRow("whole numbers written as reals")
            << R"({"RefreshIntervalSeconds": 60.0, "Thousand": 1e3, "NegativeZero": -0.0, "Half": 60.5})"_ba
            << Readings {
                   {u"RefreshIntervalSeconds"_s, Kind::integer, whole(60)},
                   {u"Thousand"_s, Kind::integer, whole(1000)},
                   {u"NegativeZero"_s, Kind::integer, whole(0)},
                   {u"Half"_s, Kind::integer, absent},
                   {u"Half"_s, Kind::real, 60.5},
               };
        // TooLarge is the largest qint64 plus one: the integer reader must refuse it rather than
        // clamp or wrap, while the real reader gives 2^63 exactly.
        QTest::newRow("numbers at the edges of 64 bits")
            << R"({"Largest": 9223372036854775807, "Smallest": -9223372036854775808,
                   "TooLarge": 9223372036854775808, "Huge": 1e300, "BeyondDouble": 9007199254740993})"_ba
            << Readings {
                   {u"Largest"_s, Kind::integer, whole(std::numeric_limits<qint64>::max())},
                   {u"Smallest"_s, Kind::integer, whole(std::numeric_limits<qint64>::min())},
                   {u"TooLarge"_s, Kind::integer, absent},
                   {u"TooLarge"_s, Kind::real, 9223372036854775808.0},
                   {u"Huge"_s, Kind::integer, absent},
                   {u"BeyondDouble"_s, Kind::integer, whole(9007199254740993)},
               };
        // Nothing is coerced: "60" is no integer, 0 is no Bool, and one number among the texts
        // makes the whole list unreadable. GlassTint in the same file still reads as 0.1, so a
        // wrong entry does not affect its neighbours.
        QTest::newRow("wrong types read as missing for their key only")
            << R"({"RefreshIntervalSeconds": "60", "FavoriteTeamIDs": ["1", 2], "NotifyGoals": "false",
                   "InAppBanners": 0, "TrayDisplayMode": ["auto"], "PinnedLiveMatchID": 12,
                   "GlassBlur": "0.3", "GlassGrain": null, "SurfaceOpacity": {"real": 0.5},
                   "GlassTint": 0.1})"_ba
            << Readings {
                   {u"RefreshIntervalSeconds"_s, Kind::integer, absent},
                   {u"FavoriteTeamIDs"_s, Kind::stringList, absent},
                   {u"NotifyGoals"_s, Kind::boolean, absent},
                   {u"InAppBanners"_s, Kind::boolean, absent},
                   {u"TrayDisplayMode"_s, Kind::string, absent},
                   {u"PinnedLiveMatchID"_s, Kind::string, absent},
                   {u"GlassBlur"_s, Kind::real, absent},
                   {u"GlassGrain"_s, Kind::real, absent},
                   {u"SurfaceOpacity"_s, Kind::real, absent},
                   {u"GlassTint"_s, Kind::real, 0.1},
               };
        QTest::newRow("escapes and free layout")
            << "\n\t{ \"PinnedLiveMatchID\" :\"\\u00fc\\n\",\r\n\"TrayDisplayMode\":\"pinned\"}\n"_ba
            << Readings {
                   {u"PinnedLiveMatchID"_s, Kind::string, u"ü\n"_s},
                   {u"TrayDisplayMode"_s, Kind::string, u"pinned"_s},
               };
        QTest::newRow("keys are case-sensitive")
            << R"({"refreshIntervalSeconds": 15})"_ba
            << Readings {{u"RefreshIntervalSeconds"_s, Kind::integer, absent}};
    }

    void handWrittenFileIsReadKeyByKey()
    {
        QFETCH(QByteArray, content);
        QFETCH(Readings, readings);
        writeFile(m_path, content);

        const UserDefaults defaults(m_path);
        for (const Reading& reading : readings) {
            const QVariant answer = read(defaults, reading.key, reading.kind);
            // Shown when a check fails, since one row tests several keys and the line number alone
            // would not tell which.
            const QByteArray what = reading.key.toUtf8() + ": " + answer.toString().toUtf8();
            if (reading.expected.isValid())
                QVERIFY2(
                    answer.isValid() && sameValue(answer, reading.kind, reading.expected), what.constData());
            else
                QVERIFY2(!answer.isValid(), what.constData());
        }
        // Reading must leave the bytes alone, down to the layout, even when some entries have an
        // unexpected type.
        QCOMPARE(contentOf(m_path), content);
        QVERIFY(damagedCopies().isEmpty());
    }

    void damagedFileIsSetAsideBeforeTheFirstWrite_data()
    {
        QTest::addColumn<QByteArray>("content");

        QTest::newRow("garbage") << "not json at all"_ba;
        // The length is given because the data starts with a NUL, where a plain C string would
        // end.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4);
        // Complete pairs before the break are not salvaged: GlassBlur is present in the text, yet
        // must read as absent.
        QTest::newRow("cut short") << R"({"RefreshIntervalSeconds": 15, "GlassBlur": 0.5)"_ba;
        // This row and the next three are well-formed JSON values, but settings have to be an
        // object at the top level.
        QTest::newRow("array") << R"([{"GlassBlur": 0.5}])"_ba;
        QTest::newRow("text") << R"("GlassBlur")"_ba;
        QTest::newRow("number") << "0.5"_ba;
        QTest::newRow("null") << "null"_ba;
        // The first object is complete by itself; the text after it makes the whole file damaged.
        QTest::newRow("object followed by more") << R"({"GlassBlur": 0.5} {"GlassGrain": 0.5})"_ba;
        QTest::newRow("trailing comma") << R"({"GlassBlur": 0.5,})"_ba;
        QTest::newRow("comment") << "// settings\n{\"GlassBlur\": 0.5}"_ba;
    }

    void damagedFileIsSetAsideBeforeTheFirstWrite()
    {
        QFETCH(QByteArray, content);
        writeFile(m_path, content);

        UserDefaults defaults(m_path);
        QVERIFY(!defaults.real(u"GlassBlur"_s));
        // Opening and reading a damaged file must not touch it. The copy is made at the first
        // write, when the content would otherwise be lost.
        QCOMPARE(contentOf(m_path), content);
        QVERIFY(damagedCopies().isEmpty());

        defaults.set(u"GlassBlur"_s, 0.25);
        // A second write follows so that the count below proves that the damage is set aside once
        // and the good new file is not.
        defaults.set(u"GlassGrain"_s, 0.5);

        const QStringList copies = damagedCopies();
        QCOMPARE(copies.size(), 1);
        // The copy has to match byte for byte, so that a user can still repair it by hand.
        QCOMPARE(contentOf(QFileInfo(m_path).dir().filePath(copies.first())), content);
        const UserDefaults reread(m_path);
        QCOMPARE(reread.real(u"GlassBlur"_s), 0.25);
        QCOMPARE(reread.real(u"GlassGrain"_s), 0.5);
    }

    void everyDamagedFileKeepsItsCopy()
    {
        writeFile(m_path, "first damage"_ba);
        // A temporary store is made for each step, because a store that is already loaded would
        // not look at the file damaged since.
        UserDefaults(m_path).set(u"A"_s, true);
        writeFile(m_path, "second damage"_ba);
        UserDefaults(m_path).set(u"B"_s, true);

        QList<QByteArray> kept;
        for (const QString& copy : damagedCopies())
            kept.append(contentOf(QFileInfo(m_path).dir().filePath(copy)));
        // The copies are compared by content, so the test does not depend on how their names sort.
        std::sort(kept.begin(), kept.end());
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE(kept, (QList<QByteArray> {"first damage"_ba, "second damage"_ba}));
        QCOMPARE(UserDefaults(m_path).boolean(u"B"_s), true);
    }

    void damagedFileThatCannotBeMovedIsNotOverwritten()
    {
        // Root can write to the folder whatever its permissions say, so the move would succeed and
        // the case could not be produced.
        if (geteuid() == 0)
            QSKIP("Folder permissions do not stop root");
        writeFile(m_path, "damaged"_ba);
        const QString folder = QFileInfo(m_path).absolutePath();
        // Without write permission on the folder its entries can be neither renamed nor replaced,
        // while the file stays readable.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

        UserDefaults defaults(m_path);
        defaults.set(u"GlassBlur"_s, 0.25);
        // Restored before the checks, since a failed check leaves the function at once and init
        // could then not empty the folder.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(defaults.real(u"GlassBlur"_s), 0.25);
        // When the copy cannot be made the save is given up, because it would destroy the sole
        // copy of the damaged text; the new value then lives in memory, as checked above.
        QCOMPARE(contentOf(m_path), "damaged"_ba);
        QVERIFY(damagedCopies().isEmpty());
    }

    void emptyFileIsSimplyReplaced()
    {
        // A file of zero bytes holds nothing worth keeping, so it is no JSON but does not count as
        // damaged either.
        writeFile(m_path, QByteArray());
        UserDefaults defaults(m_path);
        defaults.set(u"NotifyGoals"_s, false);

        QVERIFY(damagedCopies().isEmpty());
        QCOMPARE(UserDefaults(m_path).boolean(u"NotifyGoals"_s), false);
    }

    void entriesItCannotReadAreAbsentAndKept_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<Kind>("kind");

        QTest::newRow("integer with a fraction") << "30.5"_ba << Kind::integer;
        QTest::newRow("integer as text") << R"("30")"_ba << Kind::integer;
        // Twenty digits, far above the largest qint64 of about 9.22e18; the entry must be refused,
        // not clamped.
        QTest::newRow("integer out of range") << "99999999999999999999"_ba << Kind::integer;
        QTest::newRow("integer as Bool") << "true"_ba << Kind::integer;
        QTest::newRow("real as text") << R"("0.5")"_ba << Kind::real;
        QTest::newRow("real as null") << "null"_ba << Kind::real;
        QTest::newRow("Bool as text") << R"("true")"_ba << Kind::boolean;
        QTest::newRow("Bool as number") << "1"_ba << Kind::boolean;
        QTest::newRow("text as null") << "null"_ba << Kind::string;
        QTest::newRow("text as number") << "12"_ba << Kind::string;
        QTest::newRow("text as list") << R"(["auto"])"_ba << Kind::string;
        QTest::newRow("list with a number") << R"(["a", 1])"_ba << Kind::stringList;
        QTest::newRow("list with null") << R"(["a", null])"_ba << Kind::stringList;
        QTest::newRow("list of lists") << R"([["a"]])"_ba << Kind::stringList;
        QTest::newRow("list as text") << R"("a")"_ba << Kind::stringList;
        // An object is no text, even when it wraps one under a key named after the type.
        QTest::newRow("typed entry") << R"({"string": "a"})"_ba << Kind::string;
        QTest::newRow("nested object") << R"({"colour": {"red": 1, "names": ["x"]}})"_ba << Kind::real;
    }

    void entriesItCannotReadAreAbsentAndKept()
    {
        QFETCH(QByteArray, entry);
        QFETCH(Kind, kind);
        // The entry is pasted into an otherwise good file as raw JSON, so forms the setters would
        // not produce can be tested.
        writeFile(m_path, R"({"Odd": )"_ba + entry + R"(, "GlassBlur": 0.5})"_ba);

        UserDefaults defaults(m_path);
        QVERIFY(!read(defaults, u"Odd"_s, kind).isValid());
        QCOMPARE(defaults.real(u"GlassBlur"_s), 0.5);

        // Changes another key, which makes the store write the whole file again, including the
        // entry it could not read.
        defaults.set(u"GlassBlur"_s, 0.75);
        QVERIFY(damagedCopies().isEmpty());
        const QJsonObject values = QJsonDocument::fromJson(contentOf(m_path)).object();
        // The entry is wrapped in brackets because a JSON document is parsed here from an object
        // or array at the top, and a bare 30.5 or null is neither.
        QCOMPARE(values.value(u"Odd"_s), QJsonDocument::fromJson("[" + entry + "]").array().first());
        QCOMPARE(UserDefaults(m_path).real(u"GlassBlur"_s), 0.75);
    }

    void otherKeysAreKeptOnEveryWrite_data()
    {
        QTest::addColumn<QByteArray>("content");

        QTest::newRow("another program's keys") << R"({"WindowColour": "#fff", "Volume": 3})"_ba;
        QTest::newRow("a key beside ours") << R"({"GlassBlur": 0.5, "values": {}})"_ba;
        // The nested GlassBlur is just content of the unknown key "values" and has to come through
        // a save unchanged.
        QTest::newRow("an earlier layout")
            << R"({"BrantolleDefaults": 1, "values": {"GlassBlur": {"real": 0.5}}})"_ba;
        QTest::newRow("a newer layout") << R"({"BrantolleDefaults": 2, "values": [1]})"_ba;
        QTest::newRow("nested values") << R"({"Deep": {"a": [1, {"b": null}], "c": "ü"}, "Empty": {}})"_ba;
        // An empty object is a valid settings file, unlike the file of zero bytes, and must not be
        // set aside.
        QTest::newRow("empty object") << "{}"_ba;
    }

    void otherKeysAreKeptOnEveryWrite()
    {
        QFETCH(QByteArray, content);
        writeFile(m_path, content);
        const QJsonObject original = QJsonDocument::fromJson(content).object();

        UserDefaults defaults(m_path);
        defaults.set(u"GlassGrain"_s, 0.25);
        defaults.set(u"PinnedLiveMatchID"_s, u"7"_s);
        // A key set and removed again must leave no trace, so the expected object below gains
        // GlassGrain and nothing else.
        defaults.remove(u"PinnedLiveMatchID"_s);

        QVERIFY(damagedCopies().isEmpty());
        QJsonObject expected = original;
        expected.insert(u"GlassGrain"_s, 0.25);
        QCOMPARE(QJsonDocument::fromJson(contentOf(m_path)).object(), expected);
        QCOMPARE(UserDefaults(m_path).real(u"GlassGrain"_s), 0.25);
    }

    // Whatever step of a save fails, the file keeps its bytes, no new file is left behind, the value
    // lives on for this run and the next change saves it.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("key");

        QTest::newRow("a small value")
            << Change([](UserDefaults& d) { d.set(u"GlassBlur"_s, 0.25); }) << u"GlassBlur"_s;
        // The 5000 numbers with their quotes and commas come to roughly 34 kilobytes, so the
        // failure is tried with a large write as well as with a small one.
        QTest::newRow("a long list") << Change([](UserDefaults& d) {
            QStringList teams;
            for (int team = 0; team < 5000; ++team)
                teams.append(QString::number(team));
            d.set(u"FavoriteTeamIDs"_s, teams);
        }) << u"FavoriteTeamIDs"_s;
        // A removal makes the content shorter, yet it still has to write a new file and so can
        // fail on a full disk too.
        QTest::newRow("a removal") << Change([](UserDefaults& d) { d.remove(u"NotifyGoals"_s); })
                                   << u"NotifyGoals"_s;
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(Change, change);
        QFETCH(QString, key);
        // Set up before the first save, so that the old file is already in place there when the
        // space runs out.
        FullFileSystem disk(m_dir.path());
        // Where such a file system cannot be set up, the test is skipped with the reason instead
        // of failing.
        if (!disk.isReady())
            QSKIP(qPrintable(disk.problem()));
        UserDefaults defaults(m_path);
        defaults.set(u"NotifyGoals"_s, false);
        defaults.set(u"GlassTint"_s, 0.4);
        // Taken after two good saves; these are the bytes the failed save must leave in place.
        const QByteArray stored = contentOf(m_path);
        QVERIFY(!stored.isEmpty());

        QVERIFY(disk.fill());
        // Has to come before the change. It lets this one warning past the rule set in init, and
        // the test also fails if the warning does not come.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(u"^Could not save .*defaults\\.json: writing failed: "_s));
        change(defaults);
        disk.release();

        QCOMPARE(contentOf(m_path), stored);
        // Covers hidden and special entries too, so a half-written replacement file cannot go
        // unnoticed.
        QCOMPARE(entriesInStoreFolder(), QStringList {u"defaults.json"_s});
        // A new start after the failed save sees the old state: in the removal row NotifyGoals is
        // still false on disk.
        const UserDefaults before(m_path);
        QCOMPARE(before.real(u"GlassTint"_s), 0.4);
        QCOMPARE(before.boolean(u"NotifyGoals"_s), false);

        // Changes an unrelated key. The save writes everything the store holds in memory, so the
        // change that failed earlier reaches the disk along with it.
        defaults.set(u"GlassGrain"_s, 0.5);
        const UserDefaults after(m_path);
        QCOMPARE(after.real(u"GlassGrain"_s), 0.5);
        for (const UserDefaults* store : std::initializer_list<const UserDefaults*> {&defaults, &after}) {
            // Only the row's own key differs from the start. In the removal row, for example,
            // GlassBlur is absent, the team list has size 0 and NotifyGoals is gone.
            QCOMPARE(store->real(u"GlassBlur"_s), key == u"GlassBlur" ? std::optional(0.25) : std::nullopt);
            QCOMPARE(store->stringList(u"FavoriteTeamIDs"_s).value_or(QStringList()).size(),
                key == u"FavoriteTeamIDs" ? 5000 : 0);
            QCOMPARE(store->boolean(u"NotifyGoals"_s),
                key == u"NotifyGoals" ? std::nullopt : std::optional(false));
        }
    }

    // A change replaces a link in the store's folder; whatever the link names keeps its bytes.
    void linkIsReplacedNotWrittenThrough_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a settings file elsewhere") << false;
        QTest::newRow("link to nothing") << true;
    }

    void linkIsReplacedNotWrittenThrough()
    {
        QFETCH(bool, dangling);
        const QString elsewhere = m_dir.filePath(u"elsewhere/defaults.json"_s);
        // This save also creates the other folder and its file; in the dangling case neither
        // exists.
        if (!dangling)
            UserDefaults(elsewhere).set(u"GlassTint"_s, 0.3);
        const QByteArray other = contentOf(elsewhere);
        QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
        // The folder is made first, because creating a link does not create its parent. The link
        // has to be in place before the store is constructed.
        QVERIFY(QFile::link(elsewhere, m_path));

        UserDefaults defaults(m_path);
        // Reading does follow the link, so settings kept elsewhere still take effect.
        QCOMPARE(defaults.real(u"GlassTint"_s), dangling ? std::nullopt : std::optional(0.3));
        defaults.set(u"GlassBlur"_s, 0.25);

        QCOMPARE(contentOf(elsewhere), other);
        // Needed beside the comparison of bytes, because a missing file and an empty one both read
        // as empty: a save through the dangling link must not create its target.
        QCOMPARE(QFileInfo::exists(elsewhere), !dangling);
        // Checked on its own, since isFile() follows links and would also be true for a link to a
        // file.
        QVERIFY(!QFileInfo(m_path).isSymLink());
        QVERIFY(QFileInfo(m_path).isFile());
        const UserDefaults reread(m_path);
        QCOMPARE(reread.real(u"GlassBlur"_s), 0.25);
        // Values that were read through the link are carried into the new file, so replacing the
        // link loses no setting.
        QCOMPARE(reread.real(u"GlassTint"_s), dangling ? std::nullopt : std::optional(0.3));
        QVERIFY(damagedCopies().isEmpty());
    }

    // What is not a settings file of a sane size reads as empty, at once, and is kept aside whole.
    void oddFileIsReadAsDamagedAndKeptAside_data()
    {
        QTest::addColumn<Oddity>("oddity");
        QTest::newRow("a fifo") << Oddity::fifo;
        QTest::newRow("a folder") << Oddity::folder;
        QTest::newRow("a file larger than a mebibyte") << Oddity::oversized;
    }

    void oddFileIsReadAsDamagedAndKeptAside()
    {
        QFETCH(Oddity, oddity);
        UserDefaults(m_path).set(u"GlassTint"_s, 0.3);
        // A good file, made too large only by white space after its JSON.
        const QByteArray good = contentOf(m_path);
        // Pads the file to 1048577 bytes, one more than a mebibyte. The JSON stays valid, so size
        // is the sole reason for refusing it.
        const QByteArray oversized = good + QByteArray(1024 * 1024 + 1 - good.size(), ' ');
        // The good file has to make way, since neither mkfifo nor mkpath can create an entry under
        // a name in use.
        QVERIFY(QFile::remove(m_path));
        switch (oddity) {
        case Oddity::fifo:
            // No process writes to this fifo, so a store that simply opened it for reading would
            // block here for good.
            QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
            break;
        case Oddity::folder:
            QVERIFY(QDir().mkpath(m_path));
            break;
        case Oddity::oversized:
            writeFile(m_path, oversized);
            break;
        }

        UserDefaults defaults(m_path);
        // The oversized file does hold GlassTint as 0.3, so an answer here would mean that the
        // limit was not applied.
        QVERIFY(!defaults.real(u"GlassTint"_s));
        defaults.set(u"GlassBlur"_s, 0.25);

        const QStringList entries = entriesInStoreFolder();
        QCOMPARE(entries.size(), 2);
        // The list is sorted by name, and the plain name is a prefix of the other, so it comes
        // first.
        QCOMPARE(entries.first(), u"defaults.json"_s);
        QVERIFY(entries.last().startsWith(u"defaults.json.damaged-"_s));
        const QString aside = QFileInfo(m_path).dir().filePath(entries.last());
        struct stat kept { };
        // lstat looks at the entry without opening it, which would block on a fifo, and without
        // following a link.
        QCOMPARE(::lstat(QFile::encodeName(aside).constData(), &kept), 0);
        if (oddity == Oddity::fifo)
            QVERIFY(S_ISFIFO(kept.st_mode));
        else if (oddity == Oddity::folder)
            QVERIFY(S_ISDIR(kept.st_mode));
        else
            QCOMPARE(contentOf(aside), oversized);
        const UserDefaults reread(m_path);
        QCOMPARE(reread.real(u"GlassBlur"_s), 0.25);
        // The new file starts from nothing; no value of the entry set aside is carried over.
        QVERIFY(!reread.real(u"GlassTint"_s));
    }

    void unwritableLocationKeepsValuesForThisRun()
    {
        // A plain file takes the place of the parent folder, so creating the settings file fails
        // for root too, which a permission test cannot achieve.
        writeFile(m_dir.filePath(u"blocker"_s), "a file where the folder should be"_ba);
        const QString path = m_dir.filePath(u"blocker/defaults.json"_s);

        UserDefaults defaults(path);
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(
                u"^Could not save .*blocker/defaults\\.json: creating the new file failed: "_s));
        defaults.set(u"InAppBanners"_s, false);
        QCOMPARE(defaults.boolean(u"InAppBanners"_s), false);
        // A second store on the same path finds nothing, which shows that the value above came
        // from memory and not from a file.
        QVERIFY(!UserDefaults(path).boolean(u"InAppBanners"_s));
        // The failed save must not remove or replace the file that is in its way.
        QCOMPARE(contentOf(m_dir.filePath(u"blocker"_s)), "a file where the folder should be"_ba);
    }

    void standardStoreLivesInTheConfigFolder()
    {
        UserDefaults::standard().set(u"NotificationsEnabled"_s, true);
        // The expected path is put together here from the generic config folder, so the check does
        // not rely on the store's own idea of where it lives.
        const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + u"/brantolle/defaults.json"_s;
        // Read through a separate store on that path, so the value must really have been saved
        // there.
        QCOMPARE(UserDefaults(path).boolean(u"NotificationsEnabled"_s), true);
    }
};

// The store needs no window system, so the tests run with a QCoreApplication and without a
// display.
QTEST_GUILESS_MAIN(UserDefaultsTest)
#include "tst_UserDefaults.moc"
