#pragma once

#include "Platform/SelfUpdate/UpdateError.h"
#include "Platform/SelfUpdate/UpdateVersion.h"

#include <QString>

#include <optional>

// The install the updater replaces, laid out so that one rename switches versions:
//
//   <root>/current -> versions/<version>        the link every launch goes through
//   <root>/versions/<version>/bin/<executable>
//   <root>/versions/<version>/share/brantolle/Info.json
//
// The running program is the version `current` points at. An update is unpacked into a private folder
// in versions/, moved to versions/<new version>, and `current` is replaced atomically by a new link.
// The old version's folder stays until the new version has started and cleans up. An autostart entry
// that starts a version this removes is pointed at `current` instead, so start at login survives.
class UpdateInstallation {
public:
    // bundlePath: the running version's folder, the one that holds bin/ and share/; autostartEntryPath:
    // the login item's entry, none when there is nothing to keep starting.
    UpdateInstallation(
        const QString& bundlePath, const QString& executableName, const QString& autostartEntryPath = {});

    // Nothing when updates can be installed; otherwise why not (another layout, or a folder that is not
    // the user's own to write, as with an install shared by the whole system).
    std::optional<UpdateError> checkUpdatable() const;

    // What earlier runs left behind: unpacking folders, stray links and versions other than the running one.
    void removeLeftovers() const;

    // An empty folder, private to the user, on the install's own file system.
    std::optional<QString> makeIncomingFolder() const;

    // Whether an unpacked folder is a bundle of `version`: its executable, and bundle info naming it.
    std::optional<UpdateError> checkIncoming(const QString& folder, const UpdateVersion& version) const;

    // Moves the unpacked bundle into versions/ and points `current` at it.
    std::optional<UpdateError> install(const QString& incoming, const UpdateVersion& version) const;

    // Points `current` back at the running version and removes `version`'s folder.
    void rollBack(const UpdateVersion& version) const;

    // The executable as every launch reaches it: through `current`.
    QString launcherPath() const;

private:
    QString versionPath(const UpdateVersion& version) const;
    std::optional<UpdateError> pointCurrentAt(const QString& folderName) const;
    void keepLoginItemFrom(const QStringList& removedFolders) const;

    QString m_bundlePath;
    QString m_executableName;
    QString m_autostartEntryPath;
    QString m_versionsPath;
    QString m_rootPath;
};
