/*
 * Carries the database from the closed month into the next through a list of steps sharing one
 * `ClosingRun`. Steps hand results on through the tables, so order matters: the averages need
 * `pvl` and `pabs` still filled, the parts are archived and their hours added up before being
 * zeroed, and the payslips are archived and surveyed before they are deleted. The run keeps
 * describing the closed month throughout, even after `period_advance` has stored the next one. A
 * value too wide for its field or an incomplete archive copy raises `StepError`.
 */
#include "closing/core/next_period.h"

#include "closing/core/archives.h"
#include "closing/core/completeness.h"
#include "closing/core/countable.h"
#include "inputs/core/absences.h"
#include "platform/db/row_writer.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace kiv::closing {

using kiv::db::ResultSet;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

Value num(int v)
{
    return Value(Decimal(v));
}

Decimal dec(const Value& v)
{
    return v.number();
}

// Refuses a value that its field cannot hold, naming the employee.
void check_fits(
    Session& s, const QString& table, const QString& field, const Value& value, qint64 cprac)
{
    // `table` and `field` must be names the catalogue knows. The check runs before the write, so a
    // value that is too wide raises an error instead of being stored.
    const kiv::db::Field& f = s.catalog().find_table(table)->field_named(field);
    if (!value.number().fits(f.width, f.decimals))
        throw StepError(QStringLiteral("Hodnota %1 pole %2 (%3) zaměstnance %4 se do pole nevejde.")
                            .arg(value.number().to_text(f.decimals), field, table)
                            .arg(cprac));
}

// Writes only the named fields into the master's storage: an update through the master's view
// would write every field and so every index of the table, for each employee. The writers are
// made once per step, by the fields they write.
class MasterUpdates
{
public:
    explicit MasterUpdates(Session& s)
        : s_(s)
    {
    }
    // Stores the values in every `kmen` row of the employee and does nothing when he has none.
    // Numbers are checked before the rows are looked up, so one that does not fit stops the step
    // even for a missing employee.
    void set(qint64 cprac, const QList<std::pair<const char16_t*, Value>>& values)
    {
        QStringList fields;
        kiv::db::Params params;
        for (const auto& [field, value] : values) {
            if (value.kind() == Value::Kind::number)
                check_fits(s_, QStringLiteral("kmen"), QString::fromUtf16(field), value, cprac);
            fields << QString::fromUtf16(field);
            params << value;
        }
        const ResultSet rows = s_.query(
            QStringLiteral("select _recno from kmen where cprac = ?"), { Value(Decimal(cprac)) });
        if (rows.row_count() == 0)
            return;
        // The key is the list of names in the order given, which is also the order of `params`.
        // Calls naming the same fields in the same order share a writer; another order gets its
        // own.
        const QString key = fields.join(u',');
        auto it = writers_.find(key);
        if (it == writers_.end())
            it = writers_
                     .emplace(key,
                         std::make_unique<kiv::db::RowWriter>(s_, QStringLiteral("kmen"), fields))
                     .first;
        for (int r = 0; r < rows.row_count(); ++r)
            it->second->update(rows.value(r, 0).integer(), params);
    }

private:
    Session& s_;
    std::map<QString, std::unique_ptr<kiv::db::RowWriter>> writers_;
};

// The same value in a field of every live row of a table, written into its storage.
void update_every_row(
    Session& s, const QString& table, const QStringList& fields, const kiv::db::Params& values)
{
    kiv::db::RowWriter(s, table, fields).update_all(values);
}

bool quarter_end(const ClosingRun& run)
{
    const int m = run.period.month();
    return m == 3 || m == 6 || m == 9 || m == 12;
}

// Copies the rows of `source` that `condition` selects and checks that all of them arrived.
void archive(Session& s, const QString& source, const QString& target, const QString& condition)
{
    // The count uses the same condition as the copy and is taken before it, so rows lost on the
    // way show up as a difference. The resulting error keeps a caller from going on to delete the
    // source.
    const qint64 selected
        = s.scalar(QStringLiteral("select count(*) from %1 where %2").arg(source, condition))
              .integer();
    const qint64 copied = copy_rows(s, source, target, condition);
    if (copied != selected)
        throw StepError(QStringLiteral("Do archivu %1 se zapsalo %2 z %3 řádků tabulky %4.")
                            .arg(target)
                            .arg(copied)
                            .arg(selected)
                            .arg(source));
}

