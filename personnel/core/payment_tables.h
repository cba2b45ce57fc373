// Two tables of the payments subsystem that name an employee by his number `cprac`:
//   kmen_deleni: the division keys of an employee's wage costs, one row per share;
//   stalpla:     the employer's standing payments (a row of the kind "O" names an employee).
// They are declared here, with the employee's own tables, because the change of an employee's
// number rewrites them too; the payments core takes these declarations and adds no others.
#pragma once

#include "platform/db/table.h"

namespace kiv::personnel {

kiv::db::TableDecl kmen_deleni_table();
kiv::db::TableDecl stalpla_table();

} // namespace kiv::personnel
