#include "FullFileSystem.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

constexpr const char* tmpfsOptions = "size=256k,mode=0700";
constexpr const char* fillerName = "filler";
constexpr qsizetype fillerChunkBytes = 16 * 1024;

} // namespace

bool FullFileSystem::enterPrivateMountNamespace()
{
    if (::unshare(CLONE_NEWNS) != 0)
        return false;
    // Without this, a mount made here would show in the mount namespace the test was started from.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

FullFileSystem::FullFileSystem(const QString& folder)
    : m_folder(folder)
{
    if (s_privateMounts) {
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        tmpfsOptions)
            == 0;
    }
    if (!m_mounted && ::getrlimit(RLIMIT_FSIZE, &m_oldLimit) != 0)
        m_problem = QStringLiteral("This test can neither mount a small file system nor limit file sizes.");
}

FullFileSystem::~FullFileSystem()
{
    release();
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool FullFileSystem::fill()
{
    if (!isReady() || m_filled)
        return false;
    m_filled = true;
    if (!m_mounted) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit none {
            0, m_oldLimit.rlim_max
        };
        return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    const QByteArray filler = QFile::encodeName(QDir(m_folder).filePath(QString::fromLatin1(fillerName)));
    const int descriptor = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    const QByteArray chunk(fillerChunkBytes, 'x');
    qsizetype size = chunk.size();
    // Smaller and smaller pieces, until not one byte more fits.
    while (size > 0) {
        if (::write(descriptor, chunk.constData(), size_t(size)) < 0) {
            if (errno != ENOSPC)
                break;
            size /= 2;
        }
    }
    ::close(descriptor);
    return size == 0;
}

void FullFileSystem::release()
{
    if (!m_filled)
        return;
    m_filled = false;
    if (!m_mounted) {
        ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        std::signal(SIGXFSZ, m_oldHandler);
        return;
    }
    ::unlink(QFile::encodeName(QDir(m_folder).filePath(QString::fromLatin1(fillerName))).constData());
}
