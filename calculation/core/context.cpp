/*
 * Turns the stored settings and an employee's master row into the values the later steps compute
 * with. settings_refusal tells whether a run may start, nacti1 reads the rates of the period, and
 * nacti2 joins them with one employee and his parts. nacti1 refuses nothing itself, so the refusal
 * has to be asked before it. Trimming and clamping touch only the copies in the result, not the
 * master row.
 */
#include "calculation/core/context.h"

namespace kiv::calculation {

using kiv::personnel::Settings;

// The first failed check is the one reported, and later checks lean on earlier ones: the period is
// read only when its row exists, and its month indexes the calendar only after month 13 is turned
// away.
std::optional<QString> settings_refusal(const Settings& settings)
{
    const QString stop = QStringLiteral(" Výpočet mzdy nelze provést.");
    if (!settings.has_vo)
        return QStringLiteral("V nastavení chybí řádek VO s výplatním obdobím.") + stop;
    const auto period = settings.period();
    if (!period)
        return QStringLiteral("Výplatní období v nastavení (%1) není platné.")
                   .arg(settings.vo.trimmed())
            + stop;
    if (period->is_month_13())
        return QStringLiteral("Výplatní období %1 čeká na roční uzávěrku.").arg(period->shown())
            + stop;
    if (!settings.has_p1)
        return QStringLiteral("V nastavení chybí řádek P1 (přesčasy, odbory).") + stop;
    if (!settings.has_p2)
        return QStringLiteral("V nastavení chybí řádek P2 (příplatky, zdravotní pojištění).")
            + stop;
    const int month = period->month();
    if (!settings.has_month.at(month - 1))
        return QStringLiteral("V kalendáři chybí měsíc %1.").arg(period->month_text()) + stop;
    const auto calendar = settings.calendar(month);
    // Paid holidays count too, because month_hours divides by the same sum: 0 working days with 1
    // holiday still passes.
    if (calendar.working_days + calendar.holidays <= 0)
        return QStringLiteral("V kalendáři měsíce %1 není vyplněn počet pracovních dnů.")
                   .arg(period->month_text())
            + stop;
    return std::nullopt;
}

Rates nacti1(const Settings& settings)
{
    Rates r;
    // Otherwise the default 01/2000 of Rates stays, so the calendar below is still asked for a
    // real month.
    if (auto p = settings.period(); p && !p->is_month_13())
        r.vyob = *p;
    r.minfo = r.vyob.month_text();
    r.minzp = settings.minimum_wage_month();
    r.minmes = settings.minimum_wage_month();
    r.minhod = settings.minimum_wage_hour();
    r.pr1 = settings.overtime_rate1() / Decimal(100);
    r.pr2 = settings.overtime_rate2() / Decimal(100);
    r.limitph = settings.overtime_limit_year();
    r.ohpr = settings.row_p1.prum4.trimmed();
    r.zpstat = settings.state_health_base();
    for (int n = 1; n <= 7; ++n) {
        const auto s = settings.supplement(n);
        r.text[n - 1] = s.name.trimmed();
        r.saz[n - 1] = s.rate;
        // spoctipr compares the method exactly with "P", "S" and empty, so a blank left around it
        // would match none of them.
        r.kod[n - 1] = s.kod.trimmed();
    }
    const auto c = settings.calendar(r.vyob.month());
    r.svat = c.holidays;
    r.pradni = c.working_days;
    r.sv1 = c.holiday_days[0];
    r.sv2 = c.holiday_days[1];
    r.sv3 = c.holiday_days[2];
    return r;
}

Part new_part(const Employee& employee)
{
    Part p;
    p.cprac = employee.cprac;
    p.typpp = QStringLiteral("A0");
    p.strd = employee.cstred.trimmed();
    p.clen = employee.clen;
    p.prempro = employee.prisp;
    return p;
}

Context nacti2(const Rates& rates, const Employee& employee, std::span<const Part> parts,
               int current)
{
    Context c;
    c.rates = rates;
    c.emp = employee;
    c.emp.kodpoj = employee.kodpoj.trimmed();
    c.emp.pojistovna = employee.pojistovna.trimmed();
    c.emp.mistvyp = employee.mistvyp.trimmed();
    c.jmeno = employee.jmeno.trimmed() + u' ' + employee.prijmeni.trimmed();
    c.zalmes = employee.zalmes > Decimal(0) ? employee.zalmes : Decimal(0);
    if (parts.empty())
        c.part = new_part(employee);
    else
        c.part = parts[current >= 0 && static_cast<std::size_t>(current) < parts.size()
                           ? static_cast<std::size_t>(current)
                           : 0];
    // Sums all main parts, not just the current one: 12 and 9 days give 21. Unlike sum_parts it
    // does not compare cprac, so the parts must already be this employee's.
    for (const Part& p : parts)
        if (part_kind(p.typpp) == PartKind::Main)
            c.pocdni += p.odprdny;
    return c;
}

} // namespace kiv::calculation
