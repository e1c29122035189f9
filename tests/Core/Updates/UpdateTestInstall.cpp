#include "UpdateTestInstall.h"

#include "Platform/LoginItem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>
#include <climits>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

UpdateTestInstall::UpdateTestInstall(const QString& version)
    : m_version(version)
{
    const QDir bundle(bundlePath());
    bundle.mkpath(u"bin"_s);
    bundle.mkpath(u"share/brantolle"_s);
    if (!QFile::copy(QStringLiteral(BRANTOLLE_UPDATE_PROBE), bundle.filePath(u"bin/brantolle"_s)))
        qFatal("Could not copy the relaunch probe");
    QFile info(bundle.filePath(u"share/brantolle/Info.json"_s));
    if (!info.open(QIODevice::WriteOnly))
        qFatal("Could not write the bundle info");
    info.write(R"({"CFBundleShortVersionString": ")" + version.toUtf8() + R"("})");
    info.close();
    if (!QFile::link(u"versions/"_s + version, QDir(root()).filePath(u"current"_s)))
        qFatal("Could not link the current version");
    // The relaunched probe finds its record through the environment it inherits.
    qputenv("BRANTOLLE_TEST_RELAUNCH_RECORD", QFile::encodeName(relaunchRecord()));
}

QString UpdateTestInstall::bundlePath() const
{
    return QDir(root()).filePath(u"versions/"_s + m_version);
}

namespace {

// The link's target as written (QFileInfo only gives the resolved path in Qt 6.4).
QByteArray linkText(const QString& path)
{
    char target[PATH_MAX] = {};
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target - 1);
    return length > 0 ? QByteArray(target, length) : QByteArray();
}

} // namespace

QString UpdateTestInstall::root() const
{
    return m_dir.filePath(u"install"_s);
}

QString UpdateTestInstall::currentTarget() const
{
    return QFile::decodeName(linkText(QDir(root()).filePath(u"current"_s)));
}

QString UpdateTestInstall::relaunchRecord() const
{
    return m_dir.filePath(u"relaunches"_s);
}

QStringList UpdateTestInstall::relaunches() const
{
    QFile record(relaunchRecord());
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(record.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QMap<QString, QByteArray> UpdateTestInstall::snapshot() const
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    const QDir base(root());
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        const QString name = base.relativeFilePath(entry.filePath());
        if (entry.isSymLink()) {
            entries.insert(name, "link:" + linkText(entry.filePath()));
        } else if (entry.isDir()) {
            entries.insert(name, "folder:" + QByteArray::number(int(entry.permissions())));
        } else {
            QFile file(entry.filePath());
            file.open(QIODevice::ReadOnly);
            entries.insert(
                name, "file:" + QByteArray::number(int(entry.permissions())) + ':' + file.readAll());
        }
    }
    return entries;
}

SelfUpdateConfiguration UpdateTestInstall::configuration(const QUrl& feed, const QString& publicKey) const
{
    SelfUpdateConfiguration configuration;
    configuration.feedUrl = feed.toString();
    configuration.publicKey = publicKey;
    configuration.runningVersion = m_version;
    configuration.bundlePath = bundlePath();
    configuration.executableName = u"brantolle"_s;
    configuration.stagingPath = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                                    .filePath(u"com.brantolle.vornhelm/updates"_s);
    configuration.autostartEntryPath = LoginItem::userEntryPath();
    // Long enough that no automatic check runs unless a test asks for one.
    configuration.firstCheckDelay = std::chrono::hours(1);
    configuration.quit = [] {};
    return configuration;
}
