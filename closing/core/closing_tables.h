// The tables the real closing fills besides the archives: the survey of average earnings (`mi`,
// the employer's one row, and `mp`, one row per surveyed employee; declared with the survey in
// personnel/core/survey_export.h), the wage recap `pomocny` (one row of the amounts `p1` to
// `p56`, no `p26`) and `kivuce`, which every real closing empties and nothing fills.
#pragma once

#include "platform/db/table.h"

namespace kiv::closing {

kiv::db::TableDecl pomocny_table();
kiv::db::TableDecl kivuce_table();

// The numbers of the recap's columns, 1 to 56 without 26.
const QList<int>& pomocny_columns();

// Adds the four tables to the payroll database `kiv`.
void add_closing_tables(kiv::db::ContainerDecl& kiv);

} // namespace kiv::closing
