#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <filesystem>
#include <memory>
#include <system_error>
#include <zip.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kiv::zip {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString libzip_text(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

QString archive_text(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

struct ArchiveCloser
{
    void operator()(zip_t* archive) const
    {
        if (archive)
            zip_discard(archive);
    }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// Adds the entries to an open archive; the Czech reason on failure.
QString add_entries(zip_t* archive, const QList<Entry>& entries)
{
    for (const Entry& entry : entries) {
        if (!is_safe_entry_name(entry.name))
            return QStringLiteral("Neplatný název položky archivu „%1“.").arg(entry.name);
        zip_source_t* source = nullptr;
        if (!entry.file.isEmpty()) {
            if (!QFileInfo(entry.file).isFile())
                return QStringLiteral("Soubor „%1“ neexistuje.").arg(shown(entry.file));
            source = zip_source_file(archive, QFile::encodeName(entry.file).constData(), 0, -1);
        } else {
            source = zip_source_buffer(
                archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        }
        if (!source)
            return archive_text(archive);
        const zip_int64_t index = zip_file_add(
            archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            return archive_text(archive);
        }
        if (zip_set_file_compression(
                archive, zip_uint64_t(index), entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0)
            != 0)
            return archive_text(archive);
    }
    return {};
}

qint64 expected_size(const Entry& entry)
{
    return entry.file.isEmpty() ? entry.bytes.size() : QFileInfo(entry.file).size();
}

// Makes the written bytes durable before the file takes its final name.
void flush_to_disk(const QString& path)
{
#ifdef Q_OS_UNIX
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        ::fsync(file.handle());
#else
    Q_UNUSED(path);
#endif
}

bool rename_over(const QString& from, const QString& to, QString& error)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
        std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    if (ec) {
        error = QString::fromStdString(ec.message());
        return false;
    }
    return true;
}

// Whether the entry carries the file type of a symbolic link in its Unix attributes.
bool is_link_entry(zip_t* archive, zip_uint64_t index)
{
    constexpr zip_uint32_t type_mask = 0170000;
    constexpr zip_uint32_t link_type = 0120000;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    return zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0
        && system == ZIP_OPSYS_UNIX && ((attributes >> 16) & type_mask) == link_type;
}

// Reads an open entry to its end; -1 when the data or its checksum is damaged.
qint64 read_whole(zip_file_t* file, QByteArray* into)
{
    char chunk[64 * 1024];
    qint64 total = 0;
    zip_int64_t n = 0;
    while ((n = zip_fread(file, chunk, sizeof chunk)) > 0) {
        total += n;
        if (into)
            into->append(chunk, qsizetype(n));
    }
    return n < 0 ? -1 : total;
}

} // namespace

bool is_safe_entry_name(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':'))
        return false;
    const QStringList parts = name.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // A folder entry ends with "/", which gives one empty last part.
        if (part.isEmpty() && i == parts.size() - 1 && i > 0)
            continue;
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    }
    return true;
}

QByteArray build_archive(const QList<Entry>& entries, QString& error)
{
    auto fail = [&error](const QString& why) {
        error = QStringLiteral("Archiv zip nelze sestavit: %1").arg(why);
        return QByteArray();
    };
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    if (!buffer)
        return fail(libzip_text(&zerror));
    // The buffer outlives the archive: its bytes are read after the archive is closed.
    zip_source_keep(buffer);
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer_guard(
        buffer, &zip_source_free);
    Archive archive(zip_open_from_source(buffer, ZIP_TRUNCATE, &zerror));
    if (!archive)
        return fail(libzip_text(&zerror));
    if (const QString why = add_entries(archive.get(), entries); !why.isEmpty())
        return fail(why);
    if (zip_close(archive.get()) != 0)
        return fail(archive_text(archive.get()));
    archive.release();
    if (zip_source_open(buffer) != 0)
        return fail(QStringLiteral("zip_source_open"));
    QByteArray bytes;
    char chunk[8192];
    zip_int64_t n = 0;
    while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, qsizetype(n));
    zip_source_close(buffer);
    if (n < 0)
        return fail(QStringLiteral("zip_source_read"));
    error.clear();
    return bytes;
}

