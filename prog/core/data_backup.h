// The manual backup of a data set's folder and its restore from an archive. The backup is the
// monthly closing's consistent backup (each database copied by SQLite and checked, the archive
// written fresh and checked), named by today's date in the folder `zaloha` beside the data
// folder. The restore takes any archive of that folder (manual, monthly or year closing): it
// checks the archive, unpacks it into a working folder beside the data folder, checks every
// database there, and only then swaps the working folder in for the data folder; the old data
// folder is kept beside it until the swap succeeded.
#pragma once

#include <QDate>
#include <QString>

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

// Limits that refuse an archive which would fill the disk.
struct RestoreLimits
{
    int max_entries = 10000;
    qint64 max_unpacked = qint64(8) * 1024 * 1024 * 1024;
};

// Empty text on success, else the Czech reason; on failure the data folder is as it was.
QString restore_data_folder(
    const QString& archive, const QString& data_folder, const RestoreLimits& limits = {});

} // namespace kiv::prog
