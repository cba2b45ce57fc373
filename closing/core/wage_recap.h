// The wage recap of the real closing (`uctovani`): empties `kivuce` and rebuilds `pomocny` as
// one row of the month's wage costs by category of employee and line of the part, the other
// personnel costs, the employees' and the employer's insurance (summed cost centre by cost
// centre, rounded per centre) and the month's totals of the payslips. Partners and members
// (`clen` "A") count only in the total social base.
//
// A main part takes the hour share `prach` / `odpr` of its payslip's amounts. A payslip without
// hours gives the share 1 to the employee's first main part (in stored order) and 0 to his
// others, so the payslip's amounts are counted once.
#pragma once

#include "closing/core/closing_run.h"
#include "platform/decimal/decimal.h"

#include <map>

namespace kiv::closing {

// The recap's amounts by column number (1 to 56 without 26).
using WageRecap = std::map<int, kiv::decimal::Decimal>;

// Steps 1 to 9 over the open month's `pvl`, `cprap` and `kmen`, without writing.
WageRecap wage_recap(kiv::db::Session& session);

// `uctovani`: deletes every row of `kivuce` and `pomocny` and appends the recap as the one row
// of `pomocny`.
void uctovani(ClosingRun& run);
ClosingStep wage_recap_step();

} // namespace kiv::closing
