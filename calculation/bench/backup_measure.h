// Timing of the year closing's backup: the data folder packed as the year closing packs it
// (its connection holding the data set for writing), and its plain bound, each database copied
// by SQLite's online backup and the copies deflated into a zip by libzip, nothing checked.
//
//   fill_closed_year(session);                        // once, on a copy of the data set
//   BackupFigures b = measure_year_backup(session, out);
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
};

// Turns the open month's data set into one of a closed year: the payslips, the other parts of
// employment and the absences archived twelve times, as twelve monthly closings leave them.
// Gives the number of payslip rows archived, or -1 with `error` set.
qint64 fill_closed_year(kiv::db::Session& session, QString& error);

// The backup of the year closing into "<out_folder>/ruzaverka_bench.zip", inside a write
// transaction of `session` as the year closing makes it.
BackupFigures measure_year_backup(kiv::db::Session& session, const QString& out_folder);

// The bound: every database of `data_folder` copied by the online backup and deflated into
// "<out_folder>/bound.zip".
BackupFigures plain_backup_bound(const QString& data_folder, const QString& out_folder);

} // namespace kiv::bench
