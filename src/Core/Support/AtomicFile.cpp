#include "Core/Support/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int nameAttempts = 8;

QString failed(QStringView step, int error, const QByteArray& temporary = {})
{
    if (!temporary.isEmpty())
        ::unlink(temporary.constData());
    return u"%1 failed: %2"_s.arg(step, qt_error_string(error));
}

bool writeAll(int descriptor, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// A new file beside the target (so the rename stays on one file system) that nobody else opened.
int createBeside(const QFileInfo& target, QByteArray& temporary)
{
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        const QString name = u".%1.%2.tmp"_s.arg(target.fileName())
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        temporary = QFile::encodeName(target.dir().filePath(name));
        const int descriptor
            = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

} // namespace

std::optional<QString> AtomicFile::write(const QString& path, const QByteArray& bytes)
{
    QByteArray temporary;
    const int descriptor = createBeside(QFileInfo(path), temporary);
    if (descriptor < 0)
        return failed(u"creating the new file", errno);

    // The new file keeps the permissions of the one it replaces.
    struct stat old { };
    const QByteArray target = QFile::encodeName(path);
    if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode)
        && ::fchmod(descriptor, old.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(descriptor);
        return failed(u"keeping the permissions", error, temporary);
    }
    if (!writeAll(descriptor, bytes)) {
        const int error = errno;
        ::close(descriptor);
        return failed(u"writing", error, temporary);
    }
    if (::fsync(descriptor) != 0) {
        const int error = errno;
        ::close(descriptor);
        return failed(u"flushing to disk", error, temporary);
    }
    if (::close(descriptor) != 0)
        return failed(u"closing", errno, temporary);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return failed(u"replacing the old file", errno, temporary);
    return std::nullopt;
}
