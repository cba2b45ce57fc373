/*
 * Builds, checks, reads and unpacks zip archives through libzip, with refusals worded in Czech for
 * the user. Writing goes through a temporary file that is read back and compared with the request
 * before it takes the final name, so a failure leaves the earlier file at that path alone.
 * Unpacking judges the names and declared sizes of the whole archive first and touches the disk
 * only when they all pass; while writing it holds each entry to its declared size. Functions that
 * return a QString report success by an empty one. The checks share the same name rules and the
 * same read-to-the-end helper, since libzip compares an entry's checksum only when its end is
 * reached.
 */
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>
#include <zip.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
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
    // The text belongs to the error object and is freed by zip_error_fini, so it is copied here
    // and callers must ask for it before that call.
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

QString archive_text(zip_t* archive)
{
    // The text lives in the archive, so this must run before the archive is closed or discarded.
    return QString::fromLocal8Bit(zip_strerror(archive));
}

struct ArchiveCloser
{
    void operator()(zip_t* archive) const
    {
        // zip_discard drops pending changes without writing them. Saving therefore takes an
        // explicit zip_close followed by release(); an early return abandons the archive.
        if (archive)
            zip_discard(archive);
    }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// Adds the entries to an open archive; the Czech reason on failure.
QString add_entries(zip_t* archive, const QList<Entry>& entries)
{
    // libzip reads the sources only in zip_close. The entries, their byte arrays and the named
    // files must stay unchanged until then.
    for (const Entry& entry : entries) {
        // The same rule that unpack_archive applies, so a name that would be refused there is not
        // written here.
        if (!is_safe_entry_name(entry.name))
            return QStringLiteral("Neplatný název položky archivu „%1“.").arg(entry.name);
        zip_source_t* source = nullptr;
        // A non-empty path wins over the bytes; an entry with neither becomes an empty one.
        if (!entry.file.isEmpty()) {
            if (!QFileInfo(entry.file).isFile())
                return QStringLiteral("Soubor „%1“ neexistuje.").arg(shown(entry.file));
            source = zip_source_file(archive, QFile::encodeName(entry.file).constData(), 0, -1);
        } else {
            // The last argument 0 leaves the buffer with the caller: libzip neither frees nor
            // copies it.
            source = zip_source_buffer(
                archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        }
        if (!source)
            return archive_text(archive);
        // With ZIP_FL_OVERWRITE a second entry of the same name replaces the first, so the archive
        // then holds fewer entries than the list. write_archive notices this by comparing the
        // counts.
        const zip_int64_t index = zip_file_add(
            archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // The archive takes over the source only when the add succeeds; after a failure it still
        // has to be freed here.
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
    // For a file this is its size on disk at the time of the check, so a source that grew or
    // shrank since it was packed makes write_archive refuse.
    return entry.file.isEmpty() ? entry.bytes.size() : QFileInfo(entry.file).size();
}

// Makes the written bytes durable before the file takes its final name.
void flush_to_disk(const QString& path)
{
#ifdef Q_OS_UNIX
    QFile file(path);
    // fsync works on the file, not on the handle that wrote it, so a fresh read-only handle also
    // covers the bytes libzip wrote through its own.
    if (file.open(QIODevice::ReadOnly))
        ::fsync(file.handle());
#else
    Q_UNUSED(path);
#endif
}

// Makes every file written into the folder durable, in one call where the system has one.
void flush_folder_to_disk(const QString& folder)
{
#ifdef Q_OS_LINUX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    // syncfs flushes the whole file system that holds the folder, which costs one call however
    // many files were unpacked.
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

bool rename_over(const QString& from, const QString& to, QString& error)
{
    // std::filesystem::rename replaces an existing target, whereas QFile::rename refuses one. Both
    // paths must lie on the same file system, which is why the temporary files are created beside
    // their targets.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
        std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    if (ec) {
        error = QString::fromStdString(ec.message());
        return false;
    }
    // The error text is left untouched on success and set only when the rename itself fails;
    // unpack_archive relies on this to tell a failed flush from a failed rename.
    return true;
}

// Whether the entry carries the file type of a symbolic link in its Unix attributes.
bool is_link_entry(zip_t* archive, zip_uint64_t index)
{
    // The upper 16 bits of the attributes hold the Unix mode. Mode 0120777 masked by 0170000 gives
    // 0120000, a link; an ordinary file with 0100644 gives 0100000.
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
    // The loop must run until zip_fread gives 0, because the checksum is compared at the end of
    // the data. After it, n is 0 for a whole entry and negative for a damaged one.
    while ((n = zip_fread(file, chunk, sizeof chunk)) > 0) {
        total += n;
        // A null target only checks the data. On damage the target keeps the part read so far, so
        // the caller has to clear it.
        if (into)
            into->append(chunk, qsizetype(n));
    }
    return n < 0 ? -1 : total;
}

// The archive opened for reading with its structure checked, or null and the Czech reason.
Archive open_checked(const QString& path, QString* refusal)
{
    if (!QFileInfo(path).isFile()) {
        *refusal = QStringLiteral("Archiv „%1“ neexistuje.").arg(shown(path));
        return {};
    }
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the table of contents with the entries' own headers and
    // fail on a mismatch. The entry data is not read at this point.
    Archive archive(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        zip_error_t zerror;
        zip_error_init_with_code(&zerror, code);
        *refusal = QStringLiteral("Archiv „%1“ je poškozený nebo nečitelný: %2")
                       .arg(shown(path), libzip_text(&zerror));
        zip_error_fini(&zerror);
    }
    return archive;
}

} // namespace

bool is_safe_entry_name(const QString& name)
{
    // Refuses absolute paths, backslashes, which Windows takes as separators, and colons, which
    // there mark a drive or a stream.
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':'))
        return false;
    const QStringList parts = name.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // A folder entry ends with "/", which gives one empty last part.
        if (part.isEmpty() && i == parts.size() - 1 && i > 0)
            continue;
        // An empty part elsewhere means a doubled slash: "a/" passes, "a//b" does not. A ".." part
        // could lead out of the target folder.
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
    // Releases the extra reference taken by zip_source_keep; the archive owns the other one and
    // gives it up when it is closed.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer_guard(
        buffer, &zip_source_free);
    Archive archive(zip_open_from_source(buffer, ZIP_TRUNCATE, &zerror));
    if (!archive)
        return fail(libzip_text(&zerror));
    if (const QString why = add_entries(archive.get(), entries); !why.isEmpty())
        return fail(why);
    // On success zip_close writes the archive into the buffer and frees the handle. On failure the
    // handle stays valid, so its error text can still be read and the guard discards it.
    if (zip_close(archive.get()) != 0)
        return fail(archive_text(archive.get()));
    // The handle is already freed by zip_close; left in the guard it would be freed a second time.
    archive.release();
    if (zip_source_open(buffer) != 0)
        return fail(QStringLiteral("zip_source_open"));
    QByteArray bytes;
    char chunk[8192];
    zip_int64_t n = 0;
    while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, qsizetype(n));
    zip_source_close(buffer);
    // n is negative here only after a read error, and the bytes collected until then are dropped.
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

