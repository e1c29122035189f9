#include "Platform/UserDefaults.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

// A C string must not quietly choose the Bool overload.
template <typename Store, typename Value>
concept StoresValue = requires(Store& store, Value value)
{
    store.set(QString(), value);
};
static_assert(!StoresValue<UserDefaults, const char*>);
static_assert(!StoresValue<UserDefaults, const char16_t*>);
static_assert(StoresValue<UserDefaults, QString>);

namespace {

enum class Kind { string, integer, real, boolean, stringList };
} // namespace

Q_DECLARE_METATYPE(Kind)

namespace {

const QList<Kind> allKinds {Kind::string, Kind::integer, Kind::real, Kind::boolean, Kind::stringList};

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
    if (kind == Kind::real) {
        const double a = read.toDouble();
        const double b = expected.toDouble();
        return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
    }
    return read == expected;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class UserDefaultsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

    QStringList filesInStoreFolder() const
    {
        return QDir(QFileInfo(m_path).absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QStringList damagedCopies() const
    {
        return QDir(QFileInfo(m_path).absolutePath())
            .entryList({u"defaults.json.damaged-*"_s}, QDir::Files, QDir::Name);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        m_path = m_dir.filePath(u"brantolle/defaults.json"_s);
    }

    void valuesKeepTheirType_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("text") << Kind::string << QVariant(u"auto"_s);
        QTest::newRow("empty text") << Kind::string << QVariant(QString());
        QTest::newRow("text with en dash and emoji") << Kind::string << QVariant(u"2 – 1 · 🇫🇷 \"q\"\n"_s);
        QTest::newRow("text that looks like a number") << Kind::string << QVariant(u"60"_s);
        QTest::newRow("text that looks like a Bool") << Kind::string << QVariant(u"true"_s);
        QTest::newRow("integer") << Kind::integer << QVariant(qint64(30));
        QTest::newRow("zero") << Kind::integer << QVariant(qint64(0));
        QTest::newRow("negative integer") << Kind::integer << QVariant(qint64(-45));
        QTest::newRow("integer beyond double precision")
            << Kind::integer << QVariant(qint64((1LL << 53) + 1));
        QTest::newRow("largest integer") << Kind::integer << QVariant(std::numeric_limits<qint64>::max());
        QTest::newRow("smallest integer") << Kind::integer << QVariant(std::numeric_limits<qint64>::min());
        QTest::newRow("real") << Kind::real << QVariant(0.78);
        QTest::newRow("real without short decimal form") << Kind::real << QVariant(1.0 / 3.0);
        QTest::newRow("whole real") << Kind::real << QVariant(60.0);
        QTest::newRow("negative real") << Kind::real << QVariant(-0.5);
        QTest::newRow("tiny real") << Kind::real << QVariant(1e-300);
        QTest::newRow("largest real") << Kind::real << QVariant(std::numeric_limits<double>::max());
        QTest::newRow("infinity") << Kind::real << QVariant(std::numeric_limits<double>::infinity());
        QTest::newRow("negative infinity")
            << Kind::real << QVariant(-std::numeric_limits<double>::infinity());
        QTest::newRow("not a number") << Kind::real << QVariant(std::numeric_limits<double>::quiet_NaN());
        QTest::newRow("true") << Kind::boolean << QVariant(true);
        QTest::newRow("false") << Kind::boolean << QVariant(false);
        QTest::newRow("list of texts") << Kind::stringList << QVariant(QStringList {u"12"_s, u"7"_s});
        QTest::newRow("empty list") << Kind::stringList << QVariant(QStringList());
        QTest::newRow("list with repeats and spaces")
            << Kind::stringList << QVariant(QStringList {u"a b"_s, u"a b"_s, u"ü"_s, QString()});
    }

    void valuesKeepTheirType()
    {
        QFETCH(Kind, kind);
        QFETCH(QVariant, value);

        UserDefaults written(m_path);
        write(written, u"Key"_s, kind, value);
        const UserDefaults reread(m_path);

        for (const UserDefaults* defaults : std::initializer_list<const UserDefaults*> {&written, &reread}) {
            for (Kind reader : allKinds) {
                const QVariant answer = read(*defaults, u"Key"_s, reader);
                if (reader == kind)
                    QVERIFY2(
                        answer.isValid() && sameValue(answer, kind, value), qPrintable(answer.toString()));
                else
                    QVERIFY2(!answer.isValid(), qPrintable(answer.toString()));
            }
        }
    }

    void laterWriteReplacesValueAndType()
    {
        UserDefaults defaults(m_path);
        defaults.set(u"RefreshIntervalSeconds"_s, u"sixty"_s);
        defaults.set(u"RefreshIntervalSeconds"_s, qint64(60));

        const UserDefaults reread(m_path);
        QCOMPARE(reread.integer(u"RefreshIntervalSeconds"_s), qint64(60));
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
        QCOMPARE(reread.string(u"TrayDisplayMode"_s), u"pinned"_s);
    }

    void readingAndRemovingNothingWritesNothing()
    {
        UserDefaults defaults(m_path);
        for (Kind reader : allKinds)
            QVERIFY(!read(defaults, u"GlassBlur"_s, reader).isValid());
        defaults.remove(u"GlassBlur"_s);
        QVERIFY(!QFileInfo::exists(m_path));
    }

    void eachChangeReplacesTheFileWhole()
    {
        UserDefaults defaults(m_path);
        defaults.set(u"GlassTint"_s, 0.1);

        // A reader that opened the file before a change still sees the whole earlier file.
        QFile before(m_path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        defaults.set(u"GlassTint"_s, 0.9);
        defaults.set(u"GlassGrain"_s, 0.22);

        const QJsonObject earlier = QJsonDocument::fromJson(before.readAll()).object();
        QCOMPARE(earlier.value(u"values"_s).toObject().keys(), QStringList {u"GlassTint"_s});
        const UserDefaults reread(m_path);
        QCOMPARE(reread.real(u"GlassTint"_s), 0.9);
        QCOMPARE(reread.real(u"GlassGrain"_s), 0.22);
        QCOMPARE(filesInStoreFolder(), QStringList {u"defaults.json"_s});
    }

    void damagedFileIsSetAsideBeforeTheFirstWrite_data()
    {
        QTest::addColumn<QByteArray>("content");

        QTest::newRow("garbage") << "not json at all"_ba;
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4);
        QTest::newRow("cut short") << R"({"BrantolleDefaults": 1, "values": {"GlassBlur": {"real": 0.5)"_ba;
        QTest::newRow("array") << R"([{"GlassBlur": 0.5}])"_ba;
        QTest::newRow("another program's object") << R"({"GlassBlur": 0.5, "values": {}})"_ba;
        QTest::newRow("newer format") << R"({"BrantolleDefaults": 2, "values": {}})"_ba;
        QTest::newRow("values not an object") << R"({"BrantolleDefaults": 1, "values": [1]})"_ba;
    }

    void damagedFileIsSetAsideBeforeTheFirstWrite()
    {
        QFETCH(QByteArray, content);
        writeFile(m_path, content);

        UserDefaults defaults(m_path);
        QVERIFY(!defaults.real(u"GlassBlur"_s));
        QCOMPARE(contentOf(m_path), content);
        QVERIFY(damagedCopies().isEmpty());

        defaults.set(u"GlassBlur"_s, 0.25);
        defaults.set(u"GlassGrain"_s, 0.5);

        const QStringList copies = damagedCopies();
        QCOMPARE(copies.size(), 1);
        QCOMPARE(contentOf(QFileInfo(m_path).dir().filePath(copies.first())), content);
        const UserDefaults reread(m_path);
        QCOMPARE(reread.real(u"GlassBlur"_s), 0.25);
        QCOMPARE(reread.real(u"GlassGrain"_s), 0.5);
    }

    void everyDamagedFileKeepsItsCopy()
    {
        writeFile(m_path, "first damage"_ba);
        UserDefaults(m_path).set(u"A"_s, true);
        writeFile(m_path, "second damage"_ba);
        UserDefaults(m_path).set(u"B"_s, true);

        QList<QByteArray> kept;
        for (const QString& copy : damagedCopies())
            kept.append(contentOf(QFileInfo(m_path).dir().filePath(copy)));
        std::sort(kept.begin(), kept.end());
        QCOMPARE(kept, (QList<QByteArray> {"first damage"_ba, "second damage"_ba}));
        QCOMPARE(UserDefaults(m_path).boolean(u"B"_s), true);
    }

    void damagedFileThatCannotBeMovedIsNotOverwritten()
    {
        if (geteuid() == 0)
            QSKIP("Folder permissions do not stop root");
        writeFile(m_path, "damaged"_ba);
        const QString folder = QFileInfo(m_path).absolutePath();
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

        UserDefaults defaults(m_path);
        defaults.set(u"GlassBlur"_s, 0.25);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(defaults.real(u"GlassBlur"_s), 0.25);
        QCOMPARE(contentOf(m_path), "damaged"_ba);
        QVERIFY(damagedCopies().isEmpty());
    }

    void emptyFileIsSimplyReplaced()
    {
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

        QTest::newRow("integer as a JSON number") << R"({"integer": 30})"_ba << Kind::integer;
        QTest::newRow("integer with a fraction") << R"({"integer": "30.5"})"_ba << Kind::integer;
        QTest::newRow("integer with a plus sign") << R"({"integer": "+30"})"_ba << Kind::integer;
        QTest::newRow("integer with spaces") << R"({"integer": " 30"})"_ba << Kind::integer;
        QTest::newRow("integer out of range") << R"({"integer": "99999999999999999999"})"_ba << Kind::integer;
        QTest::newRow("real as text") << R"({"real": "0.5"})"_ba << Kind::real;
        QTest::newRow("Bool as text") << R"({"bool": "true"})"_ba << Kind::boolean;
        QTest::newRow("text as null") << R"({"string": null})"_ba << Kind::string;
        QTest::newRow("list with a number") << R"({"stringList": ["a", 1]})"_ba << Kind::stringList;
        QTest::newRow("list as text") << R"({"stringList": "a"})"_ba << Kind::stringList;
        QTest::newRow("two types at once") << R"({"string": "a", "integer": "1"})"_ba << Kind::string;
        QTest::newRow("unknown type") << R"({"colour": "#ffffff"})"_ba << Kind::string;
        QTest::newRow("bare value") << R"("auto")"_ba << Kind::string;
    }

    void entriesItCannotReadAreAbsentAndKept()
    {
        QFETCH(QByteArray, entry);
        QFETCH(Kind, kind);
        writeFile(m_path,
            R"({"BrantolleDefaults": 1, "values": {"Odd": )"_ba + entry
                + R"(, "GlassBlur": {"real": 0.5}}})"_ba);

        UserDefaults defaults(m_path);
        QVERIFY(!read(defaults, u"Odd"_s, kind).isValid());
        QCOMPARE(defaults.real(u"GlassBlur"_s), 0.5);

        defaults.set(u"GlassBlur"_s, 0.75);
        QVERIFY(damagedCopies().isEmpty());
        const QJsonObject values
            = QJsonDocument::fromJson(contentOf(m_path)).object().value(u"values"_s).toObject();
        QCOMPARE(values.value(u"Odd"_s), QJsonDocument::fromJson("[" + entry + "]").array().first());
        QCOMPARE(UserDefaults(m_path).real(u"GlassBlur"_s), 0.75);
    }

    void unwritableLocationKeepsValuesForThisRun()
    {
        writeFile(m_dir.filePath(u"blocker"_s), "a file where the folder should be"_ba);
        const QString path = m_dir.filePath(u"blocker/defaults.json"_s);

        UserDefaults defaults(path);
        defaults.set(u"InAppBanners"_s, false);
        QCOMPARE(defaults.boolean(u"InAppBanners"_s), false);
        QVERIFY(!UserDefaults(path).boolean(u"InAppBanners"_s));
        QCOMPARE(contentOf(m_dir.filePath(u"blocker"_s)), "a file where the folder should be"_ba);
    }

    void standardStoreLivesInTheConfigFolder()
    {
        UserDefaults::standard().set(u"NotificationsEnabled"_s, true);
        const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + u"/brantolle/defaults.json"_s;
        QCOMPARE(UserDefaults(path).boolean(u"NotificationsEnabled"_s), true);
    }
};

QTEST_GUILESS_MAIN(UserDefaultsTest)
#include "tst_UserDefaults.moc"
