// Timing of the year closing's backup: the year closing run up to its backup written (the data
// set held for writing and checked, the data folder packed), and its plain bound, each database
// copied by SQLite's online backup and the copies deflated into a zip by libzip, nothing checked.
//
//   fill_closed_year(session);                        // once, on a copy of the data set
//   BackupFigures b = measure_year_backup(session);
//   BackupFigures p = plain_backup_bound(data_folder, out);   // b.seconds / p.seconds
#pragma once

#include "platform/db/session.h"

#include <QString>

namespace kiv::bench {

struct BackupFigures
{
    bool ok = false;
    QString message; // why not ok
    double seconds = 0;
    qint64 bytes = 0; // the archive's size
    QString file; // the archive written
};

// Turns the open month's data set into one of a closed year: the payslips, the other parts of
// employment and the absences archived twelve times, as twelve monthly closings leave them, and
// the period the one after December's closing.
// Gives the number of payslip rows archived, or -1 with `error` set.
qint64 fill_closed_year(kiv::db::Session& session, QString& error);

// The year closing started on `session` and timed until its backup is written (into `zaloha`
// beside the data folder); then it is not continued, and the data stay as they were.
BackupFigures measure_year_backup(kiv::db::Session& session);

// The bound: every database of `data_folder` copied by the online backup and deflated into
// "<out_folder>/bound.zip".
BackupFigures plain_backup_bound(const QString& data_folder, const QString& out_folder);

} // namespace kiv::bench