    // Reserves a unique name in the target's own folder, so that the final rename stays within one
    // file system. libzip then opens the file by this name.
    QTemporaryFile reserve(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    // The file must outlive this handle's ownership; from here on fail_removing deletes it on each
    // refusal.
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
    // ZIP_TRUNCATE starts a new archive in the reserved, still empty file instead of trying to
    // read one from it.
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

    // Reads the finished file back, checksums included, while the target is still untouched.
    QList<EntryInfo> written;
    if (const QString why = check_archive(temporary, &written); !why.isEmpty())
        return fail_removing(why);
    if (written.size() != entries.size())
        return fail_removing(QStringLiteral("archiv neobsahuje všechny položky."));
    // libzip keeps entries in the order they were added, so the two lists can be compared by
    // position.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (written[i].name != entries[i].name || written[i].size != expected_size(entries[i]))
            return fail_removing(
                QStringLiteral("položka „%1“ nebyla zapsána celá.").arg(entries[i].name));
    }
    // The order matters: if the rename reached the disk before the data, a power failure could
    // leave the final name on an incomplete file.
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
    QString refusal;
    // Must be declared after nothing that needs it closed: the entry handles below are closed by
    // hand before the archive goes out of scope.
    const Archive archive = open_checked(path, &refusal);
    if (!archive)
        return refusal;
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
        // Taken before zip_fclose, which frees the handle together with its error.
        const QString why = read < 0 ? QString::fromLocal8Bit(zip_file_strerror(file)) : QString();
        zip_fclose(file);
        if (read < 0)
            return fail(QStringLiteral("%1 (%2)").arg(why, name));
        // The length actually unpacked must equal the one in the table of contents, even when the
        // checksum agrees.
        if (read != qint64(st.size))
            return fail(QStringLiteral("položka „%1“ má jinou délku, než uvádí obsah.").arg(name));
        found.append({ name, read, is_link_entry(archive.get(), zip_uint64_t(i)) });
    }
    // The caller's list is replaced only when the whole archive has passed; after a refusal it
    // keeps its old content.
    if (entries)
        *entries = found;
    return {};
}