// 2. The half-year bonus of May and November.
void bonus_months(ClosingRun& run)
{
    if (run.vo != u"05" && run.vo != u"11")
        return;
    Session& s = run.session;
    MasterUpdates master(s);
    // Zeroing first clears the last half-year's bonus from employees who have no payslip now. The
    // stored amount then stands until the next bonus month, and `tlac4_1` adds half of it at each
    // quarter end: 6000 from May gives 3000 in June and 3000 in September.
    update_every_row(s, QStringLiteral("kmen"), { QStringLiteral("premielz") }, { num(0) });
    const ResultSet rs = s.query(QStringLiteral("select cprac, premielz from pvl order by _recno"));
    for (int r = 0; r < rs.row_count(); ++r)
        master.set(rs.value(r, 0).integer(), { { u"premielz", rs.value(r, 1) } });
}

// 3. The days of the month's substitute periods of the main part.
void substitute_periods(ClosingRun& run)
{
    Session& s = run.session;
    MasterUpdates master(s);
    const QDate first = run.snapshot.datum1, last = run.snapshot.datum2;
    const ResultSet payslips = s.query(QStringLiteral("select cprac from pvl order by _recno"));
    for (int r = 0; r < payslips.row_count(); ++r) {
        const Value cprac = payslips.value(r, 0);
        const ResultSet ab = s.query(
            QStringLiteral("select datod, datdo from pabs where cprac = ? and ")
                + QString::fromUtf16(kiv::inputs::main_part_absence_sql)
                + QStringLiteral(" and upper(trim(typabs)) in ('N', 'O', 'U', 'M', 'C', 'Z') "
                                 "order by _recno"),
            { cprac });
        qint64 days = 0;
        for (int a = 0; a < ab.row_count(); ++a) {
            const QDate from = ab.value(a, 0).date(), to = ab.value(a, 1).date();
            // Absences with a missing date or wholly outside the month are passed over; without
            // this, the clipping below would count wrong days.
            if (!from.isValid() || !to.isValid() || to < first || from > last)
                continue;
            // Both ends count and the absence is cut to the month: 28 May to 3 June gives 3 days
            // in June.
            days += std::max(from, first).daysTo(std::min(to, last)) + 1;
        }
        if (days == 0)
            continue;
        const Value nahrdob = s.scalar(
            QStringLiteral("select nahrdob from kmen where cprac = ? order by _recno limit 1"),
            { cprac });
        // No value in the master means there is nothing to add to, so the employee is skipped.
        if (nahrdob.is_null())
            continue;
        master.set(cprac.integer(), { { u"nahrdob", Value(dec(nahrdob) + Decimal(days)) } });
    }
}

// 4. The next month of the same year ("13" after December).
void period_advance(ClosingRun& run)
{
    Session& s = run.session;
    const Value recno = s.scalar(
        QStringLiteral("select _recno from minfo where trim(klic) = 'VO' order by _recno limit 1"));
    // Without this row the update would change nothing and the old period would silently stay
    // open.
    if (recno.is_null())
        throw StepError(QStringLiteral("V nastavení chybí řádek VO s výplatním obdobím."));
    // Only the stored setting moves on. `run.period` and the snapshot keep the closed month, which
    // the later steps rely on.
    s.exec(QStringLiteral("update minfo set obsah1 = ? where _recno = ?"),
        { run.period.next_month().vo(), recno });
}

// 5. The hourly average at a quarter end.
void hourly_averages(ClosingRun& run)
{
    if (!quarter_end(run))
        return;
    Session& s = run.session;
    MasterUpdates master(s);
    for (const CountableEarnings& e : tlac4_1(s, run.snapshot)) {
        const Value old = s.scalar(
            QStringLiteral("select prunahpz from kmen where cprac = ? order by _recno limit 1"),
            { Decimal(e.cprac) });
        if (old.is_null())
            continue;
        // The old average moves to `prumold` in the same update that replaces it. An average of 0
        // is written too, while employees with no countable row in the quarter keep their value.
        master.set(
            e.cprac, { { u"prumold", old }, { u"prunahpz", Value(hourly_average(e.a, e.b)) } });
    }
}

