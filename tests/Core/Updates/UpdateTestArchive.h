#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes tar archives entry by entry, so tests can make the hostile ones a real packer refuses to make.
namespace UpdateTestArchive {

struct Entry {
    enum class Type { file, folder, symlink, hardlink, fifo, device };
    QByteArray path;
    Type type = Type::file;
    QByteArray content; // a file's bytes
    QByteArray target; // a link's target
    int mode = 0644;
};

enum class Compression { none, gzip, xz };

bool write(
    const QString& archivePath, const QList<Entry>& entries, Compression compression = Compression::xz);

// A release bundle of `version`: bin/brantolle (the relaunch probe) and share/brantolle/Info.json,
// plus `padding` bytes in a data file so the download takes several chunks.
QList<Entry> bundleEntries(const QString& version, qsizetype padding = 0);

} // namespace UpdateTestArchive