QString read_entry(const QString& path, const QString& name, QByteArray& bytes)
{
    // Cleared first and again on damage, so a refusal never hands over partial data. An empty
    // result with an empty return value is an entry of zero length.
    bytes.clear();
    int code = 0;
    Archive archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!archive)
        return QStringLiteral("Archiv „%1“ nelze otevřít.").arg(shown(path));
    // Without flags the name must match exactly, including case and folder path.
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

namespace {

quint32 le(const char* p, int bytes)
{
    // Little-endian: the last byte is taken first and ends up highest. The bytes 50 4B 01 02 give
    // 0x02014B50. The result holds 32 bits, so at most four bytes fit; le64 joins two such halves.
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(p[i]);
    return quint32(v);
}

quint64 le64(const char* p)
{
    return (quint64(le(p + 4, 4)) << 32) | le(p, 4);
}

// libzip shows a NUL in a stored name as a blank and the other control characters of a name not
// marked as UTF-8 as the symbols of code page 437, so the names are also read as stored, from
// the archive's central directory. Gives the first name with a control character (shown as
// "\x00"), or empty; an archive whose directory this simple reading does not find is left to
// libzip.
QString name_with_control(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    // The end record has 22 fixed bytes and a comment of at most 65535, so it must start within
    // this tail.
    const qint64 tail_size = std::min<qint64>(size, 22 + 65535);
    if (tail_size < 22 || !file.seek(size - tail_size))
        return {};
    const QByteArray tail = file.read(tail_size);
    // Searched from the back, since the record stands at the end of the file, followed only by its
    // comment.
    const qsizetype end = tail.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > tail.size())
        return {};
    const char* eocd = tail.constData() + end;
    quint64 count = le(eocd + 10, 2);
    quint64 dir_size = le(eocd + 12, 4);
    quint64 dir_offset = le(eocd + 16, 4);
    // A field filled with ones says that the real value is in the zip64 record. Its 20-byte
    // locator stands directly before the end record and gives the record's position at offset 8.
    if (count == 0xFFFF || dir_size == 0xFFFFFFFF || dir_offset == 0xFFFFFFFF) {
        if (end < 20 || tail.mid(end - 20, 4) != QByteArray("PK\x06\x07", 4))
            return {};
        const quint64 z64 = le64(tail.constData() + end - 20 + 8);
        if (!file.seek(qint64(z64)))
            return {};
        const QByteArray record = file.read(56);
        if (record.size() < 56 || !record.startsWith(QByteArray("PK\x06\x06", 4)))
            return {};
        count = le64(record.constData() + 32);
        dir_size = le64(record.constData() + 40);
        dir_offset = le64(record.constData() + 48);
    }
    // The directory is read into memory in one piece, so its size is bounded to 64 MB.
    if (dir_size > quint64(64) * 1024 * 1024 || !file.seek(qint64(dir_offset)))
        return {};
    const QByteArray dir = file.read(qint64(dir_size));
    qsizetype at = 0;
    for (quint64 i = 0; i < count && at + 46 <= dir.size(); ++i) {
        const char* h = dir.constData() + at;
        if (le(h, 4) != 0x02014b50)
            return {};
        const qsizetype name_length = le(h + 28, 2);
        // A directory header has 46 fixed bytes, then name, extra field and comment. With lengths
        // 9, 24 and 0, rest is 33 and the next header starts 79 bytes further on.
        const qsizetype rest = name_length + le(h + 30, 2) + le(h + 32, 2);
        if (at + 46 + name_length > dir.size())
            return {};
        const QByteArray name(h + 46, name_length);
        // The cast to quint8 is needed where char is signed: the bytes of "č" in UTF-8 would be
        // negative there and count as below 0x20.
        if (std::any_of(name.cbegin(), name.cend(),
                [](char c) { return quint8(c) < 0x20 || quint8(c) == 0x7F; })) {
            QByteArray out;
            for (const char c : name)
                out += quint8(c) < 0x20 || quint8(c) == 0x7F
                    ? "\\x" + QByteArray::number(quint8(c), 16).rightJustified(2, '0')
                    : QByteArray(1, c);
            return QString::fromUtf8(out);
        }
        at += 46 + rest;
    }
    return {};
}