// 6. The daily base, every month.
void daily_bases(ClosingRun& run)
{
    Session& s = run.session;
    MasterUpdates master(s);
    // `od_mesice` from the earnings is passed to `calendar_days`, so that earnings and days cover
    // the same months of the previous year.
    const TwelveMonths window = tlac4_2(s, run.snapshot);
    std::map<qint64, Decimal> earnings, days;
    for (const WindowEarnings& w : window.rows)
        earnings[w.cprac] += w.prodnp;
    // There is one entry per payslip, so the days of up to twelve months add up here: earnings of
    // 365000 over 365 days will give a base of 1000.00.
    for (const CalendarDays& d : calendar_days(s, run.snapshot, window.od_mesice))
        days[d.cprac] += Decimal(d.kldny);
    // An employee may have earnings without days or days without earnings, so both key sets are
    // joined. The missing side then reads as 0 below, and the base becomes 0.
    std::set<qint64> employees;
    for (const auto& e : earnings)
        employees.insert(e.first);
    for (const auto& d : days)
        employees.insert(d.first);
    for (qint64 cprac : employees) {
        const Value old = s.scalar(
            QStringLiteral("select prudnpz from kmen where cprac = ? order by _recno limit 1"),
            { Decimal(cprac) });
        if (old.is_null())
            continue;
        const std::optional<Decimal> base = daily_base(earnings[cprac], days[cprac]);
        // When `daily_base` gives nothing, the old value is written back, so `vymzold` and
        // `prudnpz` end up equal.
        master.set(cprac, { { u"vymzold", old }, { u"prudnpz", base ? Value(*base) : old } });
    }
}

// 7. The absences into `archdnp` and `archabs`, then out of `pabs`.
void archive_absences(ClosingRun& run)
{
    Session& s = run.session;
    // The two conditions are independent: an absence that meets both goes into both archives.
    // `daily_bases` must have run already, because it looks for the open month's absences in
    // `pabs`.
    archive(s, QStringLiteral("pabs"), QStringLiteral("archdnp"),
        QStringLiteral("upper(trim(typabs)) in ('N', 'U', 'O', 'M', '#', 'E', 'P') and "
                       "upper(trim(prizlik)) = 'A'"));
    archive(s, QStringLiteral("pabs"), QStringLiteral("archabs"),
        QString::fromUtf16(kiv::inputs::main_part_absence_sql));
    // Reached only when both copies were complete. It empties the whole table, not just the rows
    // selected above.
    kiv::db::RowWriter::delete_all(s, QStringLiteral("pabs"));
    s.purge_deleted(QStringLiteral("pabs")); // a month's rows do not pile up dead
}

// 8. The secondary parts filled in the month into `archcpp`.
void archive_parts(ClosingRun& run)
{
    // Depends on `prizakt`, which `zero_parts` overwrites, so it has to come earlier. The type is
    // judged by its first letter after leading blanks; "DP" passes as D.
    archive(run.session, QStringLiteral("cprap"), QStringLiteral("archcpp"),
        QStringLiteral("trim(prizakt) = 'A' and substr(ltrim(typpp), 1, 1) in "
                       "('B', 'C', 'D', 'F')"));
}

// 9. The month's hours of agreements to complete a job into `kmen.hod_end`.
void agreement_hours(ClosingRun& run)
{
    Session& s = run.session;
    MasterUpdates master(s);
    const ResultSet parts = s.query(QStringLiteral(
        "select p.cprac, p.typpp, p.hod_end, k.druh_pom from cprap p join kmen k on k.cprac = "
        "p.cprac order by p._recno"));
    std::map<qint64, Decimal> hours;
    // Either sign is enough: relation kind 7 in the master or the part type "DP". Hours are
    // gathered per employee first, so several parts lead to one update.
    for (int r = 0; r < parts.row_count(); ++r)
        if (parts.value(r, 3).integer() == 7 || parts.value(r, 1).text().trimmed() == u"DP")
            hours[parts.value(r, 0).integer()] += dec(parts.value(r, 2));
    for (const auto& [cprac, h] : hours) {
        if (h.is_zero())
            continue;
        const Value old = s.scalar(
            QStringLiteral("select hod_end from kmen where cprac = ? order by _recno limit 1"),
            { Decimal(cprac) });
        // Adds to the running total: 40 stored and 12.5 in the month give 52.5. Running the step
        // twice would add the month twice, as long as the parts are not yet zeroed.
        master.set(cprac, { { u"hod_end", Value(dec(old) + h) } });
    }
}

