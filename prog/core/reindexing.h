// The re-indexing of every data set listed in `path`: each payroll folder first, then each
// code-list folder, the tables of each in a fixed order, every table rebuilt from its
// declaration (platform/db `reindex`, one transaction per table). A database another session
// uses is left as it was; every table or folder that could not be rebuilt is reported by name.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kiv::db {
struct SessionOptions;
}

namespace kiv::prog {

// One row of `path`: its payroll and code-list folders, as typed there.
struct DataSetFolders
{
    QString data;
    QString datacis;
};

// The tables rebuilt, in their order; a table the program does not declare is passed over.
const QStringList& reindexed_payroll_tables();
const QStringList& reindexed_code_list_tables();

struct ReindexReport
{
    // One Czech line per folder or table that was not rebuilt.
    QStringList failures;
    // Some database was left alone because another session uses it.
    bool in_use = false;
    bool complete() const { return failures.isEmpty(); }
};

// `wait` is told each folder as it begins and the text shown while the work goes on.
ReindexReport reindex_data_sets(const QList<DataSetFolders>& data_sets,
    const std::function<void(const QString&)>& wait, const db::SessionOptions& options);

} // namespace kiv::prog
