#include "Platform/ApplicationIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

// hicolor/<size>/apps/<name>.svg or .png
bool hicolorHolds(const QString& iconFolder, const QString& iconName)
{
    QDirIterator sizes(QDir(iconFolder).filePath(u"hicolor"_s), QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext()) {
        const QDir apps(QDir(sizes.next()).filePath(u"apps"_s));
        if (QFileInfo(apps.filePath(iconName + u".svg"_s)).isFile()
            || QFileInfo(apps.filePath(iconName + u".png"_s)).isFile())
            return true;
    }
    return false;
}

} // namespace

QString ApplicationIcon::forServices(const QStringList& iconFolders, const QString& bundledFile)
{
    const QString iconName = name.toString();
    for (const QString& folder : iconFolders) {
        if (hicolorHolds(folder, iconName))
            return iconName;
    }
    const QFileInfo bundled(bundledFile);
    if (bundled.isFile())
        return QUrl::fromLocalFile(QDir::cleanPath(bundled.absoluteFilePath())).toString();
    return iconName;
}

QString ApplicationIcon::current()
{
    QStringList iconFolders {QDir::homePath() + u"/.icons"_s};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        iconFolders << QDir(data).filePath(u"icons"_s);
    return forServices(iconFolders,
        QDir(QCoreApplication::applicationDirPath())
            .filePath(u"../share/icons/hicolor/scalable/apps/brantolle.svg"_s));
}
