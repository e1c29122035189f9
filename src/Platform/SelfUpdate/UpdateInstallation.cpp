/*
 * Switches an install between version folders by replacing one symbolic link, and clears away what
 * earlier attempts left. The constructor derives all paths from the running bundle's folder, and
 * the methods change only the disk, not the object. An update goes through makeIncomingFolder,
 * checkIncoming on the unpacked content and then install, which renames the folder and calls
 * pointCurrentAt; rollBack undoes an install. install and removeLeftovers ask checkUpdatable
 * first, the other methods do not.
 */
#include "Platform/SelfUpdate/UpdateInstallation.h"

#include "Platform/Bundle.h"
#include "Platform/BundleLayout.h"
#include "Platform/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString currentLinkName = BundleLayout::currentLinkName.toString();
const QString versionsFolderName = BundleLayout::versionsFolderName.toString();
// A version's name starts with a digit, so the leading dot keeps these names from clashing with
// one. It also hides the entries, so listings must ask for QDir::Hidden.
const QString incomingPrefix = u".incoming-"_s;
const QString newLinkPrefix = u".current-"_s;
const QString bundleInfoPath = u"share/brantolle/Info.json"_s;

UpdateError installError(const QString& what)
{
    // Saved first, because building the message may change errno. For the same reason this must be
    // called before any other system call follows the failed one.
    const int code = errno;
    return {
        u"Installing the update failed (%1): %2"_s.arg(what, QString::fromLocal8Bit(std::strerror(code)))};
}

// The user's own folder to write: owned by them, with the owner's write bit, on a writable file system.
// Ownership and mode are read rather than only asking access(), which says yes to root for any folder.
bool isOwnWritableFolder(const QString& path)
{
    struct stat info { };
    const QByteArray encoded = QFile::encodeName(path);
    // lstat() does not follow links, so a link to a folder fails even when the folder behind it
    // would pass. Changing entries in a folder takes both write and search permission.
    return ::lstat(encoded.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & S_IWUSR) && ::access(encoded.constData(), W_OK | X_OK) == 0;
}

// A link fails even when it leads to a regular file. With S_IXUSR required, mode 0755 passes and
// 0644 does not.
bool isRegularFile(const QString& path, mode_t requiredBits = 0)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode)
        && (info.st_mode & requiredBits) == requiredBits;
}

// Flushes the folder's entries, so that a rename in it is on disk before the next step. Failure is
// ignored, since running programs already see the rename.
void syncFolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

// Resolving links turns a path through <root>/current into <root>/versions/1.2, from which the two
// parents follow. A missing folder gives an empty path, which checkUpdatable refuses. The members
// must stay declared in this order, as each path is computed from the one before.
UpdateInstallation::UpdateInstallation(
    const QString& bundlePath, const QString& executableName, const QString& autostartEntryPath)
    : m_bundlePath(QFileInfo(bundlePath).canonicalFilePath())
    , m_executableName(executableName)
    , m_autostartEntryPath(autostartEntryPath)
    , m_versionsPath(QFileInfo(m_bundlePath).path())
    , m_rootPath(QFileInfo(m_versionsPath).path())
{
}

std::optional<UpdateError> UpdateInstallation::checkUpdatable() const
{
    const QFileInfo current(QDir(m_rootPath).filePath(currentLinkName));
    // Once an update is installed, `current` leads to the new version while the old program still
    // runs. The check then fails, which stops a second install and keeps removeLeftovers from
    // deleting the new version.
    const bool laidOut = !m_bundlePath.isEmpty() && QFileInfo(m_versionsPath).fileName() == versionsFolderName
        && current.isSymLink() && current.canonicalFilePath() == m_bundlePath;
    if (!laidOut)
        return UpdateError {u"Brantolle can't update itself: %1 is not an updatable install (it needs a "
                            u"\"current\" link to a folder in \"versions\")."_s.arg(m_bundlePath)};
    // The root receives the new link and versions/ the new folder, so both must be writable.
    for (const QString& folder : {m_rootPath, m_versionsPath}) {
        if (!isOwnWritableFolder(folder))
            return UpdateError {
                u"Brantolle can't update itself: %1 is not writable by you. An install "
                u"shared by the whole system is updated by its package manager."_s.arg(folder)};
    }
    return std::nullopt;
}

