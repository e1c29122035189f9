#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The keys of a desktop entry's main group ("[Desktop Entry]"), their values as written.
class DesktopEntry {
public:
    // None when the file cannot be read or has no main group: the desktop ignores such a file.
    static std::optional<DesktopEntry> read(const QString& path);

    // Empty for a missing key.
    QString value(const QString& key) const;

private:
    QHash<QString, QString> m_keys;
};