// 10. Every part zeroed as the next month's template.
void zero_parts(ClosingRun& run)
{
    QStringList fields = month_input_fields();
    // `fields` and `values` are matched by position. The month inputs all get 0, and the four
    // names appended below need their four values in the same order.
    kiv::db::Params values(fields.size(), num(0));
    const Value no_date = Value::empty_of(kiv::db::FieldType::date);
    fields << QStringLiteral("prizakt") << QStringLiteral("hod_end") << QStringLiteral("dppod")
           << QStringLiteral("dppdo");
    values << Value(QString()) << num(0) << no_date << no_date;
    update_every_row(run.session, QStringLiteral("cprap"), fields, values);
}

// 11. The payslips into `archpvl`.
void archive_payslips(ClosingRun& run)
{
    // Has to follow the averages: `tlac4_2` adds up all of `archpvl` and all of `pvl`, so a month
    // present in both would count twice. The condition 1 selects every row.
    archive(run.session, QStringLiteral("pvl"), QStringLiteral("archpvl"), QStringLiteral("1"));
}

// 12. The survey of average earnings at a quarter end, when the employer takes part.
void survey(ClosingRun& run)
{
    if (!quarter_end(run))
        return;
    Session& s = run.session;
    const ResultSet vo = s.query(QStringLiteral(
        "select kod1, ulice, posta from minfo where trim(klic) = 'VO' order by _recno limit 1"));
    // The survey is made only when `kod1` of the VO row is "A"; otherwise `mi` and `mp` stay as
    // they were.
    if (vo.row_count() == 0 || vo.value(0, 0).text().trimmed() != u"A")
        return;
    const QString p1 = s.scalar(QStringLiteral("select posta from minfo where trim(klic) = 'P1' "
                                               "order by _recno limit 1"))
                           .text()
                           .trimmed();
    // Takes the digits up to the first other character, so "1234/5" gives 1234 and a text that
    // starts with a letter gives 0. Leading zeros disappear in the number.
    const auto leading_number = [](const QString& text) {
        QString digits;
        for (QChar c : text.trimmed()) {
            if (!c.isDigit())
                break;
            digits += c;
        }
        return digits.isEmpty() ? Decimal() : *Decimal::parse(digits);
    };
    const Decimal ico = leading_number(p1);
    // More than eight digits stop the step here, before `mi` or `mp` is touched.
    if (!Value(ico).number().fits(8, 0))
        throw StepError(QStringLiteral("IČ %1 se do statistiky nevejde.").arg(p1));
    const Value mi = s.scalar(QStringLiteral("select _recno from mi order by _recno limit 1"));
    // Only an existing header row is updated; when `mi` is empty, none is created.
    if (!mi.is_null())
        s.exec(QStringLiteral("update mi set mesic = ?, nazev = ?, a_ulice = ?, a_misto = ?, "
                              "ico = ? where _recno = ?"),
            { Decimal(run.period.month()), run.employer, vo.value(0, 1).text(),
                vo.value(0, 2).text(), ico, mi });
    // The table holds one survey at a time, so a repeated run replaces the rows instead of
    // doubling them.
    s.exec(QStringLiteral("delete from mp"));
    s.purge_deleted(QStringLiteral("mp"));

    // `prunahpz` is the average that `hourly_averages` has just stored, so that step must come
    // first.
    const ResultSet kmen = s.query(
        QStringLiteral("select cprac, nastup, r_cislo, vzdel_nej, denuvaz, prunahpz, druh_pom "
                       "from kmen where ukon_pv = 0 order by cprac, _recno"));
    const ResultSet slips = s.query(QStringLiteral(
        "select cprac, odpr, dovh, p25, p50, zmzda, zakld, sone, pohot, auto, pripost, pripl5, "
        "pripl6, pripl7, p25k, p50k, prem, odjub, ofv, ostod, odvp, podilhv, odstup, odskod, "
        "premielz from pvl order by _recno"));
    // odpracd, zakmzda (the basic wage), prescas, zucmzda, priplat, premodm per employee.
    std::map<qint64, std::array<Decimal, 6>> by_employee;
    for (int r = 0; r < slips.row_count(); ++r) {
        // The index is the position in the select above: 1 to 4 are hours, 5 and 6 wages, 7 to 15
        // go to `priplat`, 16 to 24 to `premodm`. The hours `p25` and `p50` count both in the
        // worked total and as overtime.
        const auto f = [&](int c) { return dec(slips.value(r, c)); };
        std::array<Decimal, 6>& v = by_employee[slips.value(r, 0).integer()];
        v[0] += f(1) + f(2) + f(3) + f(4);
        v[1] += f(5);
        v[2] += f(3) + f(4);
        v[3] += f(6);
        for (int c = 7; c <= 15; ++c)
            v[4] += f(c);
        for (int c = 16; c <= 24; ++c)
            v[5] += f(c);
    }
    for (int r = 0; r < kmen.row_count(); ++r) {
        const qint64 cprac = kmen.value(r, 0).integer();
        const QDate nastup = kmen.value(r, 1).date();
        // Only relation kinds below 3 enter the survey.
        if (kmen.value(r, 6).number() >= Decimal(3))
            continue;
        // Joined before the month: a survey covers whole quarters of work.
        if (nastup.isValid() && nastup >= run.snapshot.datum1)
            continue;
        // An employee without a payslip gets six zeros here and still has a row in the survey.
        const std::array<Decimal, 6> v = by_employee[cprac];
        // Five days of the daily working time: 8 hours give 40.
        const Value tydfond(dec(kmen.value(r, 4)) * Decimal(5));
        const Value rodnec(leading_number(kmen.value(r, 2).text().left(6)));
        const QList<std::pair<const char*, Value>> row = { { "osobc", Decimal(cprac) },
            { "ico", ico }, { "rodnec", rodnec },
            { "vzdelani", QString::number(kmen.value(r, 3).integer()).rightJustified(10, u' ') },
            { "tarstup", Decimal() }, { "tydfond", tydfond }, { "odpracd", Value(v[0]) },
            { "zakmzda", Value(v[1]) }, { "prescas", Value(v[2]) }, { "zucmzda", Value(v[3]) },
            { "priplat", Value(v[4]) }, { "premodm", Value(v[5]) }, { "nezcast", Decimal() },
            { "prumvyd", kmen.value(r, 5) } };
        QStringList names, marks;
        kiv::db::Params params;
        // Names, marks and parameters grow together, so each value meets its own column. Numbers
        // are checked against the field before the insert.
        for (const auto& [name, value] : row) {
            const QString field = QString::fromLatin1(name);
            if (value.kind() == Value::Kind::number)
                check_fits(s, QStringLiteral("mp"), field, value, cprac);
            names << field;
            marks << QStringLiteral("?");
            params << value;
        }
        s.exec(QStringLiteral("insert into mp (%1) values (%2)")
                   .arg(names.join(u", "), marks.join(u", ")),
            params);
    }
}

