// The carry-overs of the real closing into the employee master `kmen`: for each payslip of the
// month, the holiday days taken in the year (`dovcer`, as the payslip counts them), the overtime
// hours of the year (`celkemph` + `p25` + `p50`) and the profit share by `prizhv` (0 adds it to
// `doplhv`, 1 makes it the new `zalhv`, 2 the new `doplhv`). A payslip whose employee has no
// master row is skipped.
#pragma once

#include "closing/core/closing_run.h"

namespace kiv::closing {

// The step "převod hodnot do kmenových údajů"; reports "carry_over:<cprac>" after each
// employee.
void carry_over_to_kmen(ClosingRun& run);
ClosingStep carry_over_step();

} // namespace kiv::closing
