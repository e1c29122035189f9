#include "Core/Support/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype chunkBytes = 64 * 1024;

RegularFile::Problem problemOf(int error)
{
    return error == ENOENT || error == ENOTDIR ? RegularFile::Problem::missing
                                               : RegularFile::Problem::unreadable;
}

std::optional<RegularFile::Problem> typeProblem(const struct stat& info, qint64 maximumBytes)
{
    if (!S_ISREG(info.st_mode))
        return RegularFile::Problem::notRegular;
    if (info.st_size > maximumBytes)
        return RegularFile::Problem::tooLarge;
    return std::nullopt;
}

// An open file, checked again: the name may have been given to something else since it was looked at.
// It may also grow past the limit while it is read.
Result<QByteArray, RegularFile::Problem> readOpened(int descriptor, qint64 maximumBytes)
{
    struct stat opened { };
    if (::fstat(descriptor, &opened) != 0)
        return RegularFile::Problem::unreadable;
    if (const auto problem = typeProblem(opened, maximumBytes))
        return *problem;
    // Room for the size it has now, so that reading it grows the buffer once; a file that grows
    // meanwhile reads on.
    QByteArray content;
    content.reserve(qsizetype(opened.st_size));
    QByteArray chunk(chunkBytes, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk.data(), size_t(chunk.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return RegularFile::Problem::unreadable;
        if (got == 0)
            return content;
        if (content.size() + got > maximumBytes)
            return RegularFile::Problem::tooLarge;
        content.append(chunk.constData(), got);
    }
}

} // namespace

Result<QByteArray, RegularFile::Problem> RegularFile::read(const QString& path, qint64 maximumBytes)
{
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening a fifo or a device can block or act on the device.
    struct stat seen { };
    if (::stat(name.constData(), &seen) != 0)
        return problemOf(errno);
    if (const auto problem = typeProblem(seen, maximumBytes))
        return *problem;

    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return problemOf(errno);
    Result<QByteArray, Problem> content = readOpened(descriptor, maximumBytes);
    ::close(descriptor);
    return content;
}