// 13. The payslips out of `pvl`.
void empty_payslips(ClosingRun& run)
{
    // The archive copy and the survey both read `pvl`, so this has to stay behind them.
    kiv::db::RowWriter::delete_all(run.session, QStringLiteral("pvl"));
    run.session.purge_deleted(QStringLiteral("pvl"));
}

// 14. The monthly fields of the master.
void monthly_fields(ClosingRun& run)
{
    update_every_row(run.session, QStringLiteral("kmen"),
        { QStringLiteral("prizhv"), QStringLiteral("zalmes") }, { num(0), num(0) });
}

// 15. A month of service length and of practice for every active employee.
void service_length(ClosingRun& run)
{
    Session& s = run.session;
    const QDate first = run.snapshot.datum1, last = run.snapshot.datum2;
    const ResultSet kmen = s.query(QStringLiteral(
        "select _recno, cprac, nastup, doba_c, praxe from kmen where ukon_pv = 0 order by "
        "_recno"));
    // Rows are updated by `_recno`, so two active master rows of one employee each advance from
    // their own values, unlike with `MasterUpdates`, which gives all his rows the same one.
    kiv::db::RowWriter writer(
        s, QStringLiteral("kmen"), { QStringLiteral("doba_c"), QStringLiteral("praxe") });
    for (int r = 0; r < kmen.row_count(); ++r) {
        const qint64 cprac = kmen.value(r, 1).integer();
        const Value doba_c(Decimal(service_length_after(kmen.value(r, 3).integer(),
            employed_days(kmen.value(r, 2).date(), first, last), last.day())));
        const Value praxe(Decimal(practice_after(kmen.value(r, 4).integer())));
        // Both values are checked before either is written, so a row never gets only one of them.
        check_fits(s, QStringLiteral("kmen"), QStringLiteral("doba_c"), doba_c, cprac);
        check_fits(s, QStringLiteral("kmen"), QStringLiteral("praxe"), praxe, cprac);
        writer.update(kmen.value(r, 0).integer(), { doba_c, praxe });
        run.reached(QStringLiteral("service_length:%1").arg(cprac));
    }
}

} // namespace

