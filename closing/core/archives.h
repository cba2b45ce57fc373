// The year archives of the closed months: `archpvl` (payslips), `archcpp` (the parts of
// employment other than the main one), `archdnp` (liquidated absences with sickness-insurance
// benefits) and `archabs` (absences of the main employment), and the previous year's copies
// `pvlold` and `dnpold` that the year closing makes. Each archive has the fields of its source
// table; rows are copied field by field by name and never changed afterwards.
#pragma once

#include "platform/db/session.h"
#include "platform/db/table.h"

namespace kiv::closing {

kiv::db::TableDecl archpvl_table();
kiv::db::TableDecl archcpp_table();
kiv::db::TableDecl archdnp_table();
kiv::db::TableDecl archabs_table();
kiv::db::TableDecl pvlold_table();
kiv::db::TableDecl dnpold_table();

// Adds the six archives to the payroll database `kiv`, and the closing's own tables
// (closing_tables.h).
void add_archive_tables(kiv::db::ContainerDecl& kiv);

// Appends to `archive` a copy of every live row of `source` that `condition` selects (an SQL
// condition written by the program, values only as `params`), in the source's stored order.
// Every field that both tables declare is copied; a field of only one of them is left out.
// Gives the number of rows appended. Meant for a job inside a transaction.
qint64 copy_rows(kiv::db::Session& session, const QString& source, const QString& archive,
    const QString& condition = QStringLiteral("1"), const kiv::db::Params& params = {});

// The period `vo` of the row appended last to `archpvl`, trimmed; empty when it has none.
QString last_archived_period(kiv::db::Session& session);
bool archpvl_has_rows(kiv::db::Session& session);

} // namespace kiv::closing
