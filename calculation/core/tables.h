// The declarations of the calculation's tables in the payroll database: the parts of
// employment `cprap` (tag `cprac`) and the payslips `pvl` (tag `cprac`, unique over live rows,
// so that two PCs calculating one employee at once cannot leave him two payslips). The fields
// come from the lists of payslip.h and parts.h; the archives of the monthly closing take the
// same fields.
#pragma once

#include "platform/db/table.h"

namespace kiv::calculation {

kiv::db::TableDecl cprap_table();
kiv::db::TableDecl pvl_table();

// The fields of a part of employment and of a payslip, for tables with the same fields
// (`archcpp`, `archpvl`).
void add_part_fields(kiv::db::TableDecl& table);
void add_payslip_fields(kiv::db::TableDecl& table);

// Adds `cprap` and `pvl` to the payroll database `kiv`.
void add_calculation_tables(kiv::db::ContainerDecl& kiv);

} // namespace kiv::calculation