void UpdateInstallation::removeLeftovers() const
{
    // Only in a sound install, where `current` is the running version that must stay.
    if (checkUpdatable())
        return;
    const QDir root(m_rootPath);
    // Removing a link leaves its target alone. QDir::System is needed to list links whose target
    // is gone.
    for (const QString& name :
        root.entryList({newLinkPrefix + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System))
        QFile::remove(root.filePath(name));
    const QDir versions(m_versionsPath);
    const auto entries
        = versions.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList removedFolders;
    for (const QFileInfo& entry : entries) {
        if (entry.canonicalFilePath() == m_bundlePath && !entry.isSymLink())
            continue;
        // A link to a folder must not come here, because removing recursively through it would
        // empty the folder it leads to.
        if (entry.isDir() && !entry.isSymLink()) {
            QDir(entry.filePath()).removeRecursively();
            removedFolders << entry.filePath();
        } else {
            QFile::remove(entry.filePath());
        }
    }
    keepLoginItemFrom(removedFolders);
}

std::optional<QString> UpdateInstallation::makeIncomingFolder() const
{
    if (m_bundlePath.isEmpty())
        return std::nullopt;
    // mkdtemp() writes the chosen name over the six X in place, so it needs a buffer of its own.
    // The folder gets mode 0700.
    QByteArray pattern = QFile::encodeName(QDir(m_versionsPath).filePath(incomingPrefix + u"XXXXXX"_s));
    if (!::mkdtemp(pattern.data()))
        return std::nullopt;
    return QFile::decodeName(pattern);
}

std::optional<UpdateError> UpdateInstallation::checkIncoming(
    const QString& folder, const UpdateVersion& version) const
{
    const QDir bundle(folder);
    const QString executable = u"bin/"_s + m_executableName;
    if (!isRegularFile(bundle.filePath(executable), S_IXUSR)
        || !isRegularFile(bundle.filePath(bundleInfoPath)))
        return UpdateError {
            u"The update is not a Brantolle bundle: it lacks %1 or %2."_s.arg(executable, bundleInfoPath)};
    // Missing info, an unparsable version and a different version all end in the same refusal,
    // which quotes the declared text as it stands.
    const auto declared = Bundle(bundle.filePath(bundleInfoPath)).string(u"CFBundleShortVersionString"_s);
    const auto bundled = declared ? UpdateVersion::parse(*declared) : std::nullopt;
    if (!bundled || *bundled != version)
        return UpdateError {u"The update holds version %1, not the version %2 that the feed offers."_s.arg(
            declared.value_or(u"(none)"_s), version.text())};
    return std::nullopt;
}

std::optional<UpdateError> UpdateInstallation::install(
    const QString& incoming, const UpdateVersion& version) const
{
    if (auto problem = checkUpdatable())
        return problem;
    const QString target = versionPath(version);
    // Without this test the clean-up below would delete the folder of the running program.
    if (QFileInfo(target).canonicalFilePath() == m_bundlePath)
        return UpdateError {u"Version %1 is already installed."_s.arg(version.text())};
    // A folder of that name can only be left from an install that failed before `current` moved.
    if (QFileInfo(target).isSymLink() || QFileInfo(target).isFile()) {
        QFile::remove(target);
    } else if (QFileInfo::exists(target)) {
        // rename() cannot replace a folder that has content, so the old one must go first.
        QDir(target).removeRecursively();
        keepLoginItemFrom({target});
    }
    // The incoming folder is private to the user and a rename keeps its mode, so it is opened to
    // 0755 first.
    if (::chmod(QFile::encodeName(incoming).constData(), 0755) != 0
        || ::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(target).constData()) != 0)
        return installError(u"moving the new version"_s);
    // Written out before the link moves, so that after a crash `current` does not name a folder
    // whose entry was lost.
    syncFolder(m_versionsPath);
    if (auto error = pointCurrentAt(version.text())) {
        // pointCurrentAt reports an error only when `current` was not replaced, so nothing
        // launches from the new folder yet.
        QDir(target).removeRecursively();
        return error;
    }
    return std::nullopt;
}

void UpdateInstallation::rollBack(const UpdateVersion& version) const
{
    // The link is switched before the folder is removed, so that launches in between find a
    // complete version. The bundle lies directly in versions/, so its last path segment is the
    // name the link needs.
    pointCurrentAt(QFileInfo(m_bundlePath).fileName());
    QDir(versionPath(version)).removeRecursively();
}

QString UpdateInstallation::launcherPath() const
{
    return BundleLayout::launcherPath(m_rootPath, m_executableName);
}

void UpdateInstallation::keepLoginItemFrom(const QStringList& removedFolders) const
{
    // Best effort, like the clean-up itself: a failure leaves the entry as it was.
    if (!m_autostartEntryPath.isEmpty() && !removedFolders.isEmpty())
        LoginItem(m_autostartEntryPath, launcherPath()).repairEntryInto(removedFolders);
}

QString UpdateInstallation::versionPath(const UpdateVersion& version) const
{
    // A version is digits and dots only, so it is a plain folder name.
    return QDir(m_versionsPath).filePath(version.text());
}

std::optional<UpdateError> UpdateInstallation::pointCurrentAt(const QString& folderName) const
{
    const QDir root(m_rootPath);
    // A fresh name each time keeps symlink() from failing on a leftover link, and the prefix lets
    // removeLeftovers find one.
    const QByteArray link
        = QFile::encodeName(root.filePath(newLinkPrefix + QUuid::createUuid().toString(QUuid::Id128)));
    // The target is relative, as in versions/1.3, so the link still holds when the whole root is
    // moved.
    const QByteArray target = QFile::encodeName(versionsFolderName + u'/' + folderName);
    if (::symlink(target.constData(), link.constData()) != 0)
        return installError(u"making the new link"_s);
    // rename() replaces the old link in one step: a launch sees either version, never none.
    if (::rename(link.constData(), QFile::encodeName(root.filePath(currentLinkName)).constData()) != 0) {
        // Built before unlink(), which could overwrite the errno of the failed rename.
        const auto error = installError(u"switching to the new version"_s);
        ::unlink(link.constData());
        return error;
    }
    syncFolder(m_rootPath);
    return std::nullopt;
}
