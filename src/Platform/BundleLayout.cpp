#include "Platform/BundleLayout.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

QString BundleLayout::launcherPath(const QString& rootPath, const QString& executableName)
{
    return QDir(rootPath).filePath(currentLinkName + u"/bin/"_s + executableName);
}

QString BundleLayout::launchPath(const QString& executablePath)
{
    const QFileInfo executable(executablePath);
    const QString binPath = executable.absolutePath();
    const QString versionPath = QFileInfo(binPath).path();
    const QString versionsPath = QFileInfo(versionPath).path();
    if (QFileInfo(binPath).fileName() != u"bin" || QFileInfo(versionsPath).fileName() != versionsFolderName)
        return executablePath;
    const QString rootPath = QFileInfo(versionsPath).path();
    const QString launcher = launcherPath(rootPath, executable.fileName());
    const QFileInfo launcherInfo(launcher);
    if (!QFileInfo(QDir(rootPath).filePath(currentLinkName.toString())).isSymLink() || !launcherInfo.isFile()
        || !launcherInfo.isExecutable())
        return executablePath;
    return launcher;
}
