/*
 * Builds the rows of the insurance and statement prints, numbers 8 and 10 to 15, and declares how
 * each of them runs. A declaration pairs a build function, which prepares the first rows from the
 * PrintContext, with optional steps that rework the rows in PrintData in their listed order; a
 * build or a step can end the print with a Refusal. Secondary employments join the payslips in the
 * steps of prints 12 to 14, while print 10 gathers them in assessment_bases. Print 15 does its
 * summing in the build and takes its two countable values from countable_of_sums.
 */
#include "prints/core/insurance_prints.h"

#include "calculation/core/insurance.h"
#include "inputs/core/absences.h"
#include "personnel/core/period.h"
#include "prints/core/catalogue.h"
#include "prints/core/steps.h"

#include <QHash>

namespace kiv::prints {

namespace {

using kiv::common::MessageIcon;
using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Session;
using kiv::db::Value;

const QString hlaseni = QStringLiteral("Hlášení");

Decimal dec(const ResultSet& rows, int row, QAnyStringView column)
{
    return rows.value(row, column).number();
}

// Reads the cell before writing it, so the column must already exist, and a second call adds the
// amount again.
void add_dec(ResultSet& rows, int row, QAnyStringView column, Decimal amount)
{
    rows.set_value(row, column, Value(dec(rows, row, column) + amount));
}

Field amount(const char* name)
{
    return Field { QString::fromLatin1(name), FieldType::number, 14, 2 };
}

// The text is captured by value, since the step runs after this function has returned. Returning
// nullopt lets the print go on after the message.
Step tell_step(QString text)
{
    return [text](PrintData&, StepEnv& env) -> std::optional<Refusal> {
        env.port.message(text, hlaseni, MessageIcon::information);
        return std::nullopt;
    };
}

// True for a row whose insurer code is empty or only spaces; insurance_list_print uses it to
// choose the rows to drop.
RowTest no_insurer()
{
    return [](const ResultSet& rows, int row) {
        return rows.value(row, u"kodpoj").text().trimmed().isEmpty();
    };
}

// --- prints 12 and 13 ------------------------------------------------------------------------

Built build_insurance_list(Session& s, const PrintContext& c)
{
    // The inner join in the query adds `r_cislo` from the master record and leaves out payslips
    // whose number is not in `kmen`. Sorting by `kodpoj` keeps the employees of one insurer
    // together.
    const Condition w = c.in_range_and_period(QStringLiteral("p"));
    ResultSet rows = s.query(
        QStringLiteral("select %1, k.r_cislo from %2 p join kmen k on k.cprac = p.cprac where %3 "
                       "order by p.kodpoj, p.cprac")
            .arg(all_fields(s.catalog(), c.payslips(), QStringLiteral("p")), c.payslips(), w.sql),
        w.params);
    return selected_rows(std::move(rows));
}

// --- print 14 --------------------------------------------------------------------------------

Built build_insurer_premiums(Session& s, const PrintContext& c)
{
    const Condition w = c.in_range_and_period(QStringLiteral("p"));
    ResultSet rows = s.query(
        QStringLiteral("select %1, p._recno as _recno from %2 p where %3 "
                       "order by p.kodpoj, p.cprac")
            .arg(all_fields(s.catalog(), c.payslips(), QStringLiteral("p")), c.payslips(), w.sql),
        w.params);
    // `zpzaklad1` is to collect the bases of the secondary parts and `poct` the count;
    // insurer_totals_step fills both.
    for (const char* column : { "zpzaklad1", "zp_zam", "poct" })
        rows.add_column(amount(column));
    // The premium is taken from the payslip's own base, before a secondary part is added, so that
    // each employment is rounded by itself.
    for (int r = 0; r < rows.row_count(); ++r)
        rows.set_value(
            r, u"zp_zam", Value(kiv::calculation::health_premium_total(dec(rows, r, u"zpzaklad"))));
    return selected_rows(std::move(rows));
}

// Each secondary part's whole health premium, rounded on its own, joins its employee's payslip;
// then one row per insurer.
Step insurer_totals_step()
{
    return [](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        ResultSet& rows = data.rows;
        // Maps an employee number to his row. The row numbers hold only while no row is removed,
        // so the parts are added before the loop that deletes.
        QHash<int, int> row_of;
        for (int r = 0; r < rows.row_count(); ++r)
            row_of.insert(int(rows.value(r, u"cprac").integer()), r);
        for (const SecondaryPart& p : read_secondary_parts(env.session, env.context)) {
            const auto found = row_of.constFind(p.cprac);
            // A part whose employee has no payslip among the rows is left out of the totals.
            if (found == row_of.constEnd())
                continue;
            add_dec(rows, *found, u"zpzaklad1", p.zpzaklad);
            add_dec(rows, *found, u"zp_zam", kiv::calculation::health_premium_total(p.zpzaklad));
        }
        // Runs from the last row up, because removing a row shifts those behind it.
        for (int r = rows.row_count() - 1; r >= 0; --r) {
            if (rows.value(r, u"kodpoj").text().trimmed().isEmpty()) {
                rows.remove_row(r);
                continue;
            }
            // The parts' bases join the payslip's only now, after `zp_zam` has been worked out
            // part by part. A `poct` of 1 in each row turns the sum per insurer into a count of
            // payslips.
            add_dec(rows, r, u"zpzaklad", dec(rows, r, u"zpzaklad1"));
            rows.set_value(r, u"poct", Value(1));
        }
        // Two payslips with bases of 20000 and 15000 at one insurer become one row with 35000 and
        // `poct` 2.
        group_last_row(rows, { QStringLiteral("kodpoj") },
            { QStringLiteral("zpzaklad"), QStringLiteral("pojizdr"), QStringLiteral("zp_zam"),
                QStringLiteral("poct") });
        ResultSet out(QStringLiteral("C_TISK"),
            { Field { QStringLiteral("kodpoj"), FieldType::text, 3, 0 },
                Field { QStringLiteral("pojistovna"), FieldType::text, 40, 0 }, amount("zpzaklad"),
                amount("pojizdr"), amount("zp_zam"),
                Field { QStringLiteral("poct"), FieldType::integer, 5, 0 },
                Field { QStringLiteral("cprac"), FieldType::integer, 5, 0 } });
        for (int r = 0; r < rows.row_count(); ++r) {
            const int o = out.append_row();
            // Copied by name, so each field of the narrow layout must also be a column of `rows`.
            for (const Field& f : out.columns())
                out.set_value(o, f.name, rows.value(r, f.name));
        }
        data.rows = std::move(out);
        return std::nullopt;
    };
}

// --- print 8 ---------------------------------------------------------------------------------

Built build_sickness_register(Session& s, const PrintContext& c)
{
    // A closed month lists every closed month of the year, whatever period was chosen.
    const Condition w = c.in_range(QStringLiteral("a"));
    return selected_rows(s.query(
        QStringLiteral("select %1, k.jmeno, k.prijmeni from %2 a join kmen k on k.cprac = a.cprac "
                       "where %3 and trim(a.typabs) in ('N', 'B', 'O', 'U', 'M', '&', 'E') "
                       "order by a.cprac, a._recno")
            .arg(all_fields(s.catalog(), c.absences(), QStringLiteral("a")), c.absences(), w.sql),
        w.params));
}

// --- print 11 --------------------------------------------------------------------------------

Built build_absence_overview(Session& s, const PrintContext& c)
{
    // Refused before any query, because the select below names `pabs` and `pvl` directly and has
    // no form for closed months.
    if (c.archive())
        return Built { {}, Refusal { absences_current_only } };
    // The left joins keep an absence whose employee or payslip is missing, with blank texts and
    // zero hours. Absences with `pocpra` 0 are dropped.
    const Condition w = c.in_range(QStringLiteral("a"));
    // The hints describe the six columns that the query computes with `case` or `coalesce` and
    // that therefore have no table field to take a type from.
    const kiv::db::ColumnHints hints { Field { QStringLiteral("jmeno"), FieldType::text, 60, 0 },
        Field { QStringLiteral("str"), FieldType::text, 5, 0 },
        Field { QStringLiteral("odprdny"), FieldType::number, 6, 1 },
        Field { QStringLiteral("odpr"), FieldType::number, 7, 1 },
        Field { QStringLiteral("p25"), FieldType::number, 6, 1 },
        Field { QStringLiteral("p50"), FieldType::number, 6, 1 } };
    // The payslip is looked up by the employee number alone.
    return selected_rows(s.query(
        QStringLiteral(
            "select a.cprac, case when k.cprac is null then '' else trim(k.jmeno) || ' ' || "
            "trim(k.prijmeni) end as jmeno, coalesce(k.cstred, '') as str, a.nazabs, a.datod, "
            "a.datdo, a.kcsabs, a.pocpra, a.pochod, coalesce(v.odprdny, 0) as odprdny, "
            "coalesce(v.odpr, 0) as odpr, coalesce(v.p25, 0) as p25, coalesce(v.p50, 0) as p50 "
            "from pabs a left join kmen k on k.cprac = a.cprac left join pvl v on v.cprac = "
            "a.cprac where %1 and a.pocpra <> 0 order by a.cprac, a._recno")
            .arg(w.sql),
        w.params, hints));
}

// --- print 10 --------------------------------------------------------------------------------

struct WorkRow
{
    // A row stands first for one employment's share and later, in `grouped`, for the whole
    // employee; the two day counts are filled only there.
    int cprac = 0;
    Decimal spzaklad, pojisoc;
    int absence = 0, nahrdoba = 0;
};

// The empty set of build_assessment_bases and the final result both take their columns from here,
// so the layout is the same before and after the question.
ResultSet assessment_set()
{
    return ResultSet(QStringLiteral("C_TISK"),
        { Field { QStringLiteral("cprac"), FieldType::integer, 5, 0 },
            Field { QStringLiteral("jmeno"), FieldType::text, 50, 0 },
            Field { QStringLiteral("r_cislo"), FieldType::text, 20, 0 }, amount("spzaklad"),
            amount("pojisoc"), Field { QStringLiteral("druh"), FieldType::integer, 1, 0 },
            Field { QStringLiteral("absence"), FieldType::integer, 5, 0 },
            Field { QStringLiteral("nahrdoba"), FieldType::integer, 5, 0 },
            Field { QStringLiteral("nastup"), FieldType::date, 8, 0 } });
}

} // namespace

// Reads staff, payslips and secondary parts into lookups, picks the employments of the wanted
// variant into `work`, then sums them per employee and adds his absence days. `vyub` is a period
// "MMYYYY", and `participants` chooses the variant.
ResultSet assessment_bases(Session& s, const QString& vyub, bool participants)
{
    const ResultSet staff = s.query(QStringLiteral(
        "select cprac, druh_pom, sp_ucast, kateg, r_cislo, nastup, jmeno, prijmeni from kmen "
        "order by _recno"));
    struct Payslip
    {
        Decimal spzaklad, pojisoc, zakld;
    };
    QHash<int, Payslip> payslips;
    const ResultSet pvl
        = s.query(QStringLiteral("select cprac, spzaklad, pojisoc, zakld from pvl"));
    for (int r = 0; r < pvl.row_count(); ++r)
        payslips.insert(int(pvl.value(r, 0).integer()),
            { dec(pvl, r, u"spzaklad"), dec(pvl, r, u"pojisoc"), dec(pvl, r, u"zakld") });
    // An employee can have several parts, hence the vector; they keep the `_recno` order of the
    // query.
    QHash<int, std::vector<SecondaryPart>> parts;
    const ResultSet cprap = s.query(
        QStringLiteral("select cprac, typpp, spzaklad, sppojist, danzakl from cprap p where "
                       "trim(p.prizakt) = 'A' and %1 order by p._recno")
            .arg(secondary_sql(QStringLiteral("p"))));
    for (int r = 0; r < cprap.row_count(); ++r) {
        SecondaryPart p;
        p.cprac = int(cprap.value(r, 0).integer());
        p.typpp = cprap.value(r, 1).text().trimmed();
        p.spzaklad = dec(cprap, r, u"spzaklad");
        p.sppojist = dec(cprap, r, u"sppojist");
        p.danzakl = dec(cprap, r, u"danzakl");
        parts[p.cprac].push_back(p);
    }

    std::vector<WorkRow> work;
    for (int r = 0; r < staff.row_count(); ++r) {
        const int cprac = int(staff.value(r, 0).integer());
        const int druh = int(staff.value(r, 1).integer());
        // Anything but "N" counts as insured, an empty field included.
        const bool insured = staff.value(r, 2).text().trimmed().toUpper() != u"N";
        const auto found = payslips.constFind(cprac);
        // An employee without a payslip goes on with zero amounts; `found` still tells the two
        // cases apart below.
        const Payslip pay = found == payslips.constEnd() ? Payslip {} : *found;
        const auto& own = parts.value(cprac);
        if (participants) {
            // The main employment enters with its premium when `druh` is above 0 and not 7, the
            // employee is insured and, for `druh` 8, `pojisoc` or `zakld` is not zero. Otherwise
            // it enters with its base and no premium, provided that there is a payslip.
            if (druh > 0 && druh != 7 && insured
                && !(druh == 8 && pay.pojisoc.is_zero() && pay.zakld.is_zero()))
                work.push_back({ cprac, pay.spzaklad, pay.pojisoc });
            else if (found != payslips.constEnd())
                work.push_back({ cprac, pay.spzaklad, Decimal() });
            // Parts of type DP stay out. DC enters even with zero amounts, another type only when
            // `sppojist` or `danzakl` is not zero.
            for (const SecondaryPart& p : own)
                if (p.typpp != u"DP"
                    && (p.typpp == u"DC" || !p.sppojist.is_zero() || !p.danzakl.is_zero()))
                    work.push_back({ cprac, p.spzaklad, p.sppojist });
        } else {
            // The other variant takes employments that have earnings but no premium: `druh` 8 here
            // and DC parts below. Their `zakld` or `danzakl` goes into the base column.
            if (druh == 8 && insured && pay.pojisoc.is_zero() && !pay.zakld.is_zero())
                work.push_back({ cprac, pay.zakld, Decimal() });
            for (const SecondaryPart& p : own)
                if (p.typpp == u"DC" && p.sppojist.is_zero() && !p.danzakl.is_zero())
                    work.push_back({ cprac, p.danzakl, Decimal() });
        }
    }

    // `vodoba`: the days of the month before the start and the absences of the main employment,
    // once per employee.
    const QDate first(vyub.mid(2, 4).toInt(), vyub.left(2).toInt(), 1);
    // One month on and one day back gives the last day whatever the length of the month: 1
    // February 2024 leads to 29 February.
    const QDate last = first.addMonths(1).addDays(-1);
    QHash<int, QDate> nastup;
    for (int r = 0; r < staff.row_count(); ++r)
        nastup.insert(int(staff.value(r, 0).integer()), staff.value(r, 5).date());
    const ResultSet pabs = s.query(
        QStringLiteral("select cprac, typabs, datod, datdo from pabs where trim(typabs) in ('N', "
                       "'O', 'U', 'M', 'C', 'Y', 'V', 'P', 'Z') and ")
        + QString::fromUtf16(kiv::inputs::main_part_absence_sql));
    // QHash keeps no order, so the numbers are listed apart and sorted before the output.
    QList<int> order;
    QHash<int, WorkRow> grouped;
    for (const WorkRow& w : work) {
        auto it = grouped.find(w.cprac);
        // The days are counted only when an employee is met for the first time; a further
        // employment adds its amounts but not the same days again.
        if (it == grouped.end()) {
            order.append(w.cprac);
            it = grouped.insert(w.cprac, WorkRow { w.cprac });
            const QDate start = nastup.value(w.cprac);
            // A start on 10 April gives 9 days, 1 to 9 April. They count in `absence` and not in
            // `nahrdoba`.
            if (start.isValid() && start > first)
                it->absence += int(first.daysTo(start));
            for (int r = 0; r < pabs.row_count(); ++r) {
                if (int(pabs.value(r, 0).integer()) != w.cprac)
                    continue;
                const QDate od = pabs.value(r, 2).date(), dod = pabs.value(r, 3).date();
                // An absence without an end date is skipped, like one that ended before the month.
                // A missing start date counts from the first of the month.
                if (!dod.isValid() || dod < first)
                    continue;
                // Cuts the absence to the month: of 25 March to 5 April, April gets 4 + 1 = 5
                // days. An absence that starts after the month gives 0.
                const QDate from = od.isValid() && od > first ? od : first;
                const QDate to = dod < last ? dod : last;
                const int days = from <= to ? int(from.daysTo(to)) + 1 : 0;
                it->absence += days;
                const QString kind = pabs.value(r, 1).text().trimmed();
                // Kinds Y, V and P count in `absence` alone, the other six kinds of the query in
                // both.
                if (kind != u"Y" && kind != u"V" && kind != u"P")
                    it->nahrdoba += days;
            }
        }
        it->spzaklad += w.spzaklad;
        it->pojisoc += w.pojisoc;
    }
    std::sort(order.begin(), order.end());

    ResultSet out = assessment_set();
    QHash<int, int> master;
    for (int r = 0; r < staff.row_count(); ++r)
        master.insert(int(staff.value(r, 0).integer()), r);
    for (int cprac : order) {
        const WorkRow& g = grouped[cprac];
        const int o = out.append_row();
        // The number comes from a `staff` row, so it is always found; for an unknown one `value`
        // would give 0 and so the first employee.
        const int m = master.value(cprac);
        out.set_value(o, u"cprac", Value(cprac));
        // Surname first: column 7 is `prijmeni` and column 6 `jmeno`.
        out.set_value(o, u"jmeno",
            Value(staff.value(m, 7).text().trimmed() + u' ' + staff.value(m, 6).text().trimmed()));
        out.set_value(o, u"r_cislo", Value(staff.value(m, 4).text().trimmed()));
        out.set_value(o, u"spzaklad", Value(g.spzaklad));
        out.set_value(o, u"pojisoc", Value(g.pojisoc));
        out.set_value(o, u"druh", staff.value(m, 3));
        out.set_value(o, u"absence", Value(g.absence));
        out.set_value(o, u"nahrdoba", Value(g.nahrdoba));
        out.set_value(o, u"nastup", staff.value(m, 5));
    }
    return out;
}

namespace {

Built build_assessment_bases(Session&, const PrintContext& c)
{
    if (c.archive())
        return Built { {}, Refusal { assessment_current_only } };
    // Hands over the columns without rows, since the rows depend on the answer that
    // assessment_step asks for.
    Built b;
    b.data.rows = assessment_set();
    return b;
}

// The question chooses the variant; the whole staff is examined whatever the range.
Step assessment_step()
{
    return [](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        const bool jo = env.port.message(assessment_question, hlaseni, MessageIcon::information,
                            kiv::common::MessageButtons::yes_no)
            == kiv::common::MessageAnswer::yes;
        // The answer goes to the report as `jo` and also picks the variant on the next line.
        data.variables.insert(QStringLiteral("jo"), jo);
        data.rows = assessment_bases(env.session, env.context.obdobi, jo);
        if (data.rows.row_count() == 0)
            return Refusal { nothing_to_print };
        // Judged on the employee's sum, so a main employment with a zero base stays when a
        // secondary part brings one.
        for (int r = data.rows.row_count() - 1; r >= 0; --r)
            if (dec(data.rows, r, u"spzaklad").is_zero())
                data.rows.remove_row(r);
        return std::nullopt;
    };
}

// --- print 15 --------------------------------------------------------------------------------

const QStringList statement_amounts { "zakld", "dovnah", "ostnah", "placsvat", "podilhv", "odstup",
    "odskod", "premielz", "sone", "pohot", "auto", "pripost", "pripl5", "pripl6", "pripl7", "odpr",
    "neodprah", "p25", "ocr", "p50", "svathod", "dovh", "spzaklad" };

// The open month is read from `pvl` with one row per payslip; closed months are summed from
// `archpvl` into one row per employee.
Built build_work_statement(Session& s, const PrintContext& c)
{
    const Condition w = c.in_range(QStringLiteral("p"));
    if (!c.archive()) {
        ResultSet rows = s.query(
            QStringLiteral("select %1, k.prunahpz, k.prudnpz from pvl p join kmen k on k.cprac = "
                           "p.cprac where %2 order by p.str, p.cprac")
                .arg(all_fields(s.catalog(), QStringLiteral("pvl"), QStringLiteral("p")), w.sql),
            w.params);
        // The one layout of both modes also shows the closed months' countable values: zero.
        rows.add_column(amount("a1"));
        rows.add_column(amount("a2"));
        rows.add_column(Field { QStringLiteral("kaldny"), FieldType::integer, 5, 0 });
        return selected_rows(std::move(rows));
    }

    // The closed months of the year up to and including the chosen one.
    Condition upto = w;
    // Compared as text with the month in front, which orders the periods of one year: for a chosen
    // "042024", "022024" is taken and "052024" is not.
    upto.sql += QStringLiteral(" and trim(p.vo) <= ?");
    upto.params.append(Value(c.obdobi.trimmed()));
    QStringList sums;
    // The same list is selected here and summed by the grouping below, so the two cannot drift
    // apart.
    for (const QString& a : statement_amounts)
        sums.append(QStringLiteral("p.%1").arg(a));
    ResultSet rows = s.query(
        QStringLiteral("select p.str, p.cprac, p.jmeno, p.vo, p._recno as _recno, k.kateg, "
                       "k.zakmzdat, k.denuvaz, %1 from archpvl "
                       "p join kmen k on k.cprac = p.cprac where %2 order by p.cprac, p._recno")
            .arg(sums.join(u", "), upto.sql),
        upto.params);
    const int selected = rows.row_count();
    // `v1`: the calendar days of every archived month of the employee.
    QHash<int, int> kaldny;
    // Has to run before the grouping, which keeps a single `vo` per employee. January to March
    // 2024 gives 31 + 29 + 31 = 91 days.
    for (int r = 0; r < rows.row_count(); ++r) {
        kaldny[int(rows.value(r, u"cprac").integer())]
            += calendar_days(rows.value(r, u"vo").text());
    }
    group_last_row(rows, { QStringLiteral("cprac") }, statement_amounts);

    ResultSet out(QStringLiteral("C_TISK"), rows.columns());
    // The new columns follow those of the query, so the values copied by position stay in their
    // places. `prudnpz` and `prunahpz` are not filled here; in the open month they come from
    // `kmen`.
    for (const Field& f : { Field { QStringLiteral("dovsva"), FieldType::text, 1, 0 }, amount("a1"),
             amount("a2"), Field { QStringLiteral("kaldny"), FieldType::integer, 5, 0 },
             amount("prudnpz"), amount("prunahpz") })
        out.add_column(f);
    const auto v = c.variables();
    const QString dovsva = v.value(QStringLiteral("dovsva")).toString();
    QStringList pr;
    for (int i = 1; i <= 7; ++i)
        pr.append(v.value(QStringLiteral("pr%1").arg(i)).toString());
    for (int r = 0; r < rows.row_count(); ++r) {
        const int o = out.append_row(rows.row_values(r));
        const int cprac = int(rows.value(r, u"cprac").integer());
        out.set_value(o, u"dovsva", Value(dovsva));
        out.set_value(o, u"kaldny", Value(kaldny.value(cprac)));
        // Works on the summed amounts of the row, while the month passed in is the chosen one.
        const Countable a = countable_of_sums(out, o, c.obdobi.left(2), dovsva, pr);
        out.set_value(o, u"a1", Value(a.a1));
        out.set_value(o, u"a2", Value(a.a2));
    }
    // The query ordered the rows by employee for the grouping; the statement goes by `str` first,
    // as in the open month.
    out.sort({ { QStringLiteral("str") }, { QStringLiteral("cprac") } });
    Built b = selected_rows(std::move(out));
    // Counts the archived payslips read and not the rows left: three months of one employee are 3.
    b.data.selected = selected;
    return b;
}

} // namespace

// The two bases get new names because the payslip has columns `spzaklad` and `zpzaklad` of its
// own, which the parts' sums must not overwrite. fold_beside_step relies on the four target names.
MergeOptions beside_columns()
{
    MergeOptions o;
    o.mode = MergeMode::beside;
    o.beside = { { QStringLiteral("spzaklad"), QStringLiteral("spzaklad1") },
        { QStringLiteral("zpzaklad"), QStringLiteral("zpzaklad1") },
        { QStringLiteral("sppojist"), QStringLiteral("sppojist") },
        { QStringLiteral("zppojist"), QStringLiteral("zppojist") } };
    return o;
}

// The parts' sums beside the payslip's figures make the employee's whole bases and premiums.
Step fold_beside_step()
{
    return [](PrintData& data, StepEnv&) -> std::optional<Refusal> {
        ResultSet& rows = data.rows;
        // Needs the columns that the merge puts beside the payslip and may run only once, since it
        // adds in place. A base of 20000 with 5000 in `spzaklad1` becomes 25000.
        for (int r = 0; r < rows.row_count(); ++r) {
            add_dec(rows, r, u"spzaklad", dec(rows, r, u"spzaklad1"));
            add_dec(rows, r, u"zpzaklad", dec(rows, r, u"zpzaklad1"));
            add_dec(rows, r, u"pojisoc", dec(rows, r, u"sppojist"));
            add_dec(rows, r, u"pojizdr", dec(rows, r, u"zppojist"));
        }
        return std::nullopt;
    };
}

int calendar_days(const QString& vo)
{
    // Text that is no period and month 13 count 0 days, so they add nothing to an employee's
    // total; "022024" counts 29.
    const auto p = kiv::personnel::Period::from_vo(vo.trimmed());
    if (!p || p->is_month_13())
        return 0;
    return QDate(p->year(), p->month(), 1).daysInMonth();
}

Countable countable_of_sums(const ResultSet& rows, int row, const QString& chosen_month,
    const QString& dovsva, const QStringList& pr)
{
    auto d = [&](const char* column) { return dec(rows, row, QLatin1StringView(column)); };
    const bool holiday = dovsva.trimmed() == u"A";
    Countable c;
    // With `zakld` 30000, `dovnah` 2000, `ostnah` 500 and the rest zero this gives 27500. When
    // `dovsva` is "A" and `dovh` is not zero, the next step puts `dovnah` back, which makes 29500.
    c.a1 = d("zakld") - d("dovnah") - d("ostnah") - d("placsvat") - d("podilhv") - d("odstup")
        - d("odskod");
    if (holiday && !d("dovh").is_zero())
        c.a1 += d("dovnah");
    if (chosen_month == u"05" || chosen_month == u"11")
        c.a1 -= d("premielz");
    const char* supplements[]
        = { "sone", "pohot", "auto", "pripost", "pripl5", "pripl6", "pripl7" };
    // Item i of `pr` rules supplement i, so the first belongs to "sone" and the seventh to
    // "pripl7". Only "N" takes the amount out; an empty setting or a shorter list leaves it in.
    for (int i = 0; i < 7; ++i)
        if (i < pr.size() && pr[i].trimmed() == u"N")
            c.a1 -= d(supplements[i]);
    // With `odpr` 150, `p25` 4, `p50` 0 and `dovh` 16 the value is 154, and 170 when `dovsva` is
    // "A" and no `svathod` is added.
    c.a2 = d("odpr") + d("p25") + d("p50");
    if (rows.value(row, u"kateg").integer() == 3 || !d("zakmzdat").is_zero())
        c.a2 += d("svathod");
    if (holiday)
        c.a2 += d("dovh");
    return c;
}

PrintDecl sickness_register_print()
{
    PrintDecl d = catalogue_decl(8, build_sickness_register);
    d.empty_test = EmptyTest::after_steps;
    // The mode is looked at when the step runs, because the declaration is made without a context.
    // In the open month the step does nothing.
    d.steps = { [](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        if (env.context.archive())
            return tell_step(register_of_all_archives)(data, env);
        return std::nullopt;
    } };
    return d;
}

PrintDecl assessment_bases_print()
{
    PrintDecl d = catalogue_decl(10, build_assessment_bases);
    d.tooltip = QStringLiteral("Přehled o vyměřovacích základech a pojistném malé organizace");
    // The build returns no rows, so a test on them would end the print before the question;
    // assessment_step has its own refusal.
    d.empty_test = EmptyTest::none;
    d.steps = { assessment_step() };
    return d;
}

PrintDecl absence_overview_print()
{
    PrintDecl d = catalogue_decl(11, build_absence_overview);
    d.empty_test = EmptyTest::none;
    return d;
}

PrintDecl insurance_list_print(int number)
{
    PrintDecl d = catalogue_decl(number, build_insurance_list);
    // The order matters: the merge brings the parts' columns, the fold adds them to the payslip,
    // and rows without an insurer are dropped last.
    d.steps = { merge_secondary_step(beside_columns()), fold_beside_step(),
        drop_rows_step(no_insurer()) };
    return d;
}

PrintDecl insurer_premiums_print()
{
    PrintDecl d = catalogue_decl(14, build_insurer_premiums);
    // The step removes payslips without an insurer, so only after it is it known whether anything
    // is left to print.
    d.empty_test = EmptyTest::after_steps;
    d.steps = { insurer_totals_step() };
    return d;
}

PrintDecl work_statement_print()
{
    // Needs no steps, since build_work_statement returns finished rows in both modes.
    PrintDecl d = catalogue_decl(15, build_work_statement);
    return d;
}

} // namespace kiv::prints
