/*
 * Unpacks a tar archive into an existing folder, refusing entries that would land outside it.
 * extract() opens the archive and the folder, and Extraction::run() takes one entry at a time: its
 * name is split and checked, its parent folder is opened step by step, and then a folder, file or
 * link is made relative to that descriptor. The first error stops the run and leaves what was
 * already unpacked for the caller to delete. Progress and cancellation go through the callbacks,
 * on the calling thread.
 */
#include "Platform/SelfUpdate/UpdateArchive.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr size_t readBlockSize = 64 * 1024;

// Owns one file descriptor and closes it when destroyed; -1 means it holds none. It can be moved
// but not copied, so no descriptor is closed twice.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    Descriptor(Descriptor&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        // The old descriptor passes to `other` and is closed when that one is destroyed; in
        // openParent() this happens at the end of each round.
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    // Closes now, so a failed final write is seen.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

struct ArchiveFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePointer = std::unique_ptr<archive, ArchiveFree>;

UpdateError systemError(const QString& what)
{
    // Read first, because building the message may itself change errno.
    const int code = errno;
    return {u"Unpacking the update failed (%1): %2"_s.arg(what, QString::fromLocal8Bit(std::strerror(code)))};
}

UpdateError refused(const char* why, const QByteArray& entry)
{
    return {u"The update archive was refused: it holds %1 (%2)."_s.arg(
        QLatin1StringView(why), QFile::decodeName(entry))};
}

UpdateError unreadable(archive* a)
{
    // libarchive returns null when it has recorded no message.
    const char* message = archive_error_string(a);
    return {u"The update archive can't be read: %1"_s.arg(
        message ? QString::fromLocal8Bit(message) : u"unknown error"_s)};
}

// The entry's name as folder components, without "." and empty ones; nothing for an absolute name
// or one with "..".
std::optional<QByteArrayList> safeComponents(const QByteArray& name)
{
    if (name.isEmpty() || name.startsWith('/'))
        return std::nullopt;
    QByteArrayList components;
    // "./bin//app" gives "bin" and "app", while "a/../b" is refused even though it would end up
    // inside. "./" gives an empty list, which unpack() accepts for a folder only.
    for (const QByteArray& part : name.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..")
            return std::nullopt;
        components.append(part);
    }
    return components;
}

// A link stays inside when its target is relative, climbs with leading ".." no higher than the
// unpacking folder, and then only descends. Descending through other links is safe because every link
// obeys the same rule; a ".." after a name is refused since that name may itself be a link.
bool linkStaysInside(qsizetype depth, const QByteArray& target)
{
    if (target.isEmpty() || target.startsWith('/'))
        return false;
    bool descending = false;
    for (const QByteArray& part : target.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // `depth` counts the folders above the link. For "lib/a/x" it is 2, so "../../b" brings it
        // to 0 and passes, while "../../../b" would reach -1 and is refused.
        if (part == "..") {
            if (descending || --depth < 0)
                return false;
        } else {
            descending = true;
        }
    }
    return true;
}

