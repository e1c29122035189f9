/*
 * Gathers what the updater needs from the bundle info, the running program's own path, the cache
 * folder and the login item; a missing bundle value becomes an empty string, left for
 * SelfUpdater::start() to judge.
 */
#include "Platform/SelfUpdate/SelfUpdateConfiguration.h"

#include "Platform/Bundle.h"
#include "Platform/LoginItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

SelfUpdateConfiguration SelfUpdateConfiguration::forMainBundle()
{
    const Bundle& bundle = Bundle::main();
    SelfUpdateConfiguration configuration;
    configuration.feedUrl = bundle.string(u"UpdateFeedURL"_s).value_or(QString());
    configuration.publicKey = bundle.string(u"UpdatePublicKey"_s).value_or(QString());
    configuration.runningVersion = bundle.string(u"CFBundleShortVersionString"_s).value_or(QString());
    // For a program in /opt/app/1.2/bin this gives /opt/app/1.2.
    configuration.bundlePath = QFileInfo(QCoreApplication::applicationDirPath()).path();
    configuration.executableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Where no cache location can be determined, Qt returns an empty string and this path comes
    // out relative, which readConfiguration() refuses.
    configuration.stagingPath = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                                    .filePath(u"com.brantolle.vornhelm/updates"_s);
    configuration.autostartEntryPath = LoginItem::userEntryPath();
    configuration.quit = [] { QCoreApplication::quit(); };
    return configuration;
}
