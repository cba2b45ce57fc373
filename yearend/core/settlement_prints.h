// The prints of the annual tax settlement: the settlement rows of a range of employees with
// their master data and children (`C_TISK`), the employer's values, the checks of the print
// button and the three prints as declarations of the print mechanism.
#pragma once

#include "prints/core/print.h"

#include <optional>

namespace kiv::yearend {

// The checks of the print button in their order; `sestava` 0 and the numbers 0 mean "not
// chosen".
std::optional<QString> settlement_print_refusal(int sestava, int odcprac, int docprac);

// `C_TISK`: the rows of `rvd` whose employee is in the range and in `kmen`, by number, with
// `jmeno`, `prijmeni`, `r_cislo`, the permanent address and `vdeti` (the children as
// "name-birth number", joined by ", ").
kiv::db::ResultSet settlement_print_rows(kiv::db::Session& session, int odcprac, int docprac);

// The employer's values the layouts print.
kiv::report::Variables settlement_print_variables(kiv::db::Session& session);

// Print 1, 2 or 3 ("tkivsr1" .. "tkivsr3", output names "RV1" .. "RV3") over the range.
kiv::prints::PrintDecl settlement_print(int sestava, int odcprac, int docprac);

} // namespace kiv::yearend
