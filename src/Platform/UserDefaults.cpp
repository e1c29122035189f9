#include "Platform/UserDefaults.h"

#include "Core/Support/AtomicFile.h"
#include "Core/Support/RegularFile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QVariant>

#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The whole numbers a qint64 holds are those in [-2^63, 2^63); both bounds are exact doubles.
constexpr double wholeNumberLimit = 9223372036854775808.0;

// Far above any real settings file (a few hundred bytes), and small enough to read in a moment.
constexpr qint64 maximumFileBytes = 1024 * 1024;

std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    // Qt holds most whole numbers as exact 64-bit integers; a whole-valued double counts when it fits.
    const QVariant number = value.toVariant();
    if (number.typeId() == QMetaType::LongLong)
        return number.toLongLong();
    if (number.typeId() != QMetaType::Double)
        return std::nullopt;
    const double real = number.toDouble();
    if (std::trunc(real) != real || real < -wholeNumberLimit || real >= wholeNumberLimit)
        return std::nullopt;
    return static_cast<qint64>(real);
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
    const Result<QByteArray, RegularFile::Problem> read = RegularFile::read(m_filePath, maximumFileBytes);
    if (!read && read.error() == RegularFile::Problem::missing)
        return;
    // Whatever cannot be read as ours (too large or no file among them) is kept until it has been moved
    // out of the way.
    m_fileNeedsSettingAside = true;
    if (!read)
        return;
    const QByteArray& content = read.value();
    if (content.isEmpty()) {
        m_fileNeedsSettingAside = false;
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    m_values = document.object();
    m_fileNeedsSettingAside = false;
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<qint64> UserDefaults::integer(const QString& key) const
{
    return wholeNumber(m_values.value(key));
}

std::optional<double> UserDefaults::real(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

std::optional<bool> UserDefaults::boolean(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<QStringList> UserDefaults::stringList(const QString& key) const
{
    const QJsonValue value = m_values.value(key);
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

void UserDefaults::set(const QString& key, const QString& value)
{
    store(key, value);
}

void UserDefaults::set(const QString& key, qint64 value)
{
    store(key, value);
}

void UserDefaults::set(const QString& key, double value)
{
    if (!std::isfinite(value)) {
        remove(key);
        return;
    }
    store(key, value);
}

void UserDefaults::set(const QString& key, bool value)
{
    store(key, value);
}

void UserDefaults::set(const QString& key, const QStringList& value)
{
    store(key, QJsonArray::fromStringList(value));
}

void UserDefaults::remove(const QString& key)
{
    if (!m_values.contains(key))
        return;
    m_values.remove(key);
    save();
}

void UserDefaults::store(const QString& key, const QJsonValue& value)
{
    m_values.insert(key, value);
    save();
}

// A failed write keeps the value for this run, leaves the file as it was and is logged; the next change
// retries.
void UserDefaults::save()
{
    if (m_fileNeedsSettingAside) {
        if (!setDamagedFileAside())
            return;
        m_fileNeedsSettingAside = false;
    }
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    if (const auto problem
        = AtomicFile::write(m_filePath, QJsonDocument(m_values).toJson(QJsonDocument::Indented)))
        qWarning().noquote() << u"Could not save %1: %2"_s.arg(m_filePath, *problem);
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