QString shown_name(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        // Makes control characters visible in a message: a line feed becomes "\x0a".
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString megabytes(qint64 bytes)
{
    // Rounds up, so a single byte shows as 1 and 1048577 bytes show as 2.
    return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

} // namespace

// Gives the reason why some system, Windows above all, could not hold the name, or an empty
// string. Backslashes and colons are not looked for, because unpack_archive runs
// is_safe_entry_name first.
QString portability_problem(const QString& name)
{
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("řídicí znak");
    static const QStringList devices
        = { QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
              QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$") };
    // The closing slash of a folder entry leaves an empty last part, which is no name and is
    // removed.
    QStringList parts = name.split(u'/');
    if (name.endsWith(u'/'))
        parts.removeLast();
    for (const QString& part : parts) {
        if (part.endsWith(u' ') || part.endsWith(u'.'))
            return QStringLiteral("mezera nebo tečka na konci názvu");
        for (const QChar c : part)
            if (QStringView(u"<>\"|?*").contains(c))
                return QStringLiteral("znak %1").arg(c);
        // A device name stays one with any extension ("NUL.txt").
        const QString stem = part.section(u'.', 0, 0).trimmed().toUpper();
        // Exactly three letters and one digit: "com1.txt" has the stem COM1 and is refused, while
        // "com10" has five characters and passes.
        const bool numbered = stem.size() == 4
            && (stem.startsWith(QStringLiteral("COM")) || stem.startsWith(QStringLiteral("LPT")))
            && stem[3] >= u'0' && stem[3] <= u'9';
        if (devices.contains(stem) || numbered)
            return QStringLiteral("název zařízení %1").arg(stem);
    }
    return {};
}

QString unpack_archive(const QString& path, const QString& folder, const UnpackLimits& limits)
{
    // Ends the refusals made before the first file is written. Later messages lack it, since files
    // from earlier entries stay in the folder.
    const QString nothing = QStringLiteral(", nic nebylo rozbaleno.");
    const auto damaged = [&path](const QString& why) {
        return QStringLiteral("Archiv „%1“ je poškozený nebo nečitelný: %2").arg(shown(path), why);
    };
    const QFileInfo archive_file(path);
    QString refusal;
    const Archive archive = open_checked(path, &refusal);
    if (!archive)
        return refusal;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // Checked before the loops, so their work and the lists they fill are bounded.
    if (count > limits.max_entries)
        return QStringLiteral("Archiv „%1“ má příliš mnoho položek (%2, nejvýše %3)")
                   .arg(shown(path))
                   .arg(count)
                   .arg(limits.max_entries)
            + nothing;
    // Looks at the stored bytes, because the names libzip returns below may already have such
    // characters replaced.
    if (const QString bad = name_with_control(path); !bad.isEmpty())
        return QStringLiteral("Archiv „%1“ obsahuje název „%2“, který nelze použít na všech "
                              "systémech (řídicí znak)")
                   .arg(shown(path), bad)
            + nothing;

    // Every name and size is judged from the table of contents before anything is written.
    struct Item
    {
        QString name;
        qint64 size;
    };
    QList<Item> items;
    QHash<QString, QString> folded;
    qint64 total = 0;
    // With a ratio of 100, a floor of 50 MB and a cap of 1000 MB, a 2 MB archive may unpack to 200
    // MB. One of 0.1 MB gets the floor instead of 10 MB, and one of 20 MB gets the cap instead of
    // 2000 MB.
    const qint64 allowed = std::min(limits.max_unpacked,
        std::max(limits.ratio_floor, archive_file.size() * std::max<qint64>(limits.max_ratio, 1)));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0)
            return damaged(archive_text(archive.get()));
        const QString name = QString::fromUtf8(st.name);
        if (!is_safe_entry_name(name))
            return QStringLiteral("Archiv „%1“ obsahuje nepřípustný název „%2“")
                       .arg(shown(path), shown_name(name))
                + nothing;
        if (const QString why = portability_problem(name); !why.isEmpty())
            return QStringLiteral("Archiv „%1“ obsahuje název „%2“, který nelze použít na "
                                  "všech systémech (%3)")
                       .arg(shown(path), shown_name(name), why)
                + nothing;
        // Names that differ only in case would overwrite each other on a system that ignores case.
        // Dropping the slash also makes the folder "Data/" collide with a file "data".
        QString key = name.toCaseFolded();
        if (key.endsWith(u'/'))
            key.chop(1);
        if (const auto seen = folded.constFind(key); seen != folded.cend())
            return QStringLiteral("Archiv „%1“ obsahuje názvy „%2“ a „%3“, které se liší nejvýš "
                                  "velikostí písmen")
                       .arg(shown(path), *seen, name)
                + nothing;
        folded.insert(key, name);
        if (is_link_entry(archive.get(), zip_uint64_t(i)))
            return QStringLiteral("Archiv „%1“ obsahuje odkaz „%2“").arg(shown(path), name)
                + nothing;
        // An entry without a known size is refused, as is one whose size turns negative in qint64.
        const qint64 size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : -1;
        // The size is compared alone first, so the sum is formed only from values within the limit
        // and a huge size cannot overflow it.
        if (size < 0 || size > allowed || total + size > allowed)
            return QStringLiteral("Archiv „%1“ by po rozbalení byl příliš velký (nejvýše %2 MB)")
                       .arg(shown(path), megabytes(allowed))
                + nothing;
        total += size;
        // One item is added for each archive index, so items[i] and entry i stay paired; the
        // unpacking loop opens entries by that index.
        items.append({ name, size });
    }
    const QDir target(folder);
    if (!QDir().mkpath(target.absolutePath()))
        return QStringLiteral("Složku „%1“ nelze vytvořit.").arg(shown(folder));
    const QStorageInfo disk(target.absolutePath());
    const qint64 margin = 16 * 1024 * 1024;
    // The margin of 16 MB leaves room beyond the file contents. When the free space cannot be
    // told, the check is skipped.
    if (disk.isValid() && disk.bytesAvailable() >= 0 && total + margin > disk.bytesAvailable())
        return QStringLiteral("Na disku složky „%1“ není dost místa pro rozbalení archivu „%2“ "
                              "(potřeba %3 MB, volno %4 MB)")
                   .arg(shown(folder), shown(path), megabytes(total + margin),
                       megabytes(disk.bytesAvailable()))
            + nothing;

    std::vector<char> chunk(64 * 1024);
    QSet<QString> made;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const QString out = target.absoluteFilePath(item.name);
        if (item.name.endsWith(u'/')) {
            if (!QDir().mkpath(out))
                return QStringLiteral("Složku „%1“ nelze vytvořit.").arg(shown(out));
            continue;
        }
        const QString in = QFileInfo(out).absolutePath();
        // An archive need not list its folders, so the parent is created from the file's path,
        // once per folder.
        if (!made.contains(in)) {
            if (!QDir().mkpath(in))
                return QStringLiteral("Složku „%1“ nelze vytvořit.").arg(shown(in));
            made.insert(in);
        }
        zip_file_t* entry = zip_fopen_index(archive.get(), zip_uint64_t(i), 0);
        if (!entry)
            return damaged(QStringLiteral("%1 (%2)").arg(archive_text(archive.get()), item.name));
        // Each file is made durable once, at the end, not one by one.
        QTemporaryFile file(out + QStringLiteral(".XXXXXX"));
        // Any return before the rename deletes the partial file.
        file.setAutoRemove(true);
        if (!file.open()) {
            zip_fclose(entry);
            return QStringLiteral("Soubor „%1“ nelze zapsat: %2")
                .arg(shown(out), file.errorString());
        }
        qint64 written = 0;
        QString why;
        for (;;) {
            const zip_int64_t n = zip_fread(entry, chunk.data(), chunk.size());
            if (n < 0) {
                why = damaged(QStringLiteral("%1 (%2)").arg(
                    QString::fromLocal8Bit(zip_file_strerror(entry)), item.name));
                break;
            }
            if (n == 0)
                break;
            // Counted before the write, so no entry puts more on the disk than the size that was
            // checked against the limits and the free space.
            written += n;
            // More bytes than the table of contents gives: the archive lies about its size.
            if (written > item.size) {
                why = damaged(
                    QStringLiteral("položka „%1“ má jinou délku, než uvádí obsah.").arg(item.name));
                break;
            }
            if (file.write(chunk.data(), n) != n) {
                why = QStringLiteral("Soubor „%1“ nelze zapsat: %2")
                          .arg(shown(out), file.errorString());
                break;
            }
        }
        zip_fclose(entry);
        // The data may also end early, which the check inside the loop does not see.
        if (why.isEmpty() && written != item.size)
            why = damaged(
                QStringLiteral("položka „%1“ má jinou délku, než uvádí obsah.").arg(item.name));
        if (!why.isEmpty())
            return why;
        QString error;
        // The flush hands Qt's buffered bytes to the system before the file gets its final name.
        // If it fails, the rename is not tried and error stays empty, so the file's own error is
        // shown.
        if (!file.flush() || !rename_over(file.fileName(), out, error))
            return QStringLiteral("Soubor „%1“ nelze zapsat: %2")
                .arg(shown(out), error.isEmpty() ? file.errorString() : error);
        // The temporary name is gone after the rename, so there is nothing left to remove.
        file.setAutoRemove(false);
    }
    flush_folder_to_disk(target.absolutePath());
    return {};
}

} // namespace kiv::zip
