/*
 * Turns the payslip's components into the social and health assessment bases and then into the
 * employee's premiums. The small functions hold one rule and its rounding; m1 calls them in a
 * fixed order on calc.pvl, because later amounts read earlier ones: the gross, the free
 * contribution amounts, the common base and its additions, the agreement limit, the state
 * deduction or minimum, the premiums. Two health bases travel along: the full one, which may be
 * raised, and the employee's own, from which the employer's share is taken.
 */
#include "calculation/core/insurance.h"

#include "inputs/core/flags.h"

namespace kiv::calculation {

using kiv::inputs::is_no;
using kiv::inputs::is_yes;

namespace {
const Decimal zero;
const Decimal rate_social = Decimal::from_scaled(8, 0);
const Decimal rate_social_employer = Decimal::from_scaled(26, 0);
const Decimal rate_health = Decimal::from_scaled(135, 1);
const Decimal rate_health_employer = Decimal::from_scaled(9, 0);
} // namespace

Decimal social_premium(Decimal spzaklad)
{
    return spzaklad.percent(rate_social).round_up_crowns();
}

Decimal employer_social_premium(Decimal spzaklad)
{
    return spzaklad.percent(rate_social_employer).round_up_crowns();
}

Decimal health_premium_total(Decimal zpzaklad)
{
    return zpzaklad.percent(rate_health).round_up_crowns();
}

Decimal employer_health_share(Decimal own_base)
{
    return own_base.percent(rate_health_employer).round_half_away(0);
}

// A health base above the own base raises only the employee's part: with 15 000 and 10 000 the
// total is 2 025, the employer's share 900, and the employee pays 1 125. The floor at 0 matters
// when the share exceeds the total.
Decimal employee_health_premium(Decimal zpzaklad, Decimal own_base)
{
    return Decimal::max(health_premium_total(zpzaklad) - employer_health_share(own_base), zero);
}

// Taken as a difference from the same rounded total, so the two premiums add up to it exactly.
Decimal employer_health_premium(Decimal zpzaklad, Decimal pojizdr)
{
    return health_premium_total(zpzaklad) - pojizdr;
}

Decimal social_base_of_components(const Payslip& p, const AbsenceTotals& totals)
{
    return p.zmzda + p.osoh + p.p25k + p.p50k + p.pripost + p.prem + p.ofv + p.premielz + p.natural
        + p.odvp + p.placsvat + p.dovnah + p.ostnah + p.minmzda + p.auto_ + p.sone + p.pohot
        + p.pripl5 + p.pripl6 + p.pripl7 + p.ostod + p.podilhv - totals.C3 + p.p_blb;
}

Decimal unexcused_hours_value(const Context& ctx, const AbsenceTotals& totals)
{
    return (totals.B4 * ctx.emp.prunahpz).round_half_away(0);
}

Decimal fikt_vymer(Decimal zakld)
{
    return zakld.percent(5).round_half_away(0);
}

bool builds_bases(int druh_pom)
{
    return druh_pom != 7 && druh_pom != 0;
}

bool keeps_days_without_pay(const Context& ctx)
{
    const Employee& e = ctx.emp;
    return !(
        is_yes(e.zp_stat) || e.druh_pom > 2 || e.druh_pom == 0 || e.tzp == 3 || is_no(e.zp_min));
}

Decimal days_without_pay_base(const Context& ctx, const AbsenceTotals& totals)
{
    if (ctx.pocdni.is_zero())
        return zero;
    return (ctx.rates.minzp * totals.B9 / ctx.pocdni).round_half_away(0);
}

// With a minimum wage of 8 000, 20 days worked and PP6 of 5 the result is 6 000. The empty result
// keeps a month without days from dividing by zero.
std::optional<Decimal> prorated_minimum_health_base(const Context& ctx, const AbsenceTotals& totals)
{
    if (ctx.pocdni.is_zero())
        return std::nullopt;
    return (ctx.rates.minzp * (ctx.pocdni - totals.PP6) / ctx.pocdni).round_half_away(0);
}

bool minimum_health_base_applies(const Context& ctx, const AbsenceTotals& totals)
{
    const Employee& e = ctx.emp;
    // Entry on DATUM1 itself, or no valid entry date, does not count as later.
    const bool entered_later = e.nastup.isValid() && e.nastup > totals.DATUM1;
    return (e.druh_pom == 1 || e.druh_pom == 2) && e.tzp != 3 && !e.denuvaz.is_zero()
        && !is_no(e.zp_min) && !entered_later;
}

// The limit itself is kept: 399.99 becomes 0, 400 stays; a negative base becomes 0 too.
Decimal agreement_base(Decimal base)
{
    return base < Decimal(400) ? zero : base;
}

Message fksp_question()
{
    return { QStringLiteral("Má být položka FKSP zahrnuta do základů pojistného?"),
        MessageIcon::Information };
}

void m1(Calculation& calc, CalculationPort& port)
{
    const Context& c = calc.ctx;
    const Employee& e = c.emp;
    Payslip& p = calc.pvl;
    RunState& st = calc.state;

    p.zakld = gross_components(p);

    // The free amounts of the contributions; the tax base takes their excess for every kind.
    st.fikt_vymer = fikt_vymer(p.zakld);
    st.zv_ano = p.zivpoj > Decimal(1000);
    st.pp_ano = p.pripojist > st.fikt_vymer;

    Decimal own_health_base;
    // Kinds 7 and 0 skip this and keep the bases already in the payslip; employee_premiums still
    // charges social insurance on them.
    if (builds_bases(e.druh_pom)) {
        p.spzaklad = social_base_of_components(p, calc.totals);
        p.zpzaklad = p.spzaklad + unexcused_hours_value(c, calc.totals);
        p.spzaklad += p.odjub;
        p.zpzaklad += p.odjub;
        if (st.zv_ano) {
            // Only the part above 1 000 counts: 1 200 adds 200 to both bases.
            p.spzaklad += p.zivpoj - Decimal(1000);
            p.zpzaklad += p.zivpoj - Decimal(1000);
        }
        if (st.pp_ano) {
            p.spzaklad += p.pripojist - st.fikt_vymer;
            p.zpzaklad += p.pripojist - st.fikt_vymer;
        }
        if (!p.fksp.is_zero() && port.ask(fksp_question())) {
            p.spzaklad += p.fksp;
            p.zpzaklad += p.fksp;
        }
        // Must come before days_without_pay_base reads B9 below.
        if (!keeps_days_without_pay(c))
            calc.totals.B9 = zero;
        // Saved before the days without pay and any raise to the minimum, so the employer bears no
        // share of those.
        own_health_base = p.zpzaklad;
        p.zpzaklad += days_without_pay_base(c, calc.totals);
        if (e.druh_pom > 4) {
            p.spzaklad = agreement_base(p.spzaklad);
            p.zpzaklad = agreement_base(p.zpzaklad);
        }
        if (is_yes(e.zp_stat)) {
            p.zpzaklad = Decimal::max(p.zpzaklad - c.rates.zpstat, zero);
            own_health_base = p.zpzaklad;
        } else if (const auto minimum = prorated_minimum_health_base(c, calc.totals); minimum
                   && p.zpzaklad <= *minimum && minimum_health_base_applies(c, calc.totals)) {
            p.zpzaklad = Decimal::min(*minimum, c.rates.minzp);
        }
    }

    employee_premiums(p, e, own_health_base);
    st.krokv1 = true;
}

void employee_premiums(Payslip& p, const Employee& e, Decimal own_health_base)
{
    p.ozaklad = e.onedmin;
    p.odeti = e.odeti;
    p.oinvalida = e.oinvalida;
    p.ostudent = e.ostudent;

    p.pojisoc = social_premium(p.spzaklad);
    if (builds_bases(e.druh_pom)) {
        // agreement_base may have cleared the health base after the own base was saved; the cap
        // brings the own base down with it.
        own_health_base = Decimal::min(own_health_base, p.zpzaklad);
        p.pojizdr = employee_health_premium(p.zpzaklad, own_health_base);
    }
    p.prodnp = p.spzaklad;
}

PartPremiums concurrent_part_premiums(Decimal spzaklad, Decimal zpzaklad)
{
    return { Decimal::max(social_premium(spzaklad), zero),
        employee_health_premium(zpzaklad, zpzaklad) };
}

} // namespace kiv::calculation
