#include "Platform/LoginItem.h"

#include "Core/Support/AtomicFile.h"
#include "Platform/BundleLayout.h"
#include "Platform/DesktopEntry.h"
#include "Platform/DesktopEntryExec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Desktop readers take "1" and "0" as well as the standard "true" and "false".
bool isTrue(const QString& value)
{
    return value == u"true" || value == u"1";
}
bool isFalse(const QString& value)
{
    return value == u"false" || value == u"0";
}

bool liesInAny(const QString& path, const QStringList& folders)
{
    const QString cleaned = QDir::cleanPath(path);
    return std::any_of(folders.cbegin(), folders.cend(),
        [&cleaned](const QString& folder) { return cleaned.startsWith(QDir::cleanPath(folder) + u'/'); });
}

} // namespace

LoginItem::LoginItem(QString autostartFilePath, QString executablePath)
    : m_autostartFilePath(std::move(autostartFilePath))
    , m_executablePath(std::move(executablePath))
{
}

LoginItem& LoginItem::mainApp()
{
    static LoginItem item(userEntryPath(), BundleLayout::launchPath(QCoreApplication::applicationFilePath()));
    return item;
}

QString LoginItem::userEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + u"/autostart/brantolle.desktop"_s;
}

bool LoginItem::executableExists() const
{
    const QFileInfo executable(m_executablePath);
    return !m_executablePath.isEmpty() && executable.isFile() && executable.isExecutable();
}

std::optional<QString> LoginItem::checkExecutable() const
{
    if (!executableExists())
        return u"The program file %1 is missing or cannot be run."_s.arg(m_executablePath);
    if (!DesktopEntryExec::fits(m_executablePath))
        return u"The program's path %1 cannot be written into an autostart entry."_s.arg(m_executablePath);
    return std::nullopt;
}

LoginItemStatus LoginItem::status() const
{
    if (!executableExists())
        return LoginItemStatus::notFound;
    const auto entry = DesktopEntry::read(m_autostartFilePath);
    if (!entry)
        return LoginItemStatus::notRegistered;
    if (isTrue(entry->value(u"Hidden"_s)) || isFalse(entry->value(u"X-GNOME-Autostart-enabled"_s)))
        return LoginItemStatus::requiresApproval;
    return LoginItemStatus::enabled;
}

std::optional<QString> LoginItem::registerItem()
{
    if (auto problem = checkExecutable())
        return problem;
    const QString folder = QFileInfo(m_autostartFilePath).absolutePath();
    if (!QDir().mkpath(folder))
        return u"Couldn't create the autostart folder %1."_s.arg(folder);
    return writeEntry(u"[Desktop Entry]\n"
                      u"Type=Application\n"
                      u"Name=Brantolle\n"
                      u"Exec="_s
        + DesktopEntryExec::value(m_executablePath)
        + u"\n"
          u"X-GNOME-Autostart-enabled=true\n"_s);
}

std::optional<QString> LoginItem::repairEntryInto(const QStringList& folders)
{
    const auto entry = DesktopEntry::read(m_autostartFilePath);
    if (!entry || !entry->contains(u"Exec"_s))
        return std::nullopt;
    const auto command = DesktopEntryExec::parse(entry->value(u"Exec"_s));
    if (!command || !liesInAny(command->program, folders))
        return std::nullopt;
    if (auto problem = checkExecutable())
        return problem;
    // Only the program changes: its arguments, a desktop's switch-off and the user's own keys stay.
    return writeEntry(
        entry->textWith(u"Exec"_s, DesktopEntryExec::value(m_executablePath) + command->arguments));
}

std::optional<QString> LoginItem::writeEntry(const QString& content) const
{
    if (const std::optional<QString> problem = AtomicFile::write(m_autostartFilePath, content.toUtf8()))
        return u"Couldn't write the autostart entry %1: %2"_s.arg(m_autostartFilePath, *problem);
    return std::nullopt;
}

std::optional<QString> LoginItem::unregisterItem()
{
    const QFileInfo entry(m_autostartFilePath);
    if (!entry.exists() && !entry.isSymLink())
        return std::nullopt;
    QFile file(m_autostartFilePath);
    if (!file.remove())
        return u"Couldn't remove the autostart entry %1: %2"_s.arg(m_autostartFilePath, file.errorString());
    return std::nullopt;
}
