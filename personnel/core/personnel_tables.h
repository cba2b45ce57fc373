// The employee's satellite tables and the one place that puts the personnel tables into the
// payroll database's declaration.
//   vyzosoby: dependants (children, spouse) of an employee, in order of entry;
//   soubpp:   an informative list of the employee's concurrent employments;
//   dalpp:    a further per-employee table that only the renumbering and the deletion of an
//             employee touch; it names no field but `cprac`.
#pragma once

#include "platform/db/table.h"

namespace kiv::personnel {

kiv::db::TableDecl vyzosoby_table();
kiv::db::TableDecl soubpp_table();
kiv::db::TableDecl dalpp_table();

// Adds `minfo`, `kmen`, `vyzosoby`, `soubpp` and `dalpp` to the payroll database `kiv`, and
// the two payments tables that follow an employee's number, `kmen_deleni` and `stalpla`.
void add_personnel_tables(kiv::db::ContainerDecl& kiv);

// Adds the code list of cost centres `cisstr` to the code-list database `cis`.
void add_personnel_code_lists(kiv::db::ContainerDecl& cis);

} // namespace kiv::personnel
