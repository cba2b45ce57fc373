// The backup of the real monthly closing: a consistent copy of the data folder (the folder of
// the payroll database), taken before the closing changes anything, packed into
// "uzaverka_" + month + ".zip" in the folder `zaloha` beside the data folder. SQLite files are
// copied with SQLite's online backup (never as files that may be being written): the data set's
// own databases through the closing's connection, which holds the data set for writing, and any
// other database of the folder through a connection of its own; journal files are left out and
// other files packed as they are. Each copy is checked by SQLite before it is packed, and the
// archive is written fresh (never merged into an older file of the same name) and checked by
// reopening it before it takes its name. Working files that an interrupted backup left in
// `zaloha` are removed by a later one.
#pragma once

#include "platform/db/session.h"

#include <QString>

namespace kiv::closing {

// "<parent of the data folder>/zaloha/uzaverka_<month>.zip", month "01" to "12".
QString closing_backup_path(const QString& data_folder, const QString& month);
// The folder of the session's payroll database `kiv`.
QString data_folder_of(const kiv::db::Session& session);

struct BackupResult
{
    bool ok = false;
    QString file; // the archive written
    QString message; // Czech reason when not ok
};

// Makes and checks the backup; creates the folder `zaloha` when it is missing.
BackupResult make_closing_backup(kiv::db::Session& session, const QString& month);
// The same backup into `archive_file` (the year closing's own name); `zaloha` working files of
// an interrupted one are removed the same way.
BackupResult make_backup(kiv::db::Session& session, const QString& archive_file);

// The same consistent, checked backup of any data folder into the archive `archive` (a fresh
// file; the folder of the archive is created when missing). Used by the manual backup too.
BackupResult pack_data_folder(const QString& data_folder, const QString& archive);

} // namespace kiv::closing
