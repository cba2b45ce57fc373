/*
 * Computes the gross side of one employee's month. nastav_okno and spoctipr work out the hours and
 * amounts of a single part; vypocet1 then sums the parts, checks their hours against the
 * working-time fund, builds the payslip and adds allowances, the minimum-wage top-up and holiday
 * pay. The context and absence totals in Calculation must be filled beforehand, and vypocet1
 * writes the sums and the payslip there. Warnings and questions go through the port, and a false
 * result leaves the previous payslip in place.
 */
#include "calculation/core/gross.h"

#include "inputs/core/flags.h"

namespace kiv::calculation {

using kiv::inputs::is_no;
using kiv::inputs::is_yes;

namespace {
const Decimal zero;

// Kinds 1 to 6 pass; 0 and the agreements 7, 8 and 9 do not. nastav_okno uses the narrower range 1
// to 4 when it derives days.
bool employment_kind(int druh_pom)
{
    return druh_pom > 0 && druh_pom < 7;
}

bool standard_cycle(const Context& ctx)
{
    // Tested as "not no" rather than "yes", so a value that is neither counts as the standard
    // cycle.
    return !is_no(ctx.emp.praccykl);
}

bool entered_after_month_start(const Context& ctx, const AbsenceTotals& totals)
{
    // Entry on DATUM1 itself is not later, and an invalid date of entry counts as employed from
    // the start.
    return ctx.emp.nastup.isValid() && ctx.emp.nastup > totals.DATUM1;
}
} // namespace

// Working days and paid holidays together: (21 + 1) days of 8 hours give 176. The result is 0 when
// denuvaz is 0, so whoever divides by it tests it first.
Decimal month_hours(const Context& ctx)
{
    return Decimal(ctx.rates.pradni + ctx.rates.svat) * ctx.emp.denuvaz;
}

Decimal free_holiday_hours(const Context& ctx, const AbsenceTotals& totals)
{
    return Decimal(ctx.rates.svat - totals.PRIZ - totals.PNASTUP) * ctx.emp.denuvaz;
}

// Only the holidays in PRIZ join the working days, not all of svat: 21 days of 8 hours give 168,
// and 176 with PRIZ 1.
Decimal working_time_fund(const Context& ctx, const AbsenceTotals& totals)
{
    return Decimal(ctx.rates.pradni + totals.PRIZ) * ctx.emp.denuvaz;
}

// The passed amount comes back unchanged when nothing can be computed: a number outside 1 to 7, no
// hours, an unknown method or a month of 0 hours. By "P", 10 hours at an average of 150 and a rate
// of 25 give 375; with an empty method the rate is crowns per hour, so 10 hours at 12.50 give 125.
Decimal spoctipr(const Context& ctx, int n, Decimal hours, Decimal amount)
{
    if (n < 1 || n > 7 || hours <= zero)
        return amount;
    const Decimal rate = ctx.rates.saz[n - 1];
    const QString& method = ctx.rates.kod[n - 1];
    if (method == u"P")
        return (hours * ctx.emp.prunahpz * rate / Decimal(100)).round_half_away(0);
    if (method == u"S") {
        const Decimal hours_of_month = month_hours(ctx);
        if (hours_of_month.is_zero())
            return amount;
        const Decimal base = ctx.emp.zakmzdat + ctx.emp.osobhod + ctx.emp.pzvlast;
        // Percentage of the hourly share of the monthly wage with allowances: 10 hours, rate 10
        // and base 17600 in a month of 176 hours give 1760000 / 17600 = 100.
        return (hours * rate * base / (hours_of_month * Decimal(100))).round_half_away(0);
    }
    if (method.isEmpty())
        return (hours * rate).round_half_away(0);
    return amount;
}

// Works on its own copy of the part and returns it. The order matters: the days give the hours,
// the hours give the wage, and the fixed agreement hours at the end override both.
Part nastav_okno(const Context& ctx, const AbsenceTotals& totals, Part part)
{
    const Employee& e = ctx.emp;
    const QString kind = part.typpp.trimmed();
    part.typpp = kind;
    if (kind == u"DP" || kind == u"DC" || kind == u"FC") {
        part.pres25 = part.preskcs = part.pres50 = part.pres2kcs = zero;
    }
    if (kind.startsWith(u'A') && standard_cycle(ctx)) {
        const bool agreement_paid_monthly =
            (e.druh_pom == 7 || e.druh_pom == 8 || e.druh_pom == 0) && !e.zakmzdat.is_zero();
        // Days are derived only for someone employed from the start of the month; otherwise the
        // entered odprdny stands and just the hours and wage follow from it.
        if (!entered_after_month_start(ctx, totals)
            && ((e.druh_pom > 0 && e.druh_pom < 5) || agreement_paid_monthly)) {
            const Decimal days =
                Decimal(ctx.rates.pradni + totals.PRIZ) - totals.B8;
            // With 21 working days, PRIZ 0 and B8 5 this gives 16; a B8 above the available days
            // gives 0, not a negative count.
            part.odprdny = Decimal::max(days, zero);
        }
        part.prach = part.odprdny * e.denuvaz;
        if (e.zakmzdat.is_zero()) {
            part.zakkcs = e.zakmzdad.is_zero()
                ? zero
                : ((part.prach + part.pres25 + part.pres50) * e.zakmzdad).round_half_away(0);
        } else {
            const Decimal hours_of_month = month_hours(ctx);
            // Free holidays are paid within the monthly wage, and overtime hours get their basic
            // wage here. For 20 days of 8 hours, one free holiday and a wage of 17600 in a month
            // of 176 hours: 168 * 17600 / 176 = 16800.
            const Decimal paid_hours =
                free_holiday_hours(ctx, totals) + part.prach + part.pres50 + part.pres25;
            part.zakkcs = hours_of_month.is_zero()
                ? zero
                : (paid_hours * e.zakmzdat / hours_of_month).round_half_away(0);
            // These kinds get the agreed monthly amount whole, whatever the days worked, so the
            // share just computed is replaced.
            if (e.druh_pom == 7 || e.druh_pom == 8 || e.druh_pom == 0)
                part.zakkcs = e.zakmzdat;
        }
    }
    // Kind 8 takes this path whatever the kind of its part: 20 hours at 100 give 2000.
    if (!e.hod_dpc.is_zero() && (e.druh_pom == 8 || kind == u"DC")) {
        part.prach = e.hod_dpc;
        part.zakkcs = (e.hod_dpc * e.zakmzdad).round_half_away(0);
    }
    return part;
}

PartSums sum_parts(int cprac, std::span<const Part> parts)
{
    PartSums s;
    for (const Part& p : parts) {
        if (p.cprac != cprac)
            continue;
        switch (part_kind(p.typpp)) {
        case PartKind::Main:
            s.A1 += p.prach;
            // The numbers cross over: A2 goes with A3 as hours and amount of the first rate, A5
            // with A4 of the second. fill_payslip reads them in the same pairs.
            s.A2 += p.pres25;
            s.A3 += p.preskcs;
            s.A4 += p.pres2kcs;
            s.A5 += p.pres50;
            s.A6 += p.odprdny;
            s.A7 += p.prauto;
            s.A8 += p.prost;
            s.A9 += p.sone;
            s.A10 += p.pohot;
            s.A13 += p.pripl5;
            s.pripl6 += p.pripl6;
            s.pripl7 += p.pripl7;
            s.A11 += p.prpausal;
            s.A12 += p.cestnah;
            s.A14 += p.natural;
            s.P1 += p.zakkcs;
            s.P2 += p.premkcs;
            ++s.POCPP;
            break;
        case PartKind::AgreementDC:
            s.DOHODYC += p.zakkcs;
            s.PP1 += p.sppojist;
            s.PP2 += p.zppojist;
            s.PP3 += p.danzakl;
            break;
        case PartKind::AgreementDP:
        case PartKind::Officer:
            s.DOHODYP += p.zakkcs;
            s.PP3 += p.danzakl;
            break;
        case PartKind::Concurrent:
            // A concurrent part enters as one gross figure; its hours stay out of A1 and therefore
            // out of the fund check.
            s.SOUBEZ += p.zakkcs + p.premkcs + p.preskcs + p.pres2kcs + p.prpausal + p.cestnah
                + p.prauto + p.prost + p.odfv + p.odjub + p.odost + p.premielz + p.nahrady
                + p.pripl5 + p.pripl6 + p.pripl7 + p.sone + p.pohot;
            s.PP1 += p.sppojist;
            s.PP2 += p.zppojist;
            s.PP3 += p.danzakl;
            break;
        case PartKind::Ignored:
            break;
        }
    }
    return s;
}

// Reaching the limit is not exceeding it: with a limit of 150 and celkemph 140, 10 more hours pass
// and 11 do not.
bool overtime_limit_exceeded(const Context& ctx, const PartSums& sums)
{
    return !ctx.rates.limitph.is_zero()
        && ctx.emp.celkemph + sums.A2 + sums.A5 > ctx.rates.limitph;
}

bool parts_without_hours(const PartSums& sums)
{
    return sums.POCPP > 1 && sums.A1.is_zero();
}

// Needs sums.FOND, which sum_parts does not fill, so vypocet1 sets it before the call. The
// comparison is exact: too many hours count as well as too few.
bool fund_mismatch(const Context& ctx, const AbsenceTotals& t, const PartSums& sums)
{
    const Decimal hours = absence_hours(t) + sums.A1;
    return hours != sums.FOND && employment_kind(ctx.emp.druh_pom)
        && !entered_after_month_start(ctx, t) && standard_cycle(ctx);
}

Decimal svathod(const Context& ctx, const AbsenceTotals& totals)
{
    const Decimal hours = free_holiday_hours(ctx, totals);
    return employment_kind(ctx.emp.druh_pom) && hours > zero ? hours : zero;
}

// All or nothing: with 21 working days of 8 hours, 160 hours worked and 8 in B1 reach 168 and earn
// the whole zvlprisp, while 7 in B1 earn 0.
Decimal ostod(const Context& ctx, const AbsenceTotals& totals, const PartSums& sums)
{
    const Decimal fund_without_holidays = Decimal(ctx.rates.pradni) * ctx.emp.denuvaz;
    return fund_without_holidays <= totals.B1 + sums.A1 ? ctx.emp.zvlprisp : zero;
}

Decimal osoh(const Context& ctx, const AbsenceTotals& totals, const Decimal& odpr)
{
    const Employee& e = ctx.emp;
    const Decimal hours_of_month = month_hours(ctx);
    // Without days worked in a main part there is no share at all, not even for free holidays.
    if (ctx.pocdni.is_zero() || !standard_cycle(ctx) || e.denuvaz <= zero
        || hours_of_month.is_zero())
        return zero;
    const Decimal allowances = e.osobhod + e.pvedeni + e.pzvlast;
    // Allowances of 2200 for 160 hours worked and 8 of free holiday in a month of 176 give
    // 2100.00.
    return (allowances * (odpr + free_holiday_hours(ctx, totals)) / hours_of_month)
        .round_half_away(2);
}

// The minimum refers to an 8-hour day, so a shorter denuvaz lowers it. A monthly minimum of 8800
// for 168 of 176 hours gives 8400 at 8 hours a day; 84 of 88 hours at 4 a day give 4200. Hourly
// pay counts only hours worked, without holidays. Nothing is returned when there are no month
// hours to divide by.
std::optional<Decimal> prorated_minimum_wage(const Context& ctx, const AbsenceTotals& totals,
                                             const Decimal& odpr)
{
    const Employee& e = ctx.emp;
    if (e.zakmzdat > zero) {
        const Decimal hours_of_month = month_hours(ctx);
        if (hours_of_month.is_zero())
            return std::nullopt;
        return ctx.rates.minmes * e.denuvaz * (odpr + free_holiday_hours(ctx, totals))
            / (Decimal(8) * hours_of_month);
    }
    return ctx.rates.minhod * e.denuvaz * odpr / Decimal(8);
}

// Counts osoh as paid wage, so it must already be on the payslip.
Decimal minmzda(const Context& ctx, const AbsenceTotals& totals, const Payslip& pvl)
{
    const auto x = prorated_minimum_wage(ctx, totals, pvl.odpr);
    if (!x)
        return zero;
    const Decimal paid = pvl.zmzda + pvl.prem + pvl.osoh;
    if (paid >= *x)
        return zero;
    // The minimum is rounded after the comparison; a wage between the two gets no top-up
    // rather than a negative one.
    return Decimal::max(x->round_half_away(0) - paid, zero);
}

// Either way is enough: a yes in plasva grants holiday pay even where the kind, category, cycle or
// monthly wage would rule it out.
bool paid_holiday_applies(const Context& ctx)
{
    const Employee& e = ctx.emp;
    const bool by_rule = e.kateg != 3 && e.zakmzdat.is_zero() && standard_cycle(ctx)
        && employment_kind(e.druh_pom);
    return by_rule || is_yes(e.plasva);
}

// The amount follows KOEF, not the hours of svathod, which only decide whether it is paid: 100 * 1
// * 8 gives 800.00.
Decimal placsvat(const Context& ctx, const AbsenceTotals& totals)
{
    return (ctx.emp.prunahpz * Decimal(totals.KOEF) * ctx.emp.denuvaz).round_half_away(2);
}

Message overtime_limit_message()
{
    return {QStringLiteral(" Upozornění,zaměstnanec překročil roční limit přesčasových hodin"),
            MessageIcon::Information};
}

Message parts_without_hours_message()
{
    return {QStringLiteral("Pozor! Pokud zaměstnanec neodpracoval v daném VO žádné hodiny,\n"
                           "je pro správné rozúčtování potřeba ponechat pouze 1 část "
                           "pracovního poměru !!!"),
            MessageIcon::Stop};
}

Message fund_mismatch_question()
{
    return {QStringLiteral("Součet odprac. a neodprac. hodin nesouhlasí s fondem pracovní doby "
                           "!\n")
                + QString(25, u' ') + QStringLiteral("Chcete pokračovat ? "),
            MessageIcon::Stop};
}

Message missing_average_message()
{
    return {QStringLiteral("Placený svátek - není k dispozici průměrná hodinová mzda"),
            MessageIcon::Stop};
}

namespace {
// Starts from a new Payslip, so no amount of an earlier run survives, and replaces calc.pvl only
// at the end. It reads the finished sums and totals; osoh, minmzda and placsvat are left for
// vypocet1.
void fill_payslip(Calculation& calc)
{
    const Context& c = calc.ctx;
    const Employee& e = c.emp;
    const AbsenceTotals& t = calc.totals;
    const PartSums& s = calc.sums;
    Payslip p;
    p.cprac = e.cprac;
    p.vo = c.rates.vyob.vo();
    p.clen = c.part.clen;
    p.jmeno = c.jmeno;
    p.pojistovna = e.pojistovna;
    p.kodpoj = e.kodpoj;
    p.mistvyp = e.mistvyp;
    p.str = c.part.strd.trimmed();
    p.dppod = c.part.dppod;
    p.dppdo = c.part.dppdo;
    // Hours of the current part alone, whereas odpr below sums all main parts.
    p.dp_pochod = c.part.prach;
    p.odpr = s.A1;
    p.p25 = s.A2;
    p.p25k = s.A3;
    p.p50 = s.A5;
    p.p50k = s.A4;
    p.odprdny = s.A6;
    p.auto_ = s.A7;
    p.pripost = s.A8;
    p.sone = s.A9;
    p.pohot = s.A10;
    p.pausal = s.A11;
    p.cestnah = s.A12;
    p.pripl5 = s.A13;
    p.pripl6 = s.pripl6;
    p.pripl7 = s.pripl7;
    p.natural = s.A14;
    p.zmzda = s.P1;
    p.prem = s.P2;
    p.soubcin = s.SOUBEZ;
    p.dpc = s.DOHODYC;
    p.dpp = s.DOHODYP;
    p.dnpdny = t.PP7;
    p.dovh = t.B1;
    // B2 is contained in nemoc and shown again as ocr, so the two must not be added together;
    // neodprah takes it once.
    p.nemoc = t.B2 + t.B3 + t.B6;
    p.ocr = t.B2;
    p.absense = t.B4;
    p.osth = t.B5;
    p.neplvol = t.B7;
    p.neodprah = t.B1 + t.B2 + t.B3 + t.B4 + t.B5 + t.B6 + t.B7;
    p.dovnah = t.C1;
    p.ostnah = t.C2;
    p.davkynp = t.DN;
    p.dovnar = e.dovnar;
    p.dovkra = e.dovkra;
    p.dovcer = e.dovcer + t.D1;
    p.pripojist = e.pripojist;
    p.zivpoj = e.zivpoj;
    p.ostod = ostod(c, t, s);
    p.svathod = svathod(c, t);
    p.zmzdam = e.zakmzdat;
    p.zmzdah = e.zakmzdad;
    p.pripocet = e.pripocet;
    keep_texts_as_stored(p);
    calc.pvl = p;
}
} // namespace

bool vypocet1(Calculation& calc, std::span<const Part> parts, CalculationPort& port)
{
    const Context& c = calc.ctx;
    calc.sums = sum_parts(c.emp.cprac, parts);
    // Exceeding the yearly limit only informs, and the run goes on.
    if (overtime_limit_exceeded(c, calc.sums))
        port.show(overtime_limit_message());
    if (parts_without_hours(calc.sums)) {
        port.show(parts_without_hours_message());
        return false;
    }
    // Has to follow sum_parts, which replaces the whole of calc.sums, and precede the fund check
    // that reads it.
    calc.sums.FOND = working_time_fund(c, calc.totals);
    if (fund_mismatch(c, calc.totals, calc.sums) && !port.ask(fund_mismatch_question()))
        return false;

    fill_payslip(calc);
    Payslip& p = calc.pvl;
    // Set before minmzda, which would otherwise find too little paid and grant too high a top-up.
    p.osoh = osoh(c, calc.totals, p.odpr);
    if (employment_kind(c.emp.druh_pom) && standard_cycle(c))
        p.minmzda = minmzda(c, calc.totals, p);
    if (paid_holiday_applies(c)) {
        // A missing average leaves placsvat unset but does not stop the step, which still ends
        // with true.
        if (c.emp.prunahpz.is_zero())
            port.show(missing_average_message());
        else if (!p.svathod.is_zero())
            p.placsvat = placsvat(c, calc.totals);
    }
    return true;
}

} // namespace kiv::calculation
