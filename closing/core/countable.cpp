/*
 * Sums payslip rows into earnings, hours and calendar days, and divides such sums into rounded
 * averages. Each collecting function first reads the open period from the snapshot and returns an
 * empty result when there is none. Rows then pass through a lambda that is run once per payslip
 * table, which filters them by period where the table needs it and joins them in memory with the
 * map from `masters`. Nothing is written to the database; the closing steps and prints use the
 * returned rows.
 */
#include "closing/core/countable.h"

#include "platform/decimal/wide.h"

#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace kiv::closing {

using kiv::db::ResultSet;
using kiv::db::Session;
using kiv::personnel::Period;

namespace {

Decimal dec(const kiv::db::Value& v)
{
    return v.number();
}

// The master values the sums read, of the first `kmen` row of each employee.
struct Master
{
    int kateg = 0;
    Decimal zakmzdat, denuvaz, zalhv, doplhv, premielz;
    QDate nastup;
};

std::map<qint64, Master> masters(Session& s)
{
    std::map<qint64, Master> out;
    const ResultSet rs = s.query(QStringLiteral("select cprac, kateg, zakmzdat, denuvaz, zalhv, "
                                                "doplhv, premielz, nastup from kmen "
                                                "order by _recno"));
    for (int r = 0; r < rs.row_count(); ++r) {
        const qint64 cprac = rs.value(r, 0).integer();
        // The query runs in `_recno` order, so the row with the lowest record number wins and
        // later rows of the same employee are ignored.
        if (out.count(cprac))
            continue;
        Master m;
        m.kateg = int(rs.value(r, 1).integer());
        m.zakmzdat = dec(rs.value(r, 2));
        m.denuvaz = dec(rs.value(r, 3));
        m.zalhv = dec(rs.value(r, 4));
        m.doplhv = dec(rs.value(r, 5));
        m.premielz = dec(rs.value(r, 6));
        m.nastup = rs.value(r, 7).date();
        out.emplace(cprac, m);
    }
    return out;
}

std::optional<Period> period_of(const QString& vo)
{
    return Period::from_vo(QStringView(vo).trimmed());
}

// The payslip rows of a table (`pvl`, `archpvl`, `pvlold`) with the columns asked for, in
// stored order.
ResultSet payslips(Session& s, const QString& table, const QString& columns)
{
    // `vo`, `cprac` and `jmeno` always take positions 0 to 2, so the first column asked for is
    // number 3. Both arguments go into the SQL as text and must be names fixed in the code, never
    // data.
    return s.query(
        QStringLiteral("select vo, cprac, jmeno, %1 from %2 order by _recno").arg(columns, table));
}

bool quarter_end(int month)
{
    return month == 3 || month == 6 || month == 9 || month == 12;
}

// The order is a contract with `tlac4_1`, which reads these by position: 0 to 7 are the base and
// the amounts taken from it, 8 to 14 the seven that `pr` can leave out, 15 to 19 the hours. Insert
// nothing in the middle without renumbering there.
const QString earnings_columns = QStringLiteral(
    "zakld, dovnah, ostnah, placsvat, podilhv, odstup, odskod, premielz, sone, pohot, auto, "
    "pripost, pripl5, pripl6, pripl7, odpr, p25, p50, svathod, dovh");

} // namespace

Decimal divided(Decimal x, Decimal y, int places)
{
    // Callers test the divisor first or pass a constant, so the exception marks a programming
    // error rather than bad data.
    if (y.is_zero())
        throw std::domain_error("division by zero");
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    // Both operands count in the same units, so these cancel and only `scale` remains: 100 / 3 to
    // 2 places gives 3333, read back as 33.33.
    return Decimal::from_scaled(kiv::decimal::mul_div_round(x.units(), scale, y.units()), places);
}

