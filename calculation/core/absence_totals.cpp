#include "calculation/core/absence_totals.h"

#include <array>

namespace kiv::calculation {

using kiv::inputs::Absence;

namespace {

bool kind_in(QChar kind, QStringView kinds)
{
    return !kind.isNull() && kinds.contains(kind);
}

// The listed holidays of the period month as dates (days 0 and days the month lacks left out).
std::vector<QDate> holiday_dates(const Context& ctx)
{
    std::vector<QDate> dates;
    for (int day : {ctx.rates.sv1, ctx.rates.sv2, ctx.rates.sv3}) {
        if (day == 0)
            continue;
        const QDate d(ctx.rates.vyob.year(), ctx.rates.vyob.month(), day);
        if (d.isValid())
            dates.push_back(d);
    }
    return dates;
}

// A main-part row covers a holiday when both its dates are stored and the holiday lies between
// them; compensations and benefits of kinds E, & and # are corrections, not time off.
bool covers_holiday(const Absence& a, const QDate& holiday)
{
    if (!kiv::inputs::is_main_part_absence(a) || kind_in(kiv::inputs::absence_kind(a), u"E&#"))
        return false;
    if (!a.datod.isValid() || !a.datdo.isValid())
        return false;
    return a.datod <= holiday && holiday <= a.datdo;
}

bool is_weekday(const QDate& d)
{
    return d.dayOfWeek() <= 5;
}

// Whether the employee entered the firm in the period month, after the given holiday.
bool before_entry(const Context& ctx, const QDate& holiday)
{
    const QDate& nastup = ctx.emp.nastup;
    return nastup.isValid() && nastup.year() == holiday.year()
        && nastup.month() == holiday.month() && holiday.day() < nastup.day();
}

void add_by_kind(AbsenceTotals& t, const Absence& a, const Context& ctx)
{
    const QChar k = kiv::inputs::absence_kind(a);
    const bool main = kiv::inputs::is_main_part_absence(a);
    if (kind_in(k, u"NUOM#PE"))
        t.DN += a.kcsabs;
    if (!main)
        return;
    if (k == u'D') {
        t.B1 += a.pochod;
        t.D1 += a.pocpra;
        t.B8 += a.pocpra;
        t.C1 += a.kcsabs;
    } else if (kind_in(k, u"NU")) {
        t.B2 += a.pochod;
        t.B8 += a.pocpra;
    } else if (k == u'O') {
        t.B3 += a.pochod;
        t.B8 += a.pocpra;
    } else if (k == u'A') {
        t.B4 += a.pochod;
        t.B8 += a.pocpra;
        t.B9 += a.kaldny;
    } else if (kind_in(k, u"M#P")) {
        t.B6 += a.pochod;
        t.B8 += a.pocpra;
    } else if (kind_in(k, u"STQYR&ZC")) {
        t.B5 += a.pochod;
        t.B8 += a.pocpra;
        t.C2 += a.kcsabs;
        if (k == u'C')
            t.C3 += a.kcsabs;
    } else if (k == u'V') {
        t.B7 += a.pochod;
        t.B8 += a.pocpra;
        if (a.pochod >= ctx.emp.denuvaz)
            t.B9 += a.kaldny;
    }
    // Sickness and care hours still to be priced, for the decisive-quarter warning.
    if (kind_in(k, u"NUO") && a.prizlik.trimmed() != u"A") {
        const auto& p = ctx.rates.vyob;
        const bool ends_by_month = !a.datdo.isValid() || a.datdo.year() < p.year()
            || (a.datdo.year() == p.year() && a.datdo.month() <= p.month());
        if (ends_by_month)
            t.BPOM += a.pochod;
    }
}

} // namespace

Decimal absence_hours(const AbsenceTotals& t)
{
    return t.B1 + t.B2 + t.B3 + t.B4 + t.B5 + t.B6 + t.B7;
}

AbsenceTotals absence_totals(const Context& ctx, std::span<const Absence> absences)
{
    AbsenceTotals t;
    const auto& r = ctx.rates;
    t.DATUM1 = QDate(r.vyob.year(), r.vyob.month(), 1);
    const std::vector<QDate> holidays = holiday_dates(ctx);

    for (const Absence& a : absences) {
        ++t.row_count;
        // Holidays inside absences: each covering row counts, within the month's holidays.
        if (r.svat > 0) {
            for (const QDate& h : holidays)
                if (covers_holiday(a, h))
                    ++t.PRIZ;
            if (t.PRIZ > r.svat)
                t.PRIZ = r.svat;
        }
        // Calendar days of the rows that reach into the period month.
        if (kiv::inputs::is_main_part_absence(a) && a.datdo.isValid() && a.datdo >= t.DATUM1) {
            const QChar k = kiv::inputs::absence_kind(a);
            if (kind_in(k, u"NOUMCYP"))
                t.PP6 += a.kaldny;
            if (kind_in(k, u"NOUMP"))
                t.PP7 += a.kaldny;
        }
        add_by_kind(t, a, ctx);
    }

    if (r.svat > 0) {
        // Holidays before entry, within what the absences left of the month's holidays.
        for (const QDate& h : holidays)
            if (before_entry(ctx, h))
                ++t.PNASTUP;
        if (t.PRIZ + t.PNASTUP > r.svat)
            t.PNASTUP = r.svat - t.PRIZ;
        // Holidays paid by the hour: the weekday holidays of the month on which the employee
        // stayed off work because of the holiday itself (none inside an absence, which pays
        // its own compensation or benefit, none before his entry), each date counted once.
        for (const QDate& h : holidays) {
            if (!is_weekday(h) || before_entry(ctx, h))
                continue;
            bool covered = false;
            for (const Absence& a : absences)
                covered = covered || covers_holiday(a, h);
            if (!covered)
                ++t.KOEF;
        }
    }
    return t;
}

bool decisive_quarter_warning(const Context& ctx, const AbsenceTotals& totals)
{
    const int m = ctx.rates.vyob.month();
    return (m == 3 || m == 6 || m == 9 || m == 12) && !totals.BPOM.is_zero();
}

Message decisive_quarter_message()
{
    return {QStringLiteral("Pozor,rozhodné období!\nMusí být zlikvidovány všechny absence."),
            MessageIcon::Stop};
}

AbsenceTotals nactidnp(const Context& ctx, std::span<const Absence> absences,
                       CalculationPort& port)
{
    AbsenceTotals t = absence_totals(ctx, absences);
    if (decisive_quarter_warning(ctx, t))
        port.show(decisive_quarter_message());
    return t;
}

} // namespace kiv::calculation
