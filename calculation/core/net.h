// Step 4 of a calculation: the standing deductions in force summed into the payslip, the net
// income, the union fee and the payout; and the whole-wage transfer (`cela_mzda`) that sends
// the whole payout to the employee's whole-wage deduction. Crowns; each function states its
// rounding.
#pragma once

#include "calculation/core/calculation.h"
#include "calculation/core/port.h"

#include <span>

namespace kiv::calculation {

// The month's amounts of the employee's deductions in force, by the payslip field they feed.
struct DeductionSums
{
    Decimal insurance;   // O
    Decimal loans;       // P, F
    Decimal savings;     // I, S
    Decimal other;       // every other kind but E
    Decimal fixed;       // E with "FI"
    Decimal preferential;     // E with "PR"
    Decimal non_preferential; // E with "NP"
    bool savings_found = false; // an I or S row in force
    Decimal total() const { return insurance + loans + savings + other; }
    bool has_distraints() const
    {
        return !fixed.is_zero() || !preferential.is_zero() || !non_preferential.is_zero();
    }
};

// The employee's rows in force in the period, in stored order, summed by kind.
DeductionSums sum_deductions(std::span<const kiv::inputs::StandingDeduction> ptrv, int cprac,
                             const kiv::personnel::Period& period);

// `cisty`: the other parts' gross less their premiums + gross + capital income - premiums -
// taxes - settlement + relief. No rounding.
Decimal net_income(const Payslip& p, const PartSums& sums);
// The amount the union fee is graded by: gross less taxes and premiums, the other parts'
// gross less their premiums, relief and bonus, with the benefits when `with_benefits`.
Decimal union_fee_base(const Payslip& p, const PartSums& sums, bool with_benefits);
// `oh`: 0 for a non-member; 1 % of net and benefits rounded half away to whole crowns with the
// site option and the benefits setting; otherwise the graded table;
// at most 266 crowns, and never below 0.
Decimal union_fee(const Calculation& calc);
// `doplat`: what is paid out: gross and the other income less premiums, taxes, deductions,
// union fee, advance, what was paid already and meals, with the other parts' gross less their
// premiums, the contributions, relief, bonus, and less the distraints. No rounding.
Decimal payout(const Payslip& p, const PartSums& sums);

Message distraint_message();
Message pension_mismatch_message();
Message whole_wage_missing_message();

// Step 4 as the whole run has it: fills the distraint fields from the rows, sets `vyplac` to
// the pension contribution, and warns of distraints (calc.state.exekuce).
void step4_run(Calculation& calc, CalculationPort& port);
// `m4`: step 4 alone: keeps the distraint fields, raises `vyplac` to the pension contribution
// only when it is lower (with a message), no distraint warning.
void m4(Calculation& calc, CalculationPort& port);

// Before step 4 of a run with a whole-wage transfer: the month's amount of every whole-wage
// row of the employee is set to 0, so that no earlier payout counts as a deduction.
void zero_whole_wage(Calculation& calc);
// `cela_mzda`: with the employee's whole wage going to savings, the first whole-wage row
// (in stored order) takes the payout as its month's amount, any further one 0; the payout
// joins the deductions (and the savings when the savings rows count) and becomes 0.
// Without such a row a message, and nothing changes.
void cela_mzda(Calculation& calc, CalculationPort& port);

} // namespace kiv::calculation