// Opens the folder that holds the entry, making missing folders; never follows a link, so nothing is
// written outside through a link unpacked earlier.
std::optional<Descriptor> openParent(int root, const QByteArrayList& components)
{
    // A duplicate, since `current` closes what it holds and the root must stay open for the next
    // entry.
    Descriptor current(::dup(root));
    // Stops before the last component, the entry itself: for "a/b/c" it opens "a" and then "b".
    for (qsizetype i = 0; i + 1 < components.size(); ++i) {
        const char* name = components[i].constData();
        // EEXIST says only that something has this name. The openat() below then fails if it is a
        // link or not a folder.
        if (::mkdirat(current.get(), name, 0755) != 0 && errno != EEXIST)
            return std::nullopt;
        Descriptor next(::openat(current.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.isValid())
            return std::nullopt;
        current = std::move(next);
    }
    return current;
}

// Holds the state of one unpacking. It owns neither the archive, the descriptor nor the callbacks,
// so all three must outlive it.
class Extraction {
public:
    Extraction(archive* a, int root, qint64 archiveSize, const UpdateArchive::Callbacks& callbacks)
        : m_archive(a)
        , m_root(root)
        , m_archiveSize(archiveSize)
        , m_callbacks(callbacks)
    {
    }

    std::optional<UpdateError> run()
    {
        archive_entry* entry = nullptr;
        for (;;) {
            const int status = archive_read_next_header(m_archive, &entry);
            if (status == ARCHIVE_EOF)
                break;
            // Warnings count as failures too: anything but a clean header ends the run.
            if (status != ARCHIVE_OK)
                return unreadable(m_archive);
            if (auto error = unpack(entry))
                return error;
            if (auto error = reportProgress())
                return error;
        }
        // Reading may stop before the last bytes of the file, so the end is reported explicitly.
        report(1.0);
        return std::nullopt;
    }

private:
    std::optional<UpdateError> unpack(archive_entry* entry)
    {
        const QByteArray name(archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "");
        const auto components = safeComponents(name);
        if (!components)
            return refused("a name outside its folder", name);
        const mode_t type = archive_entry_filetype(entry);
        // libarchive keeps a hard link's target apart from the file type, so the switch below
        // wouldn't notice one.
        if (archive_entry_hardlink(entry))
            return refused("a hard link", name);
        if (components->isEmpty()) {
            // The archive's own top folder ("./").
            if (type == AE_IFDIR)
                return std::nullopt;
            return refused("a name outside its folder", name);
        }
        // Parents are made as needed, so an archive need not list a folder before the files in it.
        const auto parent = openParent(m_root, *components);
        if (!parent)
            return refused("an entry inside a link or a file", name);
        const char* leaf = components->constLast().constData();
        switch (type) {
        case AE_IFDIR:
            return makeFolder(parent->get(), leaf, name);
        case AE_IFREG:
            return writeFile(parent->get(), leaf, entry, name);
        case AE_IFLNK: {
            const QByteArray target(archive_entry_symlink(entry) ? archive_entry_symlink(entry) : "");
            // The last component is the link's own name, so one less than the count is the number
            // of folders above it.
            if (!linkStaysInside(components->size() - 1, target))
                return refused("a link that leaves its folder", name);
            // symlinkat() doesn't replace an existing name, so a repeated entry shows up as
            // EEXIST.
            if (::symlinkat(target.constData(), parent->get(), leaf) != 0)
                return errno == EEXIST ? refused("a name given twice", name) : systemError(u"link"_s);
            return std::nullopt;
        }
        default:
            return refused("a device, pipe or socket", name);
        }
    }

    // A folder may already be there, listed twice or made by openParent() for an earlier entry,
    // and that is accepted.
    static std::optional<UpdateError> makeFolder(int parent, const char* leaf, const QByteArray& name)
    {
        if (::mkdirat(parent, leaf, 0755) != 0 && errno != EEXIST)
            return systemError(u"folder"_s);
        // After EEXIST the name could also be a file or a link. The link itself is examined, not
        // its target, so only a real folder passes.
        struct stat info { };
        if (::fstatat(parent, leaf, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode))
            return refused("a name given twice", name);
        // The umask may have narrowed the mode given to mkdirat(), so it is set again here.
        if (::fchmodat(parent, leaf, 0755, 0) != 0)
            return systemError(u"folder"_s);
        return std::nullopt;
    }

    std::optional<UpdateError> writeFile(
        int parent, const char* leaf, archive_entry* entry, const QByteArray& name)
    {
        // O_EXCL makes an existing name an error, so a later entry can't overwrite an earlier one.
        // The file stays private to its owner until its contents are complete.
        Descriptor file(::openat(parent, leaf, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.isValid())
            return errno == EEXIST ? refused("a name given twice", name) : systemError(u"file"_s);
        // -1 stands for a size the archive doesn't state; the size check and the final truncation
        // are then skipped.
        const la_int64_t size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
        for (;;) {
            const void* block = nullptr;
            size_t length = 0;
            la_int64_t offset = 0;
            // Each block comes with its offset in the file, and a gap between blocks is a hole in
            // a sparse file.
            const int status = archive_read_data_block(m_archive, &block, &length, &offset);
            if (status == ARCHIVE_EOF)
                break;
            if (status != ARCHIVE_OK)
                return unreadable(m_archive);
            // With a stated size of 100, a block of 20 bytes at offset 90 would end at 110 and is
            // refused before it is written.
            if (offset < 0 || (size >= 0 && offset + la_int64_t(length) > size))
                return refused("a file larger than it says", name);
            if (!writeAll(file.get(), static_cast<const char*>(block), length, offset))
                return systemError(u"file"_s);
            // Checked after every block, so that cancelling doesn't have to wait for the end of a
            // large file.
            if (auto error = reportProgress())
                return error;
        }
        // Sparse files may end in a hole that no block covers.
        if (size >= 0 && ::ftruncate(file.get(), size) != 0)
            return systemError(u"file"_s);
        // Only the owner's execute bit is taken from the archive: 0750 becomes 0755 and 0640
        // becomes 0644. Other bits, such as set-user-ID, are dropped.
        const mode_t mode = (archive_entry_perm(entry) & 0100) ? 0755 : 0644;
        // fchmod() isn't subject to the umask. The result of closing counts as well, since some
        // file systems report a failed write only then.
        if (::fchmod(file.get(), mode) != 0 || !file.close())
            return systemError(u"file"_s);
        return std::nullopt;
    }

    static bool writeAll(int fd, const char* data, size_t length, off_t offset)
    {
        while (length > 0) {
            // pwrite() may write less than asked, so the loop goes on with the rest; a call
            // interrupted by a signal is repeated. Writing past the end leaves a gap that reads as
            // zeros.
            const ssize_t written = ::pwrite(fd, data, length, offset);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            data += written;
            length -= size_t(written);
            offset += written;
        }
        return true;
    }

    std::optional<UpdateError> reportProgress()
    {
        // Cancellation comes back as an error, which unwinds through the same returns as a real
        // failure.
        if (m_callbacks.shouldStop && m_callbacks.shouldStop())
            return UpdateError {u"Unpacking the update was cancelled."_s};
        // Filter -1 counts the bytes read from the archive file itself, before decompression, so
        // they compare with the file's size: 25 MB read of 100 MB gives 0.25. An archive size of
        // zero reports nothing here.
        const la_int64_t read = archive_filter_bytes(m_archive, -1);
        if (m_archiveSize > 0 && read >= 0)
            report(std::min(1.0, double(read) / double(m_archiveSize)));
        return std::nullopt;
    }

    void report(double fraction) const
    {
        // An empty callback is allowed and simply means nobody is listening.
        if (m_callbacks.progress)
            m_callbacks.progress(fraction);
    }

    archive* m_archive;
    int m_root;
    qint64 m_archiveSize;
    const UpdateArchive::Callbacks& m_callbacks;
};

// Tar only, and only the filters built into libarchive: an ARCHIVE_WARN here means the filter would
// run an outside program, which is refused.
ArchivePointer openReader(const QString& path, std::optional<UpdateError>& error)
{
    ArchivePointer a(archive_read_new());
    if (!a || archive_read_support_format_tar(a.get()) != ARCHIVE_OK
        || archive_read_support_filter_gzip(a.get()) != ARCHIVE_OK
        || archive_read_support_filter_xz(a.get()) != ARCHIVE_OK) {
        error = UpdateError {u"This system can't read update archives."_s};
        return nullptr;
    }
    if (archive_read_open_filename(a.get(), QFile::encodeName(path).constData(), readBlockSize)
        != ARCHIVE_OK) {
        // The message is taken while the reader still exists; returning frees it.
        error = unreadable(a.get());
        return nullptr;
    }
    return a;
}

} // namespace

std::optional<UpdateError> UpdateArchive::extract(
    const QString& archivePath, const QString& destination, const Callbacks& callbacks)
{
    std::optional<UpdateError> error;
    const ArchivePointer reader = openReader(archivePath, error);
    if (!reader)
        return error;
    // This descriptor anchors the whole run: entries are made relative to it, not through the path
    // again. The destination must already exist and must not itself be a link.
    const Descriptor root(
        ::open(QFile::encodeName(destination).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!root.isValid())
        return systemError(u"folder"_s);
    return Extraction(reader.get(), root.get(), QFileInfo(archivePath).size(), callbacks).run();
}
