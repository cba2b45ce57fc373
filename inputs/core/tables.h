// The declarations of the input tables in the payroll database: the absences of the month
// `pabs` (tag `cprac`) and the standing deductions `ptrv` (tags `cprac`, `typsr` in Czech
// order, `datod`), and the reading of one employee's rows of each in their stored order.
#pragma once

#include "inputs/core/absences.h"
#include "inputs/core/deductions.h"
#include "platform/db/row_stream.h"
#include "platform/db/session.h"

#include <QStringList>
#include <vector>

namespace kiv::inputs {

kiv::db::TableDecl pabs_table();
kiv::db::TableDecl ptrv_table();
// The fields of an absence, for the archives with the same fields (`archabs`, `archdnp`).
void add_absence_fields(kiv::db::TableDecl& table);

// Adds `pabs` and `ptrv` to the payroll database `kiv`.
void add_input_tables(kiv::db::ContainerDecl& kiv);

// The live rows of one employee, in the order they were stored.
std::vector<Absence> read_absences(kiv::db::Session& session, int cprac);
std::vector<StandingDeduction> read_deductions(kiv::db::Session& session, int cprac);

// The columns those readers select ("_recno" first) and the row value made of them, for
// readers that select the same columns their own way: from a query's row, or from a stream's
// current row whose columns from `first` on are these.
const QStringList& absence_columns();
Absence absence_of(const QList<kiv::db::Value>& row);
Absence absence_of(const kiv::db::RowStream& row, int first);
const QStringList& deduction_columns();
StandingDeduction deduction_of(const QList<kiv::db::Value>& row);
StandingDeduction deduction_of(const kiv::db::RowStream& row, int first);

} // namespace kiv::inputs
