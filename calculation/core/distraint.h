// The month's distraints of wages ("Exekuce"): from the net pay and the sickness benefits above
// the protected amount, one attachable amount, of which the priority distraints are served
// first and the non-priority ones from what is left of their share. The amount of each kind goes
// into the month's amount `mes` of its first row in force with a balance, bounded by that
// balance, and into the payslip (`exep`, `exen`). Whole crowns.
#pragma once

#include "calculation/core/calculation.h"

#include <optional>

namespace kiv::calculation {

// The constants of the computation, in crowns.
inline constexpr int distraint_protected = 3857; // the part no distraint may take
inline constexpr int distraint_per_dependant = 965; // added per dependant
inline constexpr int distraint_limit = 5785; // the remainder above it is taken in full
inline constexpr int distraint_non_priority = 1929; // the share of everyone from the limit
inline constexpr int distraint_priority = 3857; // the share of priority claims from it

// The protected amount: 3857 + 965 per dependant (none below 0).
Decimal protected_amount(int vyz_osoby);
// The remainder x: net pay + sickness benefits - the protected amount.
Decimal distraint_remainder(const Payslip& p, int vyz_osoby);

// What may be taken from the remainder x: everything attachable (the priority claims may take
// all of it) and the share the non-priority claims may take of it. Above the limit the excess
// plus 3857 and 1929; up to it two thirds and one third of x, rounded half away to whole
// crowns; 0 for a remainder of 0 or less.
struct AttachableAmounts
{
    Decimal all;
    Decimal non_priority;
};
AttachableAmounts attachable_amounts(Decimal remainder);

// The first row of the employee with kind E and the distraint kind ("PR", "NP"; both compared
// trimmed and in capitals) in force in the period with a balance other than 0; its index, or
// nothing.
std::optional<std::size_t> first_open_distraint(const Calculation& calc, QStringView kind);

struct DistraintOutcome
{
    std::optional<Decimal> priority; // written into exep and its row, when there is a row
    std::optional<Decimal> non_priority; // written into exen and its row, when there is a row
};

// "Exekuce" on the payslip under review: computes and writes both kinds. The priority claims
// take first, up to their balance; the non-priority ones then take what is left of their share
// (the priority claims use the priority third before they reach the common one), up to their
// balance. Together they never exceed what the payout holds besides them, so the payout does not
// go negative through a distraint; the non-priority amount gives way first.
DistraintOutcome compute_distraints(Calculation& calc);

} // namespace kiv::calculation
