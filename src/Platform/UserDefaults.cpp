#include "Platform/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <limits>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The file is {"BrantolleDefaults": 1, "values": {key: {type: value}}}; anything else is not ours.
const QString formatKey = u"BrantolleDefaults"_s;
const QString valuesKey = u"values"_s;
constexpr int formatVersion = 1;

const QString stringType = u"string"_s;
const QString integerType = u"integer"_s; // decimal text: JSON numbers cannot hold every 64-bit integer
const QString realType = u"real"_s; // a JSON number, or "nan", "inf", "-inf", which JSON cannot hold
const QString boolType = u"bool"_s;
const QString stringListType = u"stringList"_s;

QJsonObject entry(const QString& type, const QJsonValue& value)
{
    return QJsonObject {{type, value}};
}

QJsonValue realAsJson(double value)
{
    if (std::isnan(value))
        return u"nan"_s;
    if (std::isinf(value))
        return value > 0 ? u"inf"_s : u"-inf"_s;
    return value;
}

std::optional<double> realFromJson(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toDouble();
    const QString text = value.toString();
    if (text == u"nan")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == u"inf")
        return std::numeric_limits<double>::infinity();
    if (text == u"-inf")
        return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

std::optional<QString> stringFromJson(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<qint64> integerFromJson(const QJsonValue& value)
{
    const QString text = value.toString();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!value.isString() || !ok || QString::number(number) != text)
        return std::nullopt;
    return number;
}

std::optional<bool> boolFromJson(const QJsonValue& value)
{
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<QStringList> stringListFromJson(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

// The key's value when it was stored as the given type and reads as that type.
template <typename Decode>
auto typedValue(const QJsonObject& values, const QString& key, const QString& type, Decode decode)
    -> decltype(decode(QJsonValue()))
{
    const QJsonObject stored = values.value(key).toObject();
    if (stored.size() != 1 || !stored.contains(type))
        return std::nullopt;
    return decode(stored.value(type));
}

} // namespace

UserDefaults::UserDefaults(QString filePath)
    : m_filePath(std::move(filePath))
{
    load();
}

UserDefaults& UserDefaults::standard()
{
    static UserDefaults defaults(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + u"/brantolle/defaults.json"_s);
    return defaults;
}

void UserDefaults::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    // Whatever cannot be read as ours is kept until it has been moved out of the way.
    m_fileNeedsSettingAside = true;
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    if (content.isEmpty() && file.error() == QFileDevice::NoError) {
        m_fileNeedsSettingAside = false;
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    const QJsonObject root = document.object();
    if (error.error != QJsonParseError::NoError || !document.isObject()
        || root.value(formatKey) != QJsonValue(formatVersion) || !root.value(valuesKey).isObject())
        return;
    m_values = root.value(valuesKey).toObject();
    m_fileNeedsSettingAside = false;
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    return typedValue(m_values, key, stringType, stringFromJson);
}

std::optional<qint64> UserDefaults::integer(const QString& key) const
{
    return typedValue(m_values, key, integerType, integerFromJson);
}

std::optional<double> UserDefaults::real(const QString& key) const
{
    return typedValue(m_values, key, realType, realFromJson);
}

std::optional<bool> UserDefaults::boolean(const QString& key) const
{
    return typedValue(m_values, key, boolType, boolFromJson);
}

std::optional<QStringList> UserDefaults::stringList(const QString& key) const
{
    return typedValue(m_values, key, stringListType, stringListFromJson);
}

void UserDefaults::set(const QString& key, const QString& value)
{
    store(key, entry(stringType, value));
}

void UserDefaults::set(const QString& key, qint64 value)
{
    store(key, entry(integerType, QString::number(value)));
}

void UserDefaults::set(const QString& key, double value)
{
    store(key, entry(realType, realAsJson(value)));
}

void UserDefaults::set(const QString& key, bool value)
{
    store(key, entry(boolType, value));
}

void UserDefaults::set(const QString& key, const QStringList& value)
{
    store(key, entry(stringListType, QJsonArray::fromStringList(value)));
}

void UserDefaults::remove(const QString& key)
{
    if (!m_values.contains(key))
        return;
    m_values.remove(key);
    save();
}

void UserDefaults::store(const QString& key, const QJsonObject& typedEntry)
{
    m_values.insert(key, typedEntry);
    save();
}

// A failed write keeps the value for this run and leaves the file as it was; the next change retries.
void UserDefaults::save()
{
    if (m_fileNeedsSettingAside) {
        if (!setDamagedFileAside())
            return;
        m_fileNeedsSettingAside = false;
    }
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QJsonObject root {{formatKey, formatVersion}, {valuesKey, m_values}};
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    file.commit();
}

bool UserDefaults::setDamagedFileAside()
{
    if (!QFileInfo(m_filePath).exists())
        return true;
    const QString base
        = m_filePath + u".damaged-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString target = base;
    for (int suffix = 2; QFileInfo::exists(target); ++suffix)
        target = base + u'-' + QString::number(suffix);
    return QFile::rename(m_filePath, target);
}
