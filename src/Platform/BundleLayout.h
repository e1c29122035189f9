#pragma once

#include <QString>
#include <QStringView>

// The install that updates itself: every launch goes through <root>/current, a link to
// versions/<version>, each version holding bin/<executable> and share/brantolle/. Naming `current`
// rather than a version keeps a launcher working after an update removes the version it started.
class BundleLayout {
public:
    static constexpr QStringView currentLinkName = u"current";
    static constexpr QStringView versionsFolderName = u"versions";

    // <root>/current/bin/<executable>.
    static QString launcherPath(const QString& rootPath, const QString& executableName);

    // The path a user starts for the program at `executablePath`: the launcher when the program lies in
    // a version of such an install, else the program itself.
    static QString launchPath(const QString& executablePath);
};