std::vector<CountableEarnings> tlac4_1(Session& s, const personnel::CompanySnapshot& snapshot)
{
    const std::optional<Period> open = period_of(snapshot.vyub);
    if (!open)
        return {};
    const std::map<qint64, Master> kmen = masters(s);
    const bool dovsva = snapshot.dovsva.trimmed() == u"A";
    std::array<bool, 7> left_out {};
    // Entry i of `pr` governs column 8 + i of `earnings_columns`; "N" takes that amount out of the
    // countable earnings.
    for (int i = 0; i < 7; ++i)
        left_out[size_t(i)] = snapshot.pr[size_t(i)].trimmed() == u"N";

    std::map<qint64, CountableEarnings> sums;
    const auto add_rows = [&](const ResultSet& rs, bool archived) {
        for (int r = 0; r < rs.row_count(); ++r) {
            const std::optional<Period> row_period = period_of(rs.value(r, 0).text());
            if (archived) {
                // With May open, only March and April of the same year pass; with January open,
                // none do. The open month itself is refused here because its rows come from `pvl`.
                if (!row_period || row_period->year() != open->year()
                    || row_period->month() < open->month() - 2
                    || row_period->month() >= open->month())
                    continue;
            }
            const qint64 cprac = rs.value(r, 1).integer();
            const auto master = kmen.find(cprac);
            if (master == kmen.end())
                continue;
            const auto f = [&](int column) { return dec(rs.value(r, 3 + column)); };
            const Decimal dovnah = f(1), dovh = f(19);
            Decimal a = f(0) - dovnah - f(2) - f(3) - f(4) - f(5) - f(6);
            // Holiday pay returns to the earnings only when holiday hours stand against it, as the
            // same switch adds `dovh` to the hours below. Changing one side alone would skew the
            // average.
            if (dovsva && !dovh.is_zero())
                a += dovnah;
            // The half-year bonus belongs to the month it was paid in; the quarter's share of
            // it is added from `kmen` below.
            const int own_month = archived ? row_period->month() : open->month();
            if (own_month == 5 || own_month == 11)
                a -= f(7);
            for (int i = 0; i < 7; ++i)
                if (left_out[size_t(i)])
                    a -= f(8 + i);
            // Worked hours count for everyone, but `svathod` only for category 3 or a master row
            // with a nonzero `zakmzdat`.
            Decimal b = f(15) + f(16) + f(17);
            if (master->second.kateg == 3 || !master->second.zakmzdat.is_zero())
                b += f(18);
            if (dovsva)
                b += dovh;
            // The first row of an employee creates his zero sums; the name is overwritten by each
            // further row.
            CountableEarnings& e = sums[cprac];
            e.cprac = cprac;
            e.jmeno = rs.value(r, 2).text();
            e.a += a;
            e.b += b;
        }
    };
    // The archive goes first so that the name on the open month's payslip is the one that stays.
    // The sums do not depend on the order.
    add_rows(payslips(s, QStringLiteral("archpvl"), earnings_columns), true);
    add_rows(payslips(s, QStringLiteral("pvl"), earnings_columns), false);

    std::vector<CountableEarnings> out;
    for (auto& [cprac, e] : sums) {
        // `at` cannot fail: `add_rows` lets in only employees found in `kmen`.
        const Master& m = kmen.at(cprac);
        e.zalhv = m.zalhv;
        e.doplhv = m.doplhv;
        e.premielz = m.premielz;
        // The shares keep six places and are rounded only with the total. Two shares of 0.01 / 4
        // are 0.0025 each, together 0.005 and so 0.01; rounded singly, both would vanish.
        if (quarter_end(open->month()))
            e.a += divided(m.zalhv, Decimal(4), 6) + divided(m.doplhv, Decimal(4), 6)
                + divided(m.premielz, Decimal(2), 6);
        e.a = e.a.round_half_away(2);
        e.b = e.b.round_half_away(2);
        out.push_back(e);
    }
    return out;
}

TwelveMonths tlac4_2(Session& s, const personnel::CompanySnapshot& snapshot)
{
    TwelveMonths out;
    const std::optional<Period> open = period_of(snapshot.vyub);
    if (!open)
        return out;
    const bool december = open->month() == 12;
    // With May 2024 open the window starts in June 2023: seven months of that year and five of
    // this one. December needs no earlier year, so the window text is the open period itself.
    out.od_mesice = december ? open->vo() : Period::of(open->month() + 1, open->year() - 1).vo();

    std::map<qint64, WindowEarnings> sums;
    const auto add_rows = [&](const ResultSet& rs, bool previous_year) {
        for (int r = 0; r < rs.row_count(); ++r) {
            // Only `pvlold` is filtered by period; rows of `archpvl` and `pvl` all count as they
            // stand. Unlike `tlac4_1`, no master row is required.
            if (previous_year) {
                const std::optional<Period> p = period_of(rs.value(r, 0).text());
                if (!p || p->year() != open->year() - 1 || p->month() <= open->month()
                    || p->month() > 12)
                    continue;
            }
            const qint64 cprac = rs.value(r, 1).integer();
            WindowEarnings& w = sums[cprac];
            w.cprac = cprac;
            w.jmeno = rs.value(r, 2).text();
            w.prodnp += dec(rs.value(r, 3));
        }
    };
    if (!december)
        add_rows(payslips(s, QStringLiteral("pvlold"), QStringLiteral("prodnp")), true);
    add_rows(payslips(s, QStringLiteral("archpvl"), QStringLiteral("prodnp")), false);
    add_rows(payslips(s, QStringLiteral("pvl"), QStringLiteral("prodnp")), false);
    for (auto& [cprac, w] : sums)
        out.rows.push_back(w);
    return out;
}

