#include "Platform/DesktopEntry.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

std::optional<DesktopEntry> DesktopEntry::read(const QString& path)
{
    static const QString mainGroup = u"Desktop Entry"_s;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    DesktopEntry entry;
    QString group;
    bool hasMainGroup = false;
    for (const QString& rawLine : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            hasMainGroup = hasMainGroup || group == mainGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (group == mainGroup && equals > 0)
            entry.m_keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    if (!hasMainGroup)
        return std::nullopt;
    return entry;
}

QString DesktopEntry::value(const QString& key) const
{
    return m_keys.value(key);
}
