#include "calculation/core/distraint.h"

#include "calculation/core/net.h"

namespace kiv::calculation {

namespace {
const Decimal zero;

// The payout step run on a copy asks nothing of the clerk.
class SilentPort : public CalculationPort
{
public:
    void show(const Message&) override { }
    bool ask(const Message&) override { return false; }
};

// What the payout holds besides the priority and non-priority distraints of the month: the
// payout of step 4 with both at 0 (before any whole-wage transfer, which only moves it).
Decimal payout_without_distraints(const Calculation& calc)
{
    Calculation copy = calc;
    copy.pvl.exep = zero;
    copy.pvl.exen = zero;
    if (copy.ctx.emp.celkmzdy)
        zero_whole_wage(copy);
    SilentPort port;
    m4(copy, port);
    return Decimal::max(copy.pvl.doplat, zero);
}
} // namespace

Decimal protected_amount(int vyz_osoby)
{
    return Decimal(distraint_protected)
        + Decimal(distraint_per_dependant) * Decimal(std::max(vyz_osoby, 0));
}

Decimal distraint_remainder(const Payslip& p, int vyz_osoby)
{
    return p.cisty + p.davkynp - protected_amount(vyz_osoby);
}

AttachableAmounts attachable_amounts(Decimal x)
{
    if (x <= zero)
        return {};
    const Decimal limit(distraint_limit);
    if (x > limit)
        return { Decimal(distraint_priority) + (x - limit),
            Decimal(distraint_non_priority) + (x - limit) };
    return { (x * Decimal(2) / Decimal(3)).round_half_away(0),
        (x / Decimal(3)).round_half_away(0) };
}

std::optional<std::size_t> first_open_distraint(const Calculation& calc, QStringView kind)
{
    for (std::size_t i = 0; i < calc.ptrv.size(); ++i) {
        const auto& d = calc.ptrv[i];
        if (d.cprac != calc.ctx.emp.cprac || d.typsr.trimmed().toUpper() != u"E"
            || d.exekuce.trimmed().toUpper() != kind.toString()
            || !kiv::inputs::deduction_in_force(d, calc.ctx.rates.vyob) || d.zbyvapu.is_zero())
            continue;
        return i;
    }
    return std::nullopt;
}

DistraintOutcome compute_distraints(Calculation& calc)
{
    DistraintOutcome out;
    const auto priority_row = first_open_distraint(calc, u"PR");
    const auto non_priority_row = first_open_distraint(calc, u"NP");
    if (!priority_row && !non_priority_row)
        return out;
    const AttachableAmounts pool
        = attachable_amounts(distraint_remainder(calc.pvl, calc.ctx.emp.vyz_osoby));
    Decimal available = Decimal::min(pool.all, payout_without_distraints(calc));
    auto bounded = [](Decimal a, Decimal balance) {
        // A negative balance takes nothing.
        return Decimal::max(Decimal::min(a, balance), zero);
    };
    // The priority claims first; a kind without a row keeps what the run put on the payslip.
    Decimal priority = calc.pvl.exep;
    if (priority_row) {
        priority = bounded(available, calc.ptrv[*priority_row].zbyvapu);
        out.priority = priority;
    }
    if (non_priority_row) {
        const Decimal left = Decimal::max(available - priority, zero);
        out.non_priority
            = bounded(Decimal::min(pool.non_priority, left), calc.ptrv[*non_priority_row].zbyvapu);
    }
    if (out.priority) {
        calc.ptrv[*priority_row].mes = *out.priority;
        calc.pvl.exep = *out.priority;
    }
    if (out.non_priority) {
        calc.ptrv[*non_priority_row].mes = *out.non_priority;
        calc.pvl.exen = *out.non_priority;
    }
    return out;
}

} // namespace kiv::calculation
