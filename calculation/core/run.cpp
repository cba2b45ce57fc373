/*
 * Computes the month of one employee, or rebuilds the working state of an earlier run from its
 * stored payslip without running the steps again. Both ways begin with `prepare`, after the
 * settings have been checked. A fresh run then needs the absence totals before `vypocet1` and the
 * steps after it, and it reports refusals in its result. Resuming has no port, so it hands a
 * refusal back through a pointer that may be null.
 */
#include "calculation/core/run.h"

#include "calculation/core/gross.h"
#include "calculation/core/insurance.h"
#include "calculation/core/net.h"
#include "calculation/core/tax.h"

namespace kiv::calculation {

Message nothing_to_compute_message()
{
    return {QStringLiteral("Není co počítat"), MessageIcon::Stop};
}

void hromadny(Calculation& calc, CalculationPort& port)
{
    m1(calc, port);
    m2(calc);
    m3(calc);
    step4_run(calc, port);
}

namespace {
Calculation prepare(const kiv::personnel::Settings& settings, const EmployeeMonth& month,
                    bool roh_poz)
{
    Calculation calc;
    calc.ctx = nacti2(nacti1(settings), month.employee, month.parts, month.current_part);
    calc.ptrv = month.deductions;
    calc.roh_poz = roh_poz;
    return calc;
}
} // namespace

RunResult vypocet_mzdy(const kiv::personnel::Settings& settings, const EmployeeMonth& month,
                       bool roh_poz, CalculationPort& port)
{
    RunResult result;
    // Tested first, because `prepare` goes on to use the parts and the current one among them.
    if (month.parts.empty()) {
        const Message m = nothing_to_compute_message();
        port.show(m);
        result.outcome = RunOutcome::NothingToCompute;
        result.refusal = m.text;
        return result;
    }
    if (const auto refusal = settings_refusal(settings)) {
        port.show({*refusal, MessageIcon::Stop});
        result.refusal = *refusal;
        return result;
    }
    Calculation calc = prepare(settings, month, roh_poz);
    calc.totals = nactidnp(calc.ctx, month.absences, port);
    // When this returns false the result carries only the refusal; the half-built working state is
    // dropped.
    if (!vypocet1(calc, month.parts, port)) {
        result.refusal = QStringLiteral("Výpočet mzdy byl zastaven.");
        return result;
    }
    if (calc.ctx.emp.celkmzdy)
        zero_whole_wage(calc);
    hromadny(calc, port);
    cela_mzda(calc, port);
    result.outcome = RunOutcome::Computed;
    result.calc = std::move(calc);
    return result;
}

std::optional<Calculation> resume_calculation(const kiv::personnel::Settings& settings,
                                              const EmployeeMonth& month, const Payslip& stored,
                                              bool roh_poz, QString* refusal)
{
    if (const auto r = settings_refusal(settings)) {
        if (refusal)
            *refusal = *r;
        return std::nullopt;
    }
    Calculation calc = prepare(settings, month, roh_poz);
    // Takes the totals without the port, unlike the fresh run, so resuming asks and shows nothing
    // here.
    calc.totals = absence_totals(calc.ctx, month.absences);
    calc.sums = sum_parts(calc.ctx.emp.cprac, month.parts);
    calc.sums.FOND = working_time_fund(calc.ctx, calc.totals);
    calc.pvl = stored;
    calc.state.fikt_vymer = fikt_vymer(stored.zakld);
    // These flags are not on the payslip and are derived from its amounts. Both comparisons are
    // strict: `zivpoj` of 1000 gives false, 1000.01 gives true. `pp_ano` needs `fikt_vymer` from
    // the line above.
    calc.state.zv_ano = stored.zivpoj > Decimal(1000);
    calc.state.pp_ano = stored.pripojist > calc.state.fikt_vymer;
    if (!keeps_days_without_pay(calc.ctx))
        calc.totals.B9 = Decimal();
    // The steps count as done, so a review of this state may be ended at once while no group is
    // open.
    calc.state.krokv1 = calc.state.krokv2 = calc.state.krokv3 = true;
    return calc;
}

// Compares by position, so both lists must be in the same order. With `mes` of 100 and 200 before
// and 100, 250 and 50 after, the second and third rows are returned. Rows missing from `after` are
// not reported.
std::vector<DeductionChange> changed_deductions(
    std::span<const kiv::inputs::StandingDeduction> before,
    std::span<const kiv::inputs::StandingDeduction> after)
{
    std::vector<DeductionChange> changes;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i >= before.size() || before[i].mes != after[i].mes)
            changes.push_back({after[i].record, after[i].mes});
    return changes;
}

} // namespace kiv::calculation
