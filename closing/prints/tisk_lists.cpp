// The list prints of page "Tisk": rows selected, ordered and handed on, with the payment
// orders, the payslips and the absences whose rows are a query too.
#include "closing/prints/tisk_prints.h"
#include "inputs/core/deductions.h"
#include "personnel/core/period.h"
#include "platform/db/query.h"
#include "prints/core/catalogue.h"

namespace kiv::closing_prints {

namespace {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::prints::all_fields;
using kiv::prints::Condition;
using kiv::prints::selected_rows;

// Gives the select list with the table's fields under the given alias, taken from the catalogue,
// so the queries below need not name them.
QString fields(kiv::db::Session& s, const char* table, const char* alias)
{
    return all_fields(s.catalog(), QString::fromLatin1(table), QString::fromLatin1(alias));
}

// The rows of a query over the open month, every employee of the context's range.
Built rows_of(kiv::db::Session& s, const PrintContext& c, const QString& sql, const char* alias,
    const kiv::db::ColumnHints& hints = {})
{
    // The query must arrive with exactly one open marker, %1, for the range condition. Builders
    // that also insert a field list write %1 and %2 and replace %2 by the literal text "%1"; the
    // two-argument arg() replaces both in one pass, so the new marker survives until here. The
    // alias must be one the query itself uses.
    const Condition where = c.in_range(QString::fromLatin1(alias));
    return selected_rows(s.query(sql.arg(where.sql), where.params, hints));
}

// Drops the deductions not in force in the open period.
void keep_in_force(kiv::db::ResultSet& rows, const PrintContext& c)
{
    const auto period = kiv::personnel::Period::from_vo(c.settings.vyub());
    const int datod = rows.column_index(u"datod");
    // Runs from the last row up, because removing a row moves only those below it: dropping row 2
    // of three leaves rows 0 and 1 where they were. If the period cannot be read, every row goes.
    for (int r = rows.row_count() - 1; r >= 0; --r)
        if (!period || !kiv::inputs::deduction_in_force(rows.value(r, datod).text(), *period))
            rows.remove_row(r);
}

} // namespace

// Lists employees with an account and payment place U whatever the amount, so a payment of zero
// appears here but not in build_prikaz(). Both tests trim, so blanks in the account do not count
// as one.
Built build_bezhotovost(kiv::db::Session& s, const PrintContext& c)
{
    return rows_of(s, c,
        QStringLiteral("select %1, p.doplat from kmen k join pvl p on p.cprac = k.cprac "
                       "where trim(k.konto) <> '' and upper(trim(k.mistvyp)) = 'U' and %2 "
                       "order by k.cprac")
            .arg(fields(s, "kmen", "k"), QStringLiteral("%1")),
        "k");
}

Built build_hlaseni(kiv::db::Session& s, const PrintContext& c)
{
    // Dates are stored as ISO text, the empty date as "": an empty leaving date never qualifies.
    const QString first = c.settings.nastav.datum1.toString(Qt::ISODate);
    // Builds its condition by hand because it has two date parameters of its own. They are
    // appended after those of the range, as the range condition stands before the date marks in
    // the query; another order would bind the values to the wrong marks.
    Condition where = c.in_range(QStringLiteral("k"));
    where.params.append(kiv::db::Value(first));
    where.params.append(kiv::db::Value(first));
    // ISO dates compare correctly as text: '2024-03-01' is greater than '2024-02-29'. An employee
    // qualifies by starting or by leaving on or after the first day, and the inner brackets keep
    // the range in force for both cases.
    return selected_rows(s.query(
        QStringLiteral("select %1, p.doplat from kmen k join pvl p on p.cprac = k.cprac "
                       "where %2 and ((k.nastup <> '' and k.nastup >= ?) or (k.odchod <> '' and "
                       "k.odchod >= ?)) order by k.cprac")
            .arg(fields(s, "kmen", "k"), where.sql),
        where.params));
}

Built build_mvl(kiv::db::Session& s, const PrintContext& c)
{
    Built b = rows_of(s, c,
        QStringLiteral("select %1 from pvl p join kmen k on k.cprac = p.cprac where %2 "
                       "order by p.cprac")
            .arg(kiv::db::join_all_fields(s.catalog(), QStringLiteral("pvl"), QStringLiteral("p"),
                     QStringLiteral("kmen"), QStringLiteral("k")),
                QStringLiteral("%1")),
        "p");
    // Makes room for the premiums of the secondary parts. The columns must exist before the
    // print's steps run, since a step merges into them.
    for (const char* column : { "sppojist", "zppojist" })
        b.data.rows.add_column(Field { QString::fromLatin1(column), FieldType::number, 12, 2 });
    return b;
}

Built build_neprit(kiv::db::Session& s, const PrintContext& c)
{
    // Every absence is counted; those without working days are dropped by the print's step.
    const kiv::db::ColumnHints hints { Field { QStringLiteral("jmeno"), FieldType::text, 60, 0 },
        Field { QStringLiteral("str"), FieldType::text, 5, 0 },
        Field { QStringLiteral("odprdny"), FieldType::number, 6, 1 },
        Field { QStringLiteral("odpr"), FieldType::number, 7, 1 },
        Field { QStringLiteral("p25"), FieldType::number, 7, 1 },
        Field { QStringLiteral("p50"), FieldType::number, 7, 1 } };
    // The left joins keep an absence that has no employee or payslip, with empty text or zero in
    // place of the lacking values. Of several payslips only the one with the highest _recno is
    // joined: with records 4 and 9 it is 9, so the absence is not listed twice.
    return rows_of(s, c,
        QStringLiteral(
            "select a.cprac, coalesce(trim(k.jmeno) || ' ' || trim(k.prijmeni), '') as jmeno, "
            "coalesce(k.cstred, '') as str, a.nazabs, a.datod, a.datdo, a.kcsabs, a.pocpra, "
            "a.pochod, coalesce(p.odprdny, 0) as odprdny, coalesce(p.odpr, 0) as odpr, "
            "coalesce(p.p25, 0) as p25, coalesce(p.p50, 0) as p50 from pabs a "
            "left join kmen k on k.cprac = a.cprac "
            "left join pvl p on p.cprac = a.cprac and p._recno = (select max(q._recno) from pvl q "
            "where q.cprac = a.cprac) where %1 order by a.cprac, a._recno"),
        "a", hints);
}

Built build_pojistne(kiv::db::Session& s, const PrintContext& c)
{
    Built b = rows_of(s, c,
        QStringLiteral("select %1, k.r_cislo from pvl p join kmen k on k.cprac = p.cprac where %2 "
                       "order by p.kodpoj, p.cprac")
            .arg(fields(s, "pvl", "p"), QStringLiteral("%1")),
        "p");
    // These columns take the secondary parts' share. The steps of both insurance prints first fill
    // them and then add them to the payslip's own figures, so the names here must match those in
    // the steps.
    for (const char* column : { "spzaklad1", "zpzaklad1", "sppojist", "zppojist" })
        b.data.rows.add_column(Field { QString::fromLatin1(column), FieldType::number, 12, 2 });
    return b;
}

// Compares the payment place trimmed and in upper case, so " p" counts as P. Zero and negative
// payments are left out.
Built build_postpo(kiv::db::Session& s, const PrintContext& c)
{
    return rows_of(s, c,
        QStringLiteral("select %1, k.trv_ulice, k.trv_mesto, k.trv_psc, k.trv_cpop from pvl p "
                       "join kmen k on k.cprac = p.cprac where upper(trim(p.mistvyp)) = 'P' and "
                       "p.doplat > 0 and %2 order by p.str, p.cprac")
            .arg(fields(s, "pvl", "p"), QStringLiteral("%1")),
        "p");
}

Built build_pracvyk(kiv::db::Session& s, const PrintContext& c)
{
    return rows_of(s, c,
        QStringLiteral("select %1, k.prunahpz, k.prudnpz from pvl p join kmen k on "
                       "k.cprac = p.cprac where %2 order by p.str, p.cprac")
            .arg(fields(s, "pvl", "p"), QStringLiteral("%1")),
        "p");
}

// Differs from build_bezhotovost() by the test on doplat: an order needs an amount to pay, so zero
// and negative payments stay out.
Built build_prikaz(kiv::db::Session& s, const PrintContext& c)
{
    return rows_of(s, c,
        QStringLiteral("select %1, p.doplat from kmen k join pvl p on p.cprac = k.cprac "
                       "where trim(k.konto) <> '' and upper(trim(k.mistvyp)) = 'U' and "
                       "p.doplat > 0 and %2 order by k.cprac")
            .arg(fields(s, "kmen", "k"), QStringLiteral("%1")),
        "k");
}

// One amount other than zero is enough, and a negative one counts too. The brackets round the list
// are needed because "and" binds tighter than "or": without them the employee range would limit
// the last test alone.
Built build_prrekap(kiv::db::Session& s, const PrintContext& c)
{
    return rows_of(s, c,
        QStringLiteral("select %1 from pvl p where (p.p25k <> 0 or p.p50k <> 0 or p.sone <> 0 or "
                       "p.pohot <> 0 or p.auto <> 0 or p.pripost <> 0 or p.pripl5 <> 0 or "
                       "p.pripl6 <> 0 or p.pripl7 <> 0) and %2 order by p.cprac")
            .arg(fields(s, "pvl", "p"), QStringLiteral("%1")),
        "p");
}

// The type codes are compared trimmed but not raised to upper case. The inner join drops an
// absence without an employee record, which build_neprit() would keep.
Built build_rejstrik(kiv::db::Session& s, const PrintContext& c)
{
    return rows_of(s, c,
        QStringLiteral("select %1, k.jmeno, k.prijmeni from pabs a join kmen k on "
                       "k.cprac = a.cprac where trim(a.typabs) in ('N', 'B', 'O', 'U', 'M', '&', "
                       "'E') and %2 order by a.cprac, a._recno")
            .arg(fields(s, "pabs", "a"), QStringLiteral("%1")),
        "a");
}

// No payslip in the range is left out for lacking a base; the print's own step only leaves out
// secondary parts.
Built build_rekapii(kiv::db::Session& s, const PrintContext& c)
{
    return rows_of(s, c,
        QStringLiteral("select %1 from pvl p where %2 order by p.cprac")
            .arg(fields(s, "pvl", "p"), QStringLiteral("%1")),
        "p");
}

Built build_stravne(kiv::db::Session& s, const PrintContext& c)
{
    return rows_of(s, c,
        QStringLiteral("select %1 from pvl p where p.stravne <> 0 and %2 order by p.cprac")
            .arg(fields(s, "pvl", "p"), QStringLiteral("%1")),
        "p");
}

// Rows go by creditor in Czech order; _recno settles ties, so equal entries keep a fixed order
// from one print to the next.
Built build_trval(kiv::db::Session& s, const PrintContext& c)
{
    Built b = rows_of(s, c,
        QStringLiteral("select %1, k.jmeno, k.prijmeni from ptrv t join kmen k on "
                       "k.cprac = t.cprac where t.mes <> 0 and %2 order by t.penezust collate "
                       "czech, t.typsr, t._recno")
            .arg(fields(s, "ptrv", "t"), QStringLiteral("%1")),
        "t");
    keep_in_force(b.data.rows, c);
    // Counted again because the query's count still includes the dropped rows: of five deductions
    // with two not in force, three are selected.
    b.data.selected = b.data.rows.row_count();
    return b;
}

Built build_trvprik(kiv::db::Session& s, const PrintContext& c)
{
    const kiv::db::ColumnHints hints { Field { QStringLiteral("konto"), FieldType::text, 30, 0 } };
    // The creditor's account t.cisuc travels under the name konto. ukon_pv is selected because a
    // later step drops rows by it, so it must stay in the list even if no layout shows it.
    Built b = rows_of(s, c,
        QStringLiteral("select %1, t.cisuc as konto, k.jmeno, k.prijmeni, k.ukon_pv from ptrv t "
                       "join kmen k on k.cprac = t.cprac where t.mes <> 0 and %2 order by "
                       "t.penezust collate czech, t.typsr, t._recno")
            .arg(fields(s, "ptrv", "t"), QStringLiteral("%1")),
        "t", hints);
    keep_in_force(b.data.rows, c);
    // The empty test counts the deductions in force; the removals of the steps may leave none.
    b.data.selected = b.data.rows.row_count();
    return b;
}

Built build_vyplaty(kiv::db::Session& s, const PrintContext& c)
{
    // The left join keeps a payment whose employee record is missing, with an empty surname. That
    // column must be present because the print may sort by it.
    return rows_of(s, c,
        // The breakdown into notes and coins reads the amount as `zalmes`.
        QStringLiteral("select p.doplat, p.mistvyp, p.jmeno, p.cprac, p.doplat as zalmes, "
                       "coalesce(k.prijmeni, '') "
                       "as prijmeni from pvl p left join kmen k on k.cprac = p.cprac where "
                       "p.doplat > 0 and %1 order by p.mistvyp, p.cprac"),
        "p", { Field { QStringLiteral("prijmeni"), FieldType::text, 30, 0 } });
}

// Any of the three amounts other than zero brings the payslip in. No field list is inserted, so
// the range marker is written as %1 straight away.
Built build_exekuce(kiv::db::Session& s, const PrintContext& c)
{
    return rows_of(s, c,
        QStringLiteral("select p.cprac, p.jmeno, p.exef, p.exen, p.exep from pvl p where "
                       "(p.exef <> 0 or p.exen <> 0 or p.exep <> 0) and %1 order by p.cprac"),
        "p");
}

} // namespace kiv::closing_prints
