#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file whole or not at all. The bytes go to a new file beside the old one, which is written,
// synced to disk and closed, each step checked, and only then renamed over the old one; a symbolic link
// at the path is replaced, never written through. On any failure the old file stays byte for byte, the
// new one is removed and one log line says what failed. Safe to use from any thread.
namespace AtomicFile {

bool write(const QString& path, const QByteArray& bytes);

} // namespace AtomicFile
