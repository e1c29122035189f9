#include "Platform/DesktopEntry.h"

#include "Core/Support/RegularFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Far above any real entry (a few hundred bytes).
constexpr qint64 maximumEntryBytes = 64 * 1024;

} // namespace

std::optional<DesktopEntry> DesktopEntry::read(const QString& path)
{
    static const QString mainGroup = u"Desktop Entry"_s;

    const Result<QByteArray, RegularFile::Problem> content = RegularFile::read(path, maximumEntryBytes);
    if (!content)
        return std::nullopt;
    DesktopEntry entry;
    entry.m_lines = QString::fromUtf8(content.value()).split(u'\n');
    QString group;
    bool hasMainGroup = false;
    for (qsizetype index = 0; index < entry.m_lines.size(); ++index) {
        const QString line = entry.m_lines.at(index).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            hasMainGroup = hasMainGroup || group == mainGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (group == mainGroup && equals > 0) {
            const QString key = line.left(equals).trimmed();
            entry.m_keys.insert(key, line.mid(equals + 1).trimmed());
            entry.m_lineOfKey.insert(key, index);
        }
    }
    if (!hasMainGroup)
        return std::nullopt;
    return entry;
}

QString DesktopEntry::value(const QString& key) const
{
    return m_keys.value(key);
}

QString DesktopEntry::textWith(const QString& key, const QString& value) const
{
    QStringList lines = m_lines;
    const qsizetype index = m_lineOfKey.value(key, -1);
    if (index >= 0) {
        const bool windowsLineEnd = lines.at(index).endsWith(u'\r');
        lines[index] = key + u'=' + value + (windowsLineEnd ? u"\r"_s : QString());
    }
    return lines.join(u'\n');
}