QString write_archive(const QString& path, const QList<Entry>& entries)
{
    const QFileInfo target(path);
    const auto fail = [&path](const QString& why) {
        return QStringLiteral("Archiv „%1“ nelze vytvořit: %2").arg(shown(path), why);
    };
    if (entries.isEmpty())
        return fail(QStringLiteral("není co archivovat."));
    if (!target.absoluteDir().exists())
        return fail(QStringLiteral("složka „%1“ neexistuje.").arg(shown(target.absolutePath())));
    if (target.isDir())
        return fail(QStringLiteral("v cestě je složka stejného jména."));

    QTemporaryFile reserve(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        return fail(reserve.errorString());
    const QString temporary = reserve.fileName();
    reserve.close();
    const auto fail_removing = [&](const QString& why) {
        QFile::remove(temporary);
        return fail(why);
    };

    int code = 0;
    Archive archive(zip_open(QFile::encodeName(temporary).constData(), ZIP_TRUNCATE, &code));
    if (!archive) {
        zip_error_t zerror;
        zip_error_init_with_code(&zerror, code);
        const QString why = libzip_text(&zerror);
        zip_error_fini(&zerror);
        return fail_removing(why);
    }
    if (const QString why = add_entries(archive.get(), entries); !why.isEmpty())
        return fail_removing(why);
    if (zip_close(archive.get()) != 0)
        return fail_removing(archive_text(archive.get()));
    archive.release();

    QList<EntryInfo> written;
    if (const QString why = check_archive(temporary, &written); !why.isEmpty())
        return fail_removing(why);
    if (written.size() != entries.size())
        return fail_removing(QStringLiteral("archiv neobsahuje všechny položky."));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (written[i].name != entries[i].name || written[i].size != expected_size(entries[i]))
            return fail_removing(
                QStringLiteral("položka „%1“ nebyla zapsána celá.").arg(entries[i].name));
    }
    flush_to_disk(temporary);
    QString why;
    if (!rename_over(temporary, target.absoluteFilePath(), why))
        return fail_removing(why);
    return {};
}

QString check_archive(const QString& path, QList<EntryInfo>* entries)
{
    const auto fail = [&path](const QString& why) {
        return QStringLiteral("Archiv „%1“ je poškozený nebo nečitelný: %2").arg(shown(path), why);
    };
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Archiv „%1“ neexistuje.").arg(shown(path));
    int code = 0;
    Archive archive(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        zip_error_t zerror;
        zip_error_init_with_code(&zerror, code);
        const QString why = libzip_text(&zerror);
        zip_error_fini(&zerror);
        return fail(why);
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    QList<EntryInfo> found;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0)
            return fail(archive_text(archive.get()));
        const QString name = QString::fromUtf8(st.name);
        zip_file_t* file = zip_fopen_index(archive.get(), zip_uint64_t(i), 0);
        if (!file)
            return fail(archive_text(archive.get()));
        const qint64 read = read_whole(file, nullptr);
        const QString why = read < 0 ? QString::fromLocal8Bit(zip_file_strerror(file)) : QString();
        zip_fclose(file);
        if (read < 0)
            return fail(QStringLiteral("%1 (%2)").arg(why, name));
        if (read != qint64(st.size))
            return fail(QStringLiteral("položka „%1“ má jinou délku, než uvádí obsah.").arg(name));
        found.append({ name, read, is_link_entry(archive.get(), zip_uint64_t(i)) });
    }
    if (entries)
        *entries = found;
    return {};
}

QString read_entry(const QString& path, const QString& name, QByteArray& bytes)
{
    bytes.clear();
    int code = 0;
    Archive archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!archive)
        return QStringLiteral("Archiv „%1“ nelze otevřít.").arg(shown(path));
    const zip_int64_t index = zip_name_locate(archive.get(), name.toUtf8().constData(), 0);
    if (index < 0)
        return QStringLiteral("Archiv „%1“ neobsahuje „%2“.").arg(shown(path), name);
    zip_file_t* file = zip_fopen_index(archive.get(), zip_uint64_t(index), 0);
    if (!file)
        return QStringLiteral("Položku „%1“ archivu „%2“ nelze číst.").arg(name, shown(path));
    const qint64 read = read_whole(file, &bytes);
    zip_fclose(file);
    if (read < 0) {
        bytes.clear();
        return QStringLiteral("Položka „%1“ archivu „%2“ je poškozená.").arg(name, shown(path));
    }
    return {};
}

QString unpack_archive(const QString& path, const QString& folder)
{
    QList<EntryInfo> entries;
    if (const QString why = check_archive(path, &entries); !why.isEmpty())
        return why;
    for (const EntryInfo& entry : entries) {
        if (!is_safe_entry_name(entry.name))
            return QStringLiteral("Archiv „%1“ obsahuje nepřípustný název „%2“, nic nebylo "
                                  "rozbaleno.")
                .arg(shown(path), entry.name);
        if (entry.link)
            return QStringLiteral("Archiv „%1“ obsahuje odkaz „%2“, nic nebylo rozbaleno.")
                .arg(shown(path), entry.name);
    }
    const QDir target(folder);
    if (!QDir().mkpath(target.absolutePath()))
        return QStringLiteral("Složku „%1“ nelze vytvořit.").arg(shown(folder));
    for (const EntryInfo& entry : entries) {
        const QString out = target.absoluteFilePath(entry.name);
        if (entry.name.endsWith(u'/')) {
            if (!QDir().mkpath(out))
                return QStringLiteral("Složku „%1“ nelze vytvořit.").arg(shown(out));
            continue;
        }
        if (!QDir().mkpath(QFileInfo(out).absolutePath()))
            return QStringLiteral("Složku „%1“ nelze vytvořit.")
                .arg(shown(QFileInfo(out).absolutePath()));
        QByteArray bytes;
        if (const QString why = read_entry(path, entry.name, bytes); !why.isEmpty())
            return why;
        QSaveFile file(out);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return QStringLiteral("Soubor „%1“ nelze zapsat: %2")
                .arg(shown(out), file.errorString());
    }
    return {};
}

} // namespace kiv::zip
