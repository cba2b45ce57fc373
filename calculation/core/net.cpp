/*
 * Works out what the employee is paid: the standing deductions in force are summed by kind, the
 * net income and union fee follow, and the payout comes last. step4 is the shared body of
 * step4_run and m4 and writes the payslip in calc.pvl. A whole-wage transfer needs three calls in
 * order: zero_whole_wage, step 4, then cela_mzda, which moves the finished payout into a deduction
 * row. They share the rows in calc.ptrv, changed in place, and the flag calc.state.zapissporeni.
 */
#include "calculation/core/net.h"

#include "inputs/core/flags.h"
#include "common/payroll_rules.h"

namespace kiv::calculation {

using kiv::inputs::StandingDeduction;

namespace {
const Decimal zero;
const Decimal union_fee_cap(266);
} // namespace

DeductionSums sum_deductions(std::span<const StandingDeduction> ptrv, int cprac,
                             const kiv::personnel::Period& period)
{
    DeductionSums s;
    for (const StandingDeduction& d : ptrv) {
        if (d.cprac != cprac || !kiv::inputs::deduction_in_force(d, period))
            continue;
        // P and F count as loans only as stored; every other kind is compared trimmed and in
        // capitals.
        const QString kind = d.typsr.trimmed().toUpper();
        // A stored "p" or " P" fails this test and, as no later branch names P, ends in the other
        // deductions.
        if (d.typsr == u"P" || d.typsr == u"F") {
            s.loans += d.mes;
        } else if (kind == u"O") {
            s.insurance += d.mes;
        } else if (kind == u"I" || kind == u"S") {
            s.savings += d.mes;
            // Set even for an amount of 0: zero_whole_wage may have cleared the row, and cela_mzda
            // must still know that savings rows count.
            s.savings_found = true;
        } else if (kind == u"E") {
            // Distraints stay out of total(), so srazky lacks them; payout takes them off through
            // their own fields.
            const QString code = d.exekuce.trimmed().toUpper();
            if (code == u"FI")
                s.fixed += d.mes;
            else if (code == u"PR")
                s.preferential += d.mes;
            else if (code == u"NP")
                s.non_preferential += d.mes;
        } else {
            s.other += d.mes;
        }
    }
    return s;
}

Decimal net_income(const Payslip& p, const PartSums& s)
{
    return s.PP3 - s.PP2 - s.PP1 + p.zakld + p.doplnka - p.pojisoc - p.pojizdr - p.danmz
        - p.danost - p.dan10 - p.danrok + p.dansleva;
}

Decimal union_fee_base(const Payslip& p, const PartSums& s, bool with_benefits)
{
    Decimal a = p.zakld - p.danmz - p.dan10 - p.danost - p.pojisoc - p.pojizdr + s.PP3 - s.PP1
        - s.PP2 + p.dansleva + p.danbonus;
    if (with_benefits)
        a += p.davkynp;
    return a;
}

// step4 must have set p.cisty first, which the 1 % branch reads. Net and benefits of 20 000 give
// 200; 30 000 give 300, cut to 266.
Decimal union_fee(const Calculation& calc)
{
    if (calc.ctx.emp.odbory != 1)
        return zero;
    const Payslip& p = calc.pvl;
    const bool with_benefits = kiv::inputs::is_yes(calc.ctx.rates.ohpr);
    Decimal fee;
    if (with_benefits && calc.roh_poz)
        fee = (p.cisty + p.davkynp).percent(1).round_half_away(0);
    else
        fee = kiv::common::VYPOCOH(union_fee_base(p, calc.sums, with_benefits));
    // A negative net pay gives no negative fee.
    return Decimal::max(Decimal::min(fee, union_fee_cap), zero);
}

// Reads srazky, oh, zaloha, vyplac and the distraint fields, so those must be filled before. A
// vyplac equal to pripojist cancels out: 500 is added and 500 taken off.
Decimal payout(const Payslip& p, const PartSums& s)
{
    return p.zakld + p.cestnah + p.davkynp + p.doplnka + p.odskod2 - p.pojisoc - p.pojizdr
        - p.natural - p.danmz - p.danost - p.dan10 - p.danrok - p.srazky - p.oh - p.zaloha
        - p.vyplac - p.stravne + p.pausal + p.soubcin + p.dpc + p.dpp - s.PP1 - s.PP2
        + p.pripojist + p.zivpoj + p.dansleva + p.danbonus - p.exef - p.exen - p.exep;
}

Message distraint_message()
{
    return {QStringLiteral("Pozor EXEKUCE u zaměstnance nutno dopočíst exekuci !!! "),
            MessageIcon::Stop};
}

Message pension_mismatch_message()
{
    return {QStringLiteral("Nesouhlasí: Penzijní připojištění< vyplac , bude automaticky "
                           "dorovnáno"),
            MessageIcon::Stop};
}

Message whole_wage_missing_message()
{
    return {QStringLiteral("Je nastavenou strhnout celou mzdu, ale není nastevn správně účet v "
                           "trvalých příkazech "),
            MessageIcon::Stop, QStringLiteral("Hlášení"), 5};
}

namespace {
void step4(Calculation& calc, CalculationPort& port, bool run)
{
    Payslip& p = calc.pvl;
    const DeductionSums d = sum_deductions(calc.ptrv, calc.ctx.emp.cprac, calc.ctx.rates.vyob);
    p.cisty = net_income(p, calc.sums);
    p.srazky = d.total();
    p.popu = d.insurance;
    p.pujcky = d.loans;
    p.sporeni = d.savings;
    p.zaloha = calc.ctx.zalmes;
    calc.state.zapissporeni = d.savings_found && calc.ctx.emp.celkmzdy;
    if (run) {
        p.exef = d.fixed;
        p.exep = d.preferential;
        p.exen = d.non_preferential;
    }
    p.oh = union_fee(calc);
    // Without a contribution vyplac keeps its value in both modes.
    if (!p.pripojist.is_zero()) {
        if (run) {
            p.vyplac = p.pripojist;
        } else if (p.vyplac < p.pripojist) {
            // 300 paid against a contribution of 500 would otherwise leave 200 too much in the
            // payout.
            port.show(pension_mismatch_message());
            p.vyplac = p.pripojist;
        }
    }
    p.doplat = payout(p, calc.sums);
    if (run && d.has_distraints()) {
        calc.state.exekuce = true;
        port.show(distraint_message());
    }
}
} // namespace

void step4_run(Calculation& calc, CalculationPort& port)
{
    step4(calc, port, true);
}

void m4(Calculation& calc, CalculationPort& port)
{
    step4(calc, port, false);
}

void zero_whole_wage(Calculation& calc)
{
    for (StandingDeduction& d : calc.ptrv)
        if (d.cprac == calc.ctx.emp.cprac && d.celkmzdy)
            d.mes = zero;
}

// Run it after step 4, whose doplat and zapissporeni it reads. With a payout of 15 000 and
// deductions of 1 000 the first row gets 15 000, srazky becomes 16 000 and doplat 0.
void cela_mzda(Calculation& calc, CalculationPort& port)
{
    if (!calc.ctx.emp.celkmzdy)
        return;
    Payslip& p = calc.pvl;
    bool taken = false;
    for (StandingDeduction& d : calc.ptrv) {
        if (d.cprac != calc.ctx.emp.cprac || !d.celkmzdy)
            continue;
        // One row takes the payout; a second one would send the same money twice.
        d.mes = taken ? zero : p.doplat;
        taken = true;
    }
    if (!taken) {
        port.show(whole_wage_missing_message());
        return;
    }
    // The payout already lacks the distraints; it joins the deductions as it is.
    p.srazky += p.doplat;
    if (calc.state.zapissporeni)
        p.sporeni += p.doplat;
    // Cleared last, as the sums above still need it.
    p.doplat = zero;
}

} // namespace kiv::calculation
