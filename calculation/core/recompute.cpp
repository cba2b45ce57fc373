/*
 * Carries the assessment bases on the payslip on to the premiums, the tax base and the net, in
 * that order.
 */
#include "calculation/core/recompute.h"

#include "calculation/core/insurance.h"
#include "calculation/core/net.h"
#include "calculation/core/tax.h"
#include "inputs/core/flags.h"

namespace kiv::calculation {

void m5(Calculation& calc)
{
    const Employee& e = calc.ctx.emp;
    Payslip& p = calc.pvl;
    if (!keeps_days_without_pay(calc.ctx))
        calc.totals.B9 = Decimal();
    // Taken before `agreement_base` changes the health base for kinds 0 and above 4; with
    // `zp_stat` set, the adjusted base is used instead.
    Decimal own_health_base = p.zpzaklad;
    if (e.druh_pom > 4 || e.druh_pom == 0) {
        p.spzaklad = agreement_base(p.spzaklad);
        p.zpzaklad = agreement_base(p.zpzaklad);
    }
    if (kiv::inputs::is_yes(e.zp_stat))
        own_health_base = p.zpzaklad;
    employee_premiums(p, e, own_health_base);
    p.danzakl = tax_base(p, calc.sums, calc.state);
    p.cisty = net_income(p, calc.sums);
    calc.state.krokv1 = true;
}

} // namespace kiv::calculation
