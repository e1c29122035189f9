#pragma once

#include "Core/Support/Result.h"

#include <QByteArray>
#include <QString>

// Reads a whole regular file of at most a given size. What is not one (a fifo, a device, a folder) is
// refused without being read, and without waiting on it; a symbolic link is followed to what it names.
namespace RegularFile {

enum class Problem { missing, notRegular, tooLarge, unreadable };

Result<QByteArray, Problem> read(const QString& path, qint64 maximumBytes);

} // namespace RegularFile
