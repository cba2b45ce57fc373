// The instalments of standing deductions (`srazky`) of the real closing: every deduction that
// repays a debt (kinds F "Půjčka FKSP", N "Náhrady škod" and E "Exekuce") of an employee with a
// payslip in the closed month is paid down by one month amount; when less than one month
// amount would then remain, the rest becomes the next and last month amount.
//
// Only deductions in force in the closed month are paid down: one whose start month lies after
// it was not deducted and keeps its balance. A deduction with a negative month amount is left
// as it is (it would raise the balance).
#pragma once

#include "closing/core/closing_run.h"
#include "platform/decimal/decimal.h"

namespace kiv::closing {

struct Instalment
{
    kiv::decimal::Decimal mes; // month amount
    kiv::decimal::Decimal zbyvapu; // remaining balance
};

// One month's instalment of a deduction in force with a month amount of at least 0.
Instalment paid_down(const Instalment& before);

// `srazky`: reports "instalments:<cprac>" after each employee.
void srazky(ClosingRun& run);
ClosingStep instalments_step();

} // namespace kiv::closing
