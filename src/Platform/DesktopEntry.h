#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The keys of a desktop entry's main group ("[Desktop Entry]"), their values as written, and the file's
// lines, so that one value can be changed with everything else kept.
class DesktopEntry {
public:
    // None when the file cannot be read, is no regular file of at most 64 KiB, or has no main group: the
    // desktop ignores such a file.
    static std::optional<DesktopEntry> read(const QString& path);

    // Empty for a missing key.
    QString value(const QString& key) const;
    bool contains(const QString& key) const { return m_lineOfKey.contains(key); }

    // The file's text with the main group's line of `key` made "key=value", every other line as read
    // (comments, other groups and line ends included). The key must be present.
    QString textWith(const QString& key, const QString& value) const;

private:
    QStringList m_lines;
    QHash<QString, QString> m_keys;
    QHash<QString, qsizetype> m_lineOfKey;
};
