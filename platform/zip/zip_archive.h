// The program's one zip layer, over libzip: archives built in memory (document packages) or
// written as files (data backups), read back entry by entry, checked and unpacked. A file is
// written under a temporary name in its folder, checked by reopening it (the table of contents,
// then every entry read whole against its checksum and its expected size), and only then
// renamed over the target, so a failed or interrupted write never leaves a broken archive under
// the target's name and never merges into an older archive of that name.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace kiv::zip {

// One entry to pack: the bytes in memory, or (when `file` is set) the contents of that file,
// read while the archive is written.
struct Entry
{
    QString name; // path inside the archive, "/" between folders
    QByteArray bytes;
    QString file;
    bool stored = false; // true: kept uncompressed (the "mimetype" of a document package)
};

struct EntryInfo
{
    QString name;
    qint64 size = 0; // uncompressed bytes
    bool link = false; // marked as a symbolic link (its bytes name where it points)
};

// An entry name is safe when it is relative and stays inside the folder it is unpacked into:
// not empty, no leading "/" or drive letter, no "\", no "." or ".." component.
bool is_safe_entry_name(const QString& name);

// The whole archive in memory, or an empty array and the Czech reason in `error`.
QByteArray build_archive(const QList<Entry>& entries, QString& error);

// Writes a new archive at `path` (any older file of that name is replaced, never added to) and
// checks it before it takes the name. Gives an empty text, or the Czech reason it failed; on
// failure `path` is as it was and no temporary file is left.
QString write_archive(const QString& path, const QList<Entry>& entries);

// Opens the archive and reads every entry whole, so that a damaged entry is found. Gives an
// empty text and the entries in `entries`, or the Czech reason.
QString check_archive(const QString& path, QList<EntryInfo>* entries = nullptr);

// Reads one entry whole. Empty text, or the Czech reason (no such entry among them).
QString read_entry(const QString& path, const QString& name, QByteArray& bytes);

// What an unpacking may give: more entries, or more bytes in all, than these refuse the
// archive before anything is written. The bytes are limited further to `max_ratio` times the
// archive's size (at least `ratio_floor`), so that a small archive cannot claim a huge content,
// and to the free space of the target's disk.
struct UnpackLimits
{
    int max_entries = 10000;
    qint64 max_unpacked = qint64(8) * 1024 * 1024 * 1024;
    qint64 max_ratio = 100;
    qint64 ratio_floor = qint64(256) * 1024 * 1024;
};

// Why the entry name would not name the same file on every system the program runs on (a
// control character, a device name of Windows, a component ending in a blank or a dot), in
// Czech; empty when it is portable.
QString portability_problem(const QString& name);

// Unpacks every entry into `folder` (created when missing) in one pass over the archive, each
// entry streamed to its file under a temporary name and renamed; the bytes read are held
// against the size the archive gives and against the limits, so that no entry is ever held in
// memory whole and a lying archive is stopped at once. The whole archive is refused before
// anything is written when an entry name is not safe or not portable, two names differ only in
// case, an entry is a link, or the limits are exceeded. A damaged entry stops the unpacking
// with the files before it written: unpack into a fresh folder. Empty text, or the Czech
// reason.
QString unpack_archive(const QString& path, const QString& folder, const UnpackLimits& limits = {});

} // namespace kiv::zip
