// Steps 2 and 3 of a calculation (`m2`, `m3`): the tax base, the monthly advance of a worker
// with a signed declaration or the tax of one without, the 15 % withholding tax on small
// incomes, the relief applied and the child bonus. Whole crowns; each function states its
// rounding.
#pragma once

#include "calculation/core/calculation.h"

namespace kiv::calculation {

// The tax base before it is raised to 0: gross + addition - premiums + the other parts' gross
// less their premiums + liability payment + the contributions above their free amounts.
Decimal tax_base(const Payslip& p, const PartSums& sums, const RunState& state);
// A base rounded up to hundreds: the ceiling to whole hundreds (31000.50 gives 31100).
Decimal round_up_to_hundreds(Decimal base);
// `danost`: the tax of a worker without a signed declaration, by bands of the base (20 %,
// 25 %, 32 %, the officer's two bands); 20 % of a base up to 100 is rounded up to whole
// crowns, a larger base is first rounded up to hundreds.
Decimal tax_without_declaration(Decimal base, int druh_pom);
// The whole base is taxed by withholding: no basic relief, gross with the other parts at most
// 5000 crowns, not an officer.
bool withholding_applies(const Payslip& p, const PartSums& sums, int druh_pom);

// `m2`: step 2 on calc.pvl.
void m2(Calculation& calc);

// `dan10`: 15 % of the withholding base and 25 % of the capital income, each rounded down
// (0.49 taken off, then half away from zero).
Decimal withholding_tax(Decimal zaklad10, Decimal doplnka);
// `dansleva`: the advance, at most the sum of the four reliefs.
Decimal tax_relief(const Payslip& p);
// Half the minimum wage, rounded down to whole crowns: the gross that earns a child bonus.
Decimal child_bonus_threshold(Decimal minzp);
// `danbonus`: the part of the child relief the advance left after the personal reliefs cannot
// take, between 50 and 2500 crowns; with a signed declaration an advance below the personal
// reliefs leaves the whole child relief. 0 below the threshold or without a child relief.
Decimal child_bonus(const Payslip& p, const Context& ctx);

// `m3`: step 3 on calc.pvl.
void m3(Calculation& calc);

} // namespace kiv::calculation
