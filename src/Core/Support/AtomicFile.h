#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Replaces a file whole or not at all. The bytes go to a new file beside the old one, which is written,
// synced to disk and closed, each step checked, and only then renamed over the old one; a symbolic link
// at the path is replaced, never written through. On any failure the old file stays byte for byte and
// the new one is removed. Safe to use from any thread.
namespace AtomicFile {

// Nothing on success, else what failed, in words ("writing failed: No space left on device").
std::optional<QString> write(const QString& path, const QByteArray& bytes);

} // namespace AtomicFile
