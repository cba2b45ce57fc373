// The manual backup of a data set's folder and its restore from an archive. The backup is the
// monthly closing's consistent backup (each database copied by SQLite and checked, the archive
// written fresh and checked), named by today's date in the folder `zaloha` beside the data
// folder. The restore takes any archive of that folder (manual, monthly or year closing): it
// unpacks it in one pass into a working folder beside the data folder, checks that it is this
// program's data set and every database there, and only then swaps the working folder in for
// the data folder; the old data folder is kept beside it until the swap succeeded, and the swap
// is recorded beside them so that one cut short is finished or undone at the next opening.
#pragma once

#include "platform/db/table.h"

#include <QDate>
#include <QString>
#include <functional>

namespace kiv::prog {

// "<parent of the data folder>/zaloha/zaloha_DD.MM.YYYY.zip".
QString manual_backup_path(const QString& data_folder, const QDate& day);

struct DataBackupResult
{
    bool ok = false;
    QString file; // the archive written
    QString message; // Czech end message or reason
};

DataBackupResult back_up_data_folder(const QString& data_folder, const QDate& day);

// How a restore is done. The limits refuse an archive which would fill the disk.
struct RestoreOptions
{
    int max_entries = 10000;
    qint64 max_unpacked = qint64(8) * 1024 * 1024 * 1024;
    // The catalogue whose containers the archive's databases must belong to (their version
    // mark no newer); null: the program's.
    const db::Catalog* catalog = nullptr;
    // The data set's code-list database; when it lies in the data folder, the archive must hold
    // it at its place too.
    QString code_list_file;
    // Called at each step of the swap of the folders ("unpacked", "marked", "aside",
    // "swapped", "cleaned"); for the tests that kill a restore between them.
    std::function<void(const QString&)> step;
};

// Empty text on success, else the Czech reason; on failure the data folder is as it was. The
// archive must hold the data set where the backup puts it: the payroll database "kiv.db" (and
// the code-list database when it lies in the data folder) at its place, of this program and no
// newer, every database of the archive passing SQLite's check. Refused while any session (of
// another PC or of this process) is registered on the data set's databases; the databases are
// held for the swap, so that nobody comes in meanwhile. The swap of the folders is recorded
// beside the data folder first, so that a swap cut short is finished or undone by
// finish_interrupted_restore().
QString restore_data_folder(
    const QString& archive, const QString& data_folder, const RestoreOptions& options = {});

// Finishes or undoes a restore of the data folder that was cut short (the process killed, the
// PC stopped) and gives the Czech message that tells the clerk which; empty when there was none
// or a restore of that folder is running right now. Run before a data set is opened.
QString finish_interrupted_restore(const QString& data_folder);

} // namespace kiv::prog
