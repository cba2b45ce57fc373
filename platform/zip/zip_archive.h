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

// Unpacks every entry into `folder` (created when missing), refusing the whole archive before
// anything is written when any entry name is not safe or any entry is a link. Each file is written
// under a temporary name and renamed. Empty text, or the Czech reason.
QString unpack_archive(const QString& path, const QString& folder);

} // namespace kiv::zip