qint64 employed_days(const QDate& nastup, const QDate& first, const QDate& last)
{
    // For June, joining on the 10th gives 21 days, a missing joining date the full 30, and a date
    // after the month 0.
    const QDate from = nastup.isValid() ? std::max(nastup, first) : first;
    return from > last ? 0 : from.daysTo(last) + 1;
}

qint64 service_length_after(qint64 doba_c, qint64 days, int last_day)
{
    // Years stand in the thousands and days below them: 3350 plus 30 days is 3380, and adding 635
    // gives 4015, which is 4 years and 15 days. One carry is enough, since a month adds at most 31
    // days.
    qint64 out = doba_c + days;
    // Only a leap February ends on day 29, and there a year counts 366 days: 2350 + 29 = 2379
    // becomes 3013.
    if (last_day == 29) {
        if (out % 1000 > 365)
            out += 634;
    } else if (out % 1000 > 364) {
        out += 635;
    }
    return out;
}

qint64 practice_after(qint64 praxe)
{
    // Years stand in the hundreds and months below them: 310 becomes 311, and 311 becomes 312 and
    // then 400, so the month part stays between 0 and 11.
    qint64 out = praxe + 1;
    if (out % 100 >= 12)
        out += 88;
    return out;
}

std::vector<ClosingStep> next_period_steps()
{
    const auto step = [](const char* id, const char16_t* name, void (*run)(ClosingRun&)) {
        return ClosingStep { QString::fromLatin1(id), QString::fromUtf16(name), run };
    };
    // The list order is the order the steps are written for. `bonus_months` also has to stand
    // before `hourly_averages`, which reads the `premielz` it stores.
    return {
        step("bonus_months", u"pololetní prémie", &bonus_months),
        step("substitute_periods", u"náhradní doby", &substitute_periods),
        step("period_advance", u"posun výplatního období", &period_advance),
        step("hourly_averages", u"průměr pro náhrady", &hourly_averages),
        step("daily_bases", u"denní vyměřovací základ", &daily_bases),
        step("archive_absences", u"archivace nepřítomností", &archive_absences),
        step("archive_parts", u"archivace pracovních poměrů", &archive_parts),
        step("agreement_hours", u"hodiny dohod o provedení práce", &agreement_hours),
        step("zero_parts", u"vynulování pracovních poměrů", &zero_parts),
        step("archive_payslips", u"archivace výplatních lístků", &archive_payslips),
        step("survey", u"statistika průměrných výdělků", &survey),
        step("empty_payslips", u"výmaz výplatních lístků", &empty_payslips),
        step("monthly_fields", u"nulování měsíčních údajů", &monthly_fields),
        step("service_length", u"délka zaměstnání a praxe", &service_length),
    };
}

} // namespace kiv::closing
