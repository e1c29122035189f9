#include "Platform/LoginItem.h"

#include "Platform/DesktopEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

// Strings of a desktop entry may hold no control characters besides the escaped tab, newline and return.
bool fitsDesktopEntry(const QString& text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0x7f;
    });
}

// One argument of the Exec key: "%" doubled, the argument quoted when it holds a reserved character
// (with " ` $ \ escaped inside the quotes), then the string escapes of every desktop entry value.
QString execArgument(const QString& path)
{
    static const QString reserved = u" \t\n\"'\\><~|&;$*?#()`"_s;
    static const QString escapedInQuotes = u"\"`$\\"_s;

    QString argument = path;
    argument.replace(u'%', u"%%"_s);
    if (std::any_of(argument.cbegin(), argument.cend(), [](QChar c) { return reserved.contains(c); })) {
        QString quoted = u"\""_s;
        for (QChar c : std::as_const(argument)) {
            if (escapedInQuotes.contains(c))
                quoted += u'\\';
            quoted += c;
        }
        argument = quoted + u'"';
    }

    QString value;
    for (QChar c : std::as_const(argument)) {
        if (c == u'\\')
            value += u"\\\\"_s;
        else if (c == u'\n')
            value += u"\\n"_s;
        else if (c == u'\t')
            value += u"\\t"_s;
        else if (c == u'\r')
            value += u"\\r"_s;
        else
            value += c;
    }
    return value;
}

} // namespace

LoginItem::LoginItem(QString autostartFilePath, QString executablePath)
    : m_autostartFilePath(std::move(autostartFilePath))
    , m_executablePath(std::move(executablePath))
{
}

LoginItem& LoginItem::mainApp()
{
    static LoginItem item(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + u"/autostart/brantolle.desktop"_s,
        QCoreApplication::applicationFilePath());
    return item;
}

bool LoginItem::executableExists() const
{
    const QFileInfo executable(m_executablePath);
    return !m_executablePath.isEmpty() && executable.isFile() && executable.isExecutable();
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
    if (!executableExists())
        return u"The program file %1 is missing or cannot be run."_s.arg(m_executablePath);
    if (!fitsDesktopEntry(m_executablePath))
        return u"The program's path %1 cannot be written into an autostart entry."_s.arg(m_executablePath);

    const QString folder = QFileInfo(m_autostartFilePath).absolutePath();
    if (!QDir().mkpath(folder))
        return u"Couldn't create the autostart folder %1."_s.arg(folder);

    QSaveFile file(m_autostartFilePath);
    if (file.open(QIODevice::WriteOnly)) {
        const QString entry = u"[Desktop Entry]\n"
                              u"Type=Application\n"
                              u"Name=Brantolle\n"
                              u"Exec="_s
            + execArgument(m_executablePath)
            + u"\n"
              u"X-GNOME-Autostart-enabled=true\n"_s;
        file.write(entry.toUtf8());
        if (file.commit())
            return std::nullopt;
    }
    return u"Couldn't write the autostart entry %1: %2"_s.arg(m_autostartFilePath, file.errorString());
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
