#include "calculation/core/tax.h"

#include "inputs/core/flags.h"
#include "common/payroll_rules.h"

namespace kiv::calculation {

namespace {
const Decimal zero;
const Decimal half_crown_less = Decimal::from_scaled(49, 2);
} // namespace

Decimal tax_base(const Payslip& p, const PartSums& s, const RunState& st)
{
    Decimal base = p.zakld + p.pripocet - p.pojisoc - p.pojizdr + s.PP3 - s.PP1 - s.PP2 + p.p_blb;
    if (st.zv_ano)
        base += p.zivpoj - Decimal(1000);
    if (st.pp_ano)
        base += p.pripojist - st.fikt_vymer;
    return base;
}

Decimal round_up_to_hundreds(Decimal base)
{
    // A true ceiling, so that a fraction of a crown never lowers the tax.
    return base.ceiling_to_hundreds();
}

Decimal tax_without_declaration(Decimal base, int druh_pom)
{
    if (base <= zero)
        return zero;
    // The bands end at whole crowns: a base with hellers above an edge belongs to the band
    // above it.
    if (base <= Decimal(100))
        return base.percent(20).round_up_crowns();
    const Decimal r = round_up_to_hundreds(base);
    if (base <= Decimal(18200))
        return r.percent(20);
    if (druh_pom != 0) {
        if (base <= Decimal(27600))
            return Decimal(3640) + (r - Decimal(18200)).percent(25);
        return Decimal(5990) + (r - Decimal(27600)).percent(32);
    }
    if (base <= Decimal(31000))
        return r.percent(20);
    return Decimal(6220) + (r - Decimal(31100)).percent(32);
}

bool withholding_applies(const Payslip& p, const PartSums& s, int druh_pom)
{
    return p.ozaklad.is_zero() && p.zakld + s.PP3 <= Decimal(5000) && druh_pom != 0;
}

void m2(Calculation& calc)
{
    Payslip& p = calc.pvl;
    p.danzakl = Decimal::max(tax_base(p, calc.sums, calc.state), zero);
    if (kiv::inputs::is_yes(calc.ctx.emp.prohlaseni)) {
        p.zaklad10 = zero;
        p.danmz = kiv::common::DAN(p.danzakl);
    } else {
        p.danmz = zero;
        if (withholding_applies(p, calc.sums, calc.ctx.emp.druh_pom))
            p.zaklad10 = p.danzakl;
        else
            p.danost = tax_without_declaration(p.danzakl, calc.ctx.emp.druh_pom);
    }
    calc.state.krokv2 = true;
}

Decimal withholding_tax(Decimal zaklad10, Decimal doplnka)
{
    return (zaklad10.percent(15) - half_crown_less).round_half_away(0)
        + (doplnka.percent(25) - half_crown_less).round_half_away(0);
}

Decimal tax_relief(const Payslip& p)
{
    return Decimal::min(p.danmz, p.odeti + p.ozaklad + p.oinvalida + p.ostudent);
}

Decimal child_bonus_threshold(Decimal minzp)
{
    return (minzp / Decimal(2) - half_crown_less).round_half_away(0);
}

Decimal child_bonus(const Payslip& p, const Context& ctx)
{
    if (p.zakld < child_bonus_threshold(ctx.rates.minzp) || p.odeti <= zero)
        return zero;
    Decimal remainder = p.danmz - p.ozaklad - p.oinvalida - p.ostudent;
    if (remainder < zero) {
        // The personal reliefs took the whole advance: the child relief is paid in full as the
        // bonus to a worker with a declaration; without one there is no bonus.
        if (!kiv::inputs::is_yes(ctx.emp.prohlaseni))
            return zero;
        remainder = zero;
    }
    if (remainder >= p.odeti)
        return zero;
    const Decimal bonus = p.odeti - remainder;
    if (bonus < Decimal(50))
        return zero;
    return Decimal::min(bonus, Decimal(2500));
}

void m3(Calculation& calc)
{
    Payslip& p = calc.pvl;
    p.dan10 = withholding_tax(p.zaklad10, p.doplnka);
    if (p.zaklad10 == p.danzakl) {
        p.danmz = zero;
        p.danost = zero;
    }
    p.dansleva = tax_relief(p);
    p.danbonus = child_bonus(p, calc.ctx);
    calc.state.krokv3 = true;
}

} // namespace kiv::calculation
