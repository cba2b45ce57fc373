// The database files of a data set are read only through SQLite.
//
// The rule: no code of the program opens, reads, hashes or copies a database file by its path
// (QFile, QSaveFile, std::ifstream, fopen, QCryptographicHash over the file, QFile::copy, a zip
// source over the file), because a session of this process may have it open. On POSIX the
// record locks SQLite takes are fcntl locks, and closing ANY descriptor of a file drops every
// such lock the process holds on it: a backup that merely peeks at the file's first bytes while
// the closing's connection holds the data set for writing lets another PC's store in under the
// closing, whose later pages then overwrite it. SQLite's own file layer knows the files its
// connections have open and keeps such a descriptor until the locks are gone, so whatever needs a
// database file's content goes through it: these helpers, the online backup, or the session's
// own connection. Looking a file up by name (QFileInfo::exists, size, dates, QDir listings,
// rename, remove) opens nothing and is allowed.
#pragma once

#include <QString>

namespace kiv::db {

// True when `path` is a SQLite database file (its first 16 bytes are SQLite's mark), read
// through SQLite's own file layer, never through a descriptor of the program's. A file that is
// missing, unreadable or shorter than the mark is no database. This is the one way the program
// tells a database file from any other file of a folder.
bool is_database_file(const QString& path);

// Copies the database `source` into the new file `target` (which must not exist) by SQLite's
// online backup, all pages in one step through a read-only connection of its own, so the copy is
// one consistent state even while sessions of this or another process have the source open (a
// session holding it for writing keeps others from changing it meanwhile); then runs the quick
// check over the copy (the indexes in Czech order too). Empty on success, else the Czech reason.
QString copy_database_file(const QString& source, const QString& target);

} // namespace kiv::db
