#include "UpdateTestArchive.h"

#include <QFile>
#include <QRandomGenerator>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

bool UpdateTestArchive::write(
    const QString& archivePath, const QList<Entry>& entries, Compression compression)
{
    archive* a = archive_write_new();
    archive_write_set_format_pax_restricted(a);
    if (compression == Compression::gzip)
        archive_write_add_filter_gzip(a);
    else if (compression == Compression::xz)
        archive_write_add_filter_xz(a);
    bool ok = archive_write_open_filename(a, QFile::encodeName(archivePath).constData()) == ARCHIVE_OK;
    for (const Entry& entry : entries) {
        if (!ok)
            break;
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, entry.path.constData());
        archive_entry_set_perm(e, mode_t(entry.mode));
        switch (entry.type) {
        case Entry::Type::file:
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_size(e, entry.content.size());
            break;
        case Entry::Type::folder:
            archive_entry_set_filetype(e, AE_IFDIR);
            break;
        case Entry::Type::symlink:
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_symlink(e, entry.target.constData());
            break;
        case Entry::Type::hardlink:
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_hardlink(e, entry.target.constData());
            break;
        case Entry::Type::fifo:
            archive_entry_set_filetype(e, AE_IFIFO);
            break;
        case Entry::Type::device:
            archive_entry_set_filetype(e, AE_IFCHR);
            archive_entry_set_rdevmajor(e, 1);
            archive_entry_set_rdevminor(e, 3);
            break;
        }
        ok = archive_write_header(a, e) == ARCHIVE_OK;
        if (ok && entry.type == Entry::Type::file && !entry.content.isEmpty())
            ok = archive_write_data(a, entry.content.constData(), size_t(entry.content.size()))
                == entry.content.size();
        archive_entry_free(e);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

QList<UpdateTestArchive::Entry> UpdateTestArchive::bundleEntries(const QString& version, qsizetype padding)
{
    QFile probe(QStringLiteral(BRANTOLLE_UPDATE_PROBE));
    if (!probe.open(QIODevice::ReadOnly))
        qFatal("The relaunch probe is missing");
    QList<Entry> entries {
        {"bin/", Entry::Type::folder, {}, {}, 0755},
        {"bin/brantolle", Entry::Type::file, probe.readAll(), {}, 0755},
        {"share/brantolle/Info.json", Entry::Type::file,
            R"({"CFBundleShortVersionString": ")" + version.toUtf8() + R"("})", {}, 0644},
    };
    if (padding > 0) {
        QByteArray data(padding, Qt::Uninitialized);
        // Random, so compression keeps the archive large.
        QRandomGenerator generator(42);
        generator.fillRange(reinterpret_cast<quint32*>(data.data()), padding / qsizetype(sizeof(quint32)));
        entries.append({"share/brantolle/padding.bin", Entry::Type::file, data, {}, 0644});
    }
    return entries;
}