void v1(std::vector<CalendarDays>& rows, const std::vector<ExcludingAbsence>& absences)
{
    static const QSet<QString> kinds = { "N", "O", "U", "M", "P", "Y" };
    // The pointers refer into `absences`, which must stay unchanged while the rows are worked
    // through.
    std::map<qint64, std::vector<const ExcludingAbsence*>> by_employee;
    for (const ExcludingAbsence& a : absences)
        by_employee[a.cprac].push_back(&a);
    for (CalendarDays& row : rows) {
        row.kldny = 0;
        const std::optional<Period> p = period_of(row.vo);
        // A thirteenth month or an unreadable period has no calendar days and keeps 0.
        if (!p || p->is_month_13())
            continue;
        const QDate first(p->year(), p->month(), 1);
        const QDate last(p->year(), p->month(), first.daysInMonth());
        qint64 excluded = 0;
        // Joining on the 10th excludes 9 days; joining on the 1st excludes none.
        if (row.nastup.isValid() && row.nastup > first && row.nastup <= last)
            excluded = first.daysTo(row.nastup);
        // Unpaid leave counts from one full daily working time upwards: 16 hours at 8 a day
        // exclude 2 days, 7 hours none. The zero test on `denuvaz` also guards the division.
        if (!row.neplvol.is_zero() && !row.denuvaz.is_zero() && row.neplvol >= row.denuvaz)
            excluded += divided(row.neplvol, row.denuvaz, 6).whole();
        const auto own = by_employee.find(row.cprac);
        if (own == by_employee.end()) {
            row.kldny = int(first.daysInMonth() - excluded);
            continue;
        }
        for (const ExcludingAbsence* absence : own->second) {
            const ExcludingAbsence& a = *absence;
            if (!a.datod.isValid() || !a.datdo.isValid())
                continue;
            if (a.datod.year() != p->year() || a.datod.month() != p->month())
                continue;
            if (!kinds.contains(a.typabs.trimmed()) || a.datdo < first)
                continue;
            // An absence not marked "A" counts only when it runs past the month's end.
            if (a.prizlik.trimmed() != u"A" && a.datdo <= last)
                continue;
            // Both ends count, and days after the month are cut off: 28 April to 5 May takes 3
            // days from April.
            excluded += std::max(a.datod, first).daysTo(std::min(a.datdo, last)) + 1;
        }
        row.kldny = int(first.daysInMonth() - excluded);
    }
}

std::vector<CalendarDays> calendar_days(
    Session& s, const personnel::CompanySnapshot& snapshot, const QString& od_mesice)
{
    std::vector<CalendarDays> out;
    const std::optional<Period> open = period_of(snapshot.vyub);
    if (!open)
        return out;
    const std::map<qint64, Master> kmen = masters(s);
    const std::optional<Period> from = period_of(od_mesice);

    const auto pass = [&](const QString& table, const QString& absence_table, bool previous) {
        std::vector<CalendarDays> rows;
        const ResultSet rs = payslips(s, table, QStringLiteral("neplvol, pojisoc"));
        for (int r = 0; r < rs.row_count(); ++r) {
            if (dec(rs.value(r, 4)).is_zero())
                continue;
            // Without a readable `od_mesice`, no row of the previous year passes. The upper limit
            // keeps out a thirteenth month.
            if (previous) {
                const std::optional<Period> p = period_of(rs.value(r, 0).text());
                if (!p || !from || p->year() != from->year() || p->month() < from->month()
                    || p->month() > 12)
                    continue;
            }
            const qint64 cprac = rs.value(r, 1).integer();
            const auto master = kmen.find(cprac);
            if (master == kmen.end())
                continue;
            CalendarDays row;
            row.vo = rs.value(r, 0).text().trimmed();
            row.cprac = cprac;
            row.jmeno = rs.value(r, 2).text();
            row.neplvol = dec(rs.value(r, 3));
            row.denuvaz = master->second.denuvaz;
            row.nastup = master->second.nastup;
            rows.push_back(row);
        }
        std::vector<ExcludingAbsence> absences;
        const ResultSet ab = s.query(
            QStringLiteral("select cprac, typabs, datod, datdo, prizlik from %1 order by cprac, "
                           "datod, _recno")
                .arg(absence_table));
        for (int r = 0; r < ab.row_count(); ++r)
            absences.push_back({ ab.value(r, 0).integer(), ab.value(r, 1).text(),
                ab.value(r, 2).date(), ab.value(r, 3).date(), ab.value(r, 4).text() });
        // Each pass matches its payslips only with the absences of its own table, so `rows` must
        // be filled before and appended after this call.
        v1(rows, absences);
        out.insert(out.end(), rows.begin(), rows.end());
    };
    pass(QStringLiteral("pvl"), QStringLiteral("pabs"), false);
    pass(QStringLiteral("archpvl"), QStringLiteral("archdnp"), false);
    if (open->month() != 12)
        pass(QStringLiteral("pvlold"), QStringLiteral("dnpold"), true);
    return out;
}

Decimal hourly_average(Decimal a, Decimal b)
{
    if (a.is_zero() || b.is_zero())
        return {};
    const Decimal average = divided(a, b, 2);
    // The limit is tested after rounding: 999.994 gives 999.99, but 999.996 becomes 1000.00 and so
    // 0.
    return average < Decimal(1000) ? average : Decimal();
}

std::optional<Decimal> daily_base(Decimal c, Decimal d)
{
    if (c.is_zero() || d.is_zero())
        return Decimal();
    const Decimal base = divided(c, d, 2);
    // An empty result differs from 0: the caller keeps the old base for the first and overwrites
    // it with the second. The rounded value decides, so 9999.995 is already too high.
    if (base >= Decimal(10000))
        return std::nullopt;
    return base;
}

} // namespace kiv::closing
