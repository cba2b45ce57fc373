// Prints 25, 26, 28 and 30 of the catalogue: the absences with sickness benefits of a month or
// of the year, the entries and leavings for the health insurers, the payslips with supplements
// and the second work statement.
#include "prints/core/catalogue_groups.h"
#include "prints/core/steps.h"

#include <QDate>

namespace kiv::prints {

namespace {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;

// Yes keeps only the month of the context, no keeps every absence of the number range; the answer
// is passed on as chosen_month.
const QString year_question = QStringLiteral("Vytisknout dle výběru (ANO),vše za rok (NE) ");

// Reads the archived absences by number range alone; the month is matched afterwards in the loop,
// from the start date of each row. The inner join supplies the names, so an absence whose number
// is not in kmen is left out.
ResultSet year_absences(kiv::db::Session& s, const PrintContext& c, bool chosen_month)
{
    const Condition where = c.in_range(QStringLiteral("a"));
    ResultSet rows = s.query(
        QStringLiteral("select %1, k.jmeno, k.prijmeni from archdnp a join kmen k on k.cprac = "
                       "a.cprac where %2 order by a.cprac, a._recno")
            .arg(
                all_fields(s.catalog(), QStringLiteral("archdnp"), QStringLiteral("a")), where.sql),
        where.params);
    rows.set_name(QStringLiteral("C_TISK"));
    rows.add_column(Field { QStringLiteral("vo"), FieldType::text, 6, 0 });
    // Goes from the last row to the first because removing a row shifts those behind it; counting
    // upwards would skip the row after each removed one.
    for (int r = rows.row_count() - 1; r >= 0; --r) {
        if (!chosen_month) {
            rows.set_value(r, u"vo", Value(QString()));
            continue;
        }
        // The month of the absence's start decides where it is listed.
        const QDate from = rows.value(r, u"datod").date();
        // A start on 28 April 2007 gives "042007", so an absence lasting into May is listed under
        // April only. A row without a valid start gives empty text, which matches no chosen
        // period.
        const QString vo = from.isValid() ? from.toString(QStringLiteral("MMyyyy")) : QString();
        if (vo != c.obdobi.trimmed())
            rows.remove_row(r);
        else
            rows.set_value(r, u"vo", Value(vo));
    }
    return rows;
}

// In archive mode this replaces the empty set left by build_absence_recap with the rows the answer
// asks for. For the current month it asks nothing and keeps the builder's rows.
Step year_choice_step()
{
    return [](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        if (env.context.archive())
            data.rows
                = year_absences(env.session, env.context, ask_yes_no(env.port, year_question));
        return std::nullopt;
    };
}

// Stops the whole print at the first row with zero daily hours and names that employee in the
// refusal, so several such employees are reported one per run. It changes no rows, but relies on
// the query supplying denuvaz, jmeno and cprac.
Step daily_hours_step()
{
    return [](PrintData& data, StepEnv&) -> std::optional<Refusal> {
        const ResultSet& rows = data.rows;
        for (int r = 0; r < rows.row_count(); ++r)
            if (rows.value(r, u"denuvaz").number().units() == 0)
                return Refusal { QStringLiteral("Není vyplněn den.úvazek u :")
                    + rows.value(r, u"jmeno").text() + QStringLiteral(", c.prac - ")
                    + QString::number(rows.value(r, u"cprac").integer())
                    + QStringLiteral(" , nelze pokračovat") };
        return std::nullopt;
    };
}

} // namespace

Built build_absence_recap(kiv::db::Session& s, const PrintContext& c)
{
    if (c.archive()) {
        // The question decides the rows (a step); the empty test follows it.
        Built b;
        // The selected count stays 0 here, which is why the declaration must not use the test made
        // before the steps.
        b.data.rows = ResultSet(QStringLiteral("C_TISK"), {});
        return b;
    }
    const Condition where = c.in_range(QStringLiteral("a"));
    return selected_rows(s.query(
        QStringLiteral("select %1, k.jmeno, k.prijmeni from pabs a join kmen k on k.cprac = "
                       "a.cprac where %2 order by a.cprac, a._recno")
            .arg(all_fields(s.catalog(), QStringLiteral("pabs"), QStringLiteral("a")), where.sql),
        where.params));
}

Built build_insurer_notices(kiv::db::Session& s, const PrintContext& c)
{
    // For an archived "052007" this is 1 May 2007; for the open month the date comes from the
    // settings snapshot.
    const QDate first = c.archive() ? QDate(c.obdobi.mid(2, 4).toInt(), c.obdobi.left(2).toInt(), 1)
                                    : c.settings.nastav.datum1;
    // The first day is bound twice, once for nastup and once for odchod. Both placeholders stand
    // after the range and period condition in the query, so their values must be appended last.
    Condition where = c.in_range_and_period(QStringLiteral("p"));
    where.params << Value(first) << Value(first);
    // An employee is taken when he joined or left on or after that day and also has a payslip in
    // the table of the mode; the join supplies doplat from it.
    Built b = selected_rows(s.query(
        QStringLiteral("select %1, p.doplat from kmen k join %2 p on p.cprac = k.cprac where %3 "
                       "and (k.nastup >= ? or (k.odchod is not null and k.odchod <> '' and "
                       "k.odchod >= ?)) order by k.cprac")
            .arg(all_fields(s.catalog(), QStringLiteral("kmen"), QStringLiteral("k")), c.payslips(),
                where.sql),
        where.params));
    // The layout reads the first day of the month printed.
    b.data.variables.insert(QStringLiteral("datum1"), first);
    return b;
}

// One nonzero supplement is enough: a payslip with p25k 0 and pohot 150 is listed, one with all of
// them 0 is not.
Built build_supplements(kiv::db::Session& s, const PrintContext& c)
{
    const Condition where = c.in_range_and_period(QStringLiteral("p"));
    return selected_rows(
        s.query(QStringLiteral(
                    "select %1 from %2 p where %3 and (p.p25k <> 0 or p.p50k <> 0 or p.sone <> 0 "
                    "or p.pohot <> 0 or p.auto <> 0 or p.pripost <> 0 or p.pripl5 <> 0 or "
                    "p.pripl6 <> 0 or p.pripl7 <> 0) order by p.cprac")
                    .arg(all_fields(s.catalog(), c.payslips(), QStringLiteral("p")), c.payslips(),
                        where.sql),
            where.params));
}

// The first name and surname are joined into one jmeno, which is also the name daily_hours_step
// shows. As this column is an expression and not a stored field, its type and width are given with
// the query.
Built build_work_statement(kiv::db::Session& s, const PrintContext& c)
{
    const Condition where = c.in_range_and_period(QStringLiteral("p"));
    return selected_rows(
        s.query(QStringLiteral(
                    "select p.str, p.cprac, p.odprdny, p.svathod, p.dovh, p.nemoc, trim(k.jmeno) "
                    "|| ' ' || trim(k.prijmeni) as jmeno, k.denuvaz from %1 p join kmen k on "
                    "k.cprac = p.cprac where %2 order by p.cprac")
                    .arg(c.payslips(), where.sql),
            where.params, { Field { QStringLiteral("jmeno"), FieldType::text, 40, 0 } }));
}

std::vector<PrintDecl> list_prints()
{
    PrintDecl p25 = catalogue_decl(25, build_absence_recap);
    p25.tooltip = QStringLiteral("Nepřítomnosti s dávkami nemocenského pojištění");
    p25.steps = { year_choice_step() };
    // The rows of an archive run exist only once the question is answered, so emptiness is tested
    // after the step; testing earlier would end each archive run before asking.
    p25.empty_test = EmptyTest::after_steps;

    PrintDecl p26 = catalogue_decl(26, build_insurer_notices);
    p26.tooltip = QStringLiteral("Nástupy a odchody pro hlášení zdravotním pojišťovnám");

    PrintDecl p28 = catalogue_decl(28, build_supplements);
    p28.tooltip = QStringLiteral("Výplatní lístky s příplatky");

    PrintDecl p30 = catalogue_decl(30, build_work_statement);
    p30.empty_text = nothing_to_print + u' ';
    // Runs only when payslips were selected, since this declaration keeps the default test before
    // the steps; an empty selection is reported as nothing to print.
    p30.steps = { daily_hours_step() };
    return { p25, p26, p28, p30 };
}

} // namespace kiv::prints
