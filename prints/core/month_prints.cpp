// Prints 6, 7 and 9 of the catalogue: the recapitulation of the month's items, the standing
// deductions in force and the meal allowances.
#include "inputs/core/deductions.h"
#include "personnel/core/period.h"
#include "platform/db/number_sql.h"
#include "prints/core/catalogue.h"

namespace kiv::prints {

namespace {

using kiv::db::Field;
using kiv::db::FieldType;

// A total of the recapitulation: its name and the fields summed in each source. An empty
// list means the source adds nothing to it.
struct Total
{
    // Becomes a column name of the one-row result, so it has to differ from the names in
    // payslip_totals, which end up in the same row.
    const char* name;
    QStringList open_parts; // open month: the parts of employment filled this period
    QStringList closed_payslips; // closed month: the archived payslips
    QStringList closed_parts; // closed month: the archived secondary parts
};

// The totals of hours, wage items and the parts' own items. A closed month sums the same
// items as the open month: what the main parts bring to the payslip and what the archived
// secondary parts hold themselves (the main parts are not archived).
const std::vector<Total>& part_totals()
{
    // Fields within one list are added together: A2 is pres25 + pres50 in an open month, and in a
    // closed one p25 + p50 of the payslips plus pres25 + pres50 of the secondary parts. From A9 to
    // A16 the archived payslips add nothing, so a closed month takes these totals from the
    // secondary parts alone.
    static const std::vector<Total> totals {
        { "A1", { "prach" }, { "odpr" }, { "prach" } },
        { "A2", { "pres25", "pres50" }, { "p25", "p50" }, { "pres25", "pres50" } },
        { "A3", { "zakkcs" }, { "zmzda" }, { "zakkcs" } },
        { "A4", { "premkcs" }, { "prem" }, { "premkcs" } },
        { "A5", { "preskcs", "pres2kcs" }, { "p25k", "p50k" }, { "preskcs", "pres2kcs" } },
        { "A6", { "prauto" }, { "auto" }, { "prauto" } },
        { "A7", { "prpausal" }, { "pausal" }, { "prpausal" } },
        { "A8", { "prost" }, { "pripost" }, { "prost" } },
        { "A9", { "nahrady" }, {}, { "nahrady" } },
        { "A10", { "odfv" }, {}, { "odfv" } },
        { "A11", { "odjub" }, {}, { "odjub" } },
        { "A12", { "odost" }, {}, { "odost" } },
        { "A13", { "premielz" }, {}, { "premielz" } },
        { "A14", { "sppojist" }, {}, { "sppojist" } },
        { "A15", { "zppojist" }, {}, { "zppojist" } },
        { "A16", { "danzakl" }, {}, { "danzakl" } },
        { "A22", { "cestnah" }, { "cestnah" }, { "cestnah" } },
        { "A23", { "odprdny" }, { "odprdny" }, { "odprdny" } },
        { "A24", { "sone" }, { "sone" }, { "sone" } },
        { "A25", { "pohot" }, { "pohot" }, { "pohot" } },
        { "A26", { "pripl5" }, { "pripl5" }, { "pripl5" } },
        { "A27", { "natural" }, { "natural" }, { "natural" } },
        { "A29", { "pripl6" }, { "pripl6" }, { "pripl6" } },
        { "A30", { "pripl7" }, { "pripl7" }, { "pripl7" } },
    };
    return totals;
}

// The totals of the payslips, the same fields in both modes.
const std::vector<PayslipTotal>& payslip_totals()
{
    static const std::vector<PayslipTotal> totals = [] {
        std::vector<PayslipTotal> v = payslip_item_totals();
        // Extends a copy, so the shared list stays as it is for its other users and the extra
        // totals follow after its last entry.
        v.insert(v.end(),
            {
                { "s_blb", { "p_blb" } },
                { "s_fksp", { "fksp" } },
                { "s_exe", { "exef", "exen", "exep" } },
            });
        return v;
    }();
    return totals;
}

// The sums of `fields` (each "a+b") over the rows of `table` that meet `where`, one value
// per entry; an empty field list gives 0.
std::vector<Decimal> sums(kiv::db::Session& session, const QString& table,
    const std::vector<QStringList>& fields, const Condition& where)
{
    // All the sums come from one query over the table. The condition must be written for the alias
    // t, and `fields` needs at least one entry, or the select list would be blank.
    QStringList select;
    kiv::db::ColumnHints hints;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString name = QStringLiteral("s%1").arg(i);
        QStringList terms;
        for (const QString& f : fields[i])
            terms.append(kiv::db::sql::number_sum(QStringLiteral("t.") + f));
        // An entry without fields still takes its place as a constant, so that column i stays the
        // sum of fields[i]: in a closed month A9, at index 8, is selected from the payslips as "0
        // as s8".
        select.append((terms.isEmpty() ? QStringLiteral("0") : terms.join(u" + "))
            + QStringLiteral(" as ") + name);
        hints.append(kiv::db::sql::number_column(name));
    }
    const auto rs = session.query(
        QStringLiteral("select %1 from %2 t where %3").arg(select.join(u", "), table, where.sql),
        where.params, hints);
    std::vector<Decimal> out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        out.push_back(rs.value(0, int(i)).number());
    return out;
}

} // namespace

// An open month takes the part totals from the parts of employment; a closed month puts them
// together from the archived payslips and the secondary parts. The payslip totals are read the
// same way in both modes.
Built build_item_recap(kiv::db::Session& session, const PrintContext& context)
{
    std::vector<QStringList> first, second, parts;
    // Both lists get an entry for each total, even an empty one, so index i means the same total
    // in both and the two results can be added pair by pair.
    for (const Total& t : part_totals()) {
        first.push_back(context.archive() ? t.closed_payslips : t.open_parts);
        parts.push_back(t.closed_parts);
    }
    for (const auto& [name, fields] : payslip_totals())
        second.push_back(fields);

    const Condition payslips = context.in_range_and_period(QStringLiteral("t"));
    std::vector<Decimal> a;
    if (context.archive()) {
        a = sums(session, context.payslips(), first, payslips);
        const Condition c = context.in_range_and_period(QStringLiteral("t"));
        Condition secondary = c;
        // The payslip sums above already hold what a part with a typpp beginning with A brought
        // in; adding it here would count it twice.
        secondary.sql += QStringLiteral(" and substr(t.typpp, 1, 1) <> 'A'");
        const auto from_parts = sums(session, context.parts(), parts, secondary);
        // For A3, a payslip sum zmzda of 30000 and a secondary sum zakkcs of 2000 give 32000; for
        // A9 the payslip side is 0 and the secondary sum stands alone.
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i] += from_parts[i];
    } else {
        // The condition here has no period: the mark prizakt = 'A' picks the parts that were
        // filled.
        Condition filled = context.in_range(QStringLiteral("t"));
        filled.sql += QStringLiteral(" and trim(t.prizakt) = 'A'");
        a = sums(session, context.parts(), first, filled);
    }
    const auto b = sums(session, context.payslips(), second, payslips);

    // The values are written by position further down, so the columns must be declared in the same
    // order: first the part totals, then the payslip totals.
    QList<Field> columns;
    for (const Total& t : part_totals())
        columns.append(Field { QString::fromLatin1(t.name), FieldType::number, 14, 2 });
    for (const auto& [name, fields] : payslip_totals())
        columns.append(Field { QString::fromLatin1(name), FieldType::number, 14, 2 });
    kiv::db::ResultSet totals(QStringLiteral("C_TISK"), columns);
    const int r = totals.append_row();
    // The counter runs on through both loops: the 24 part totals fill columns 0 to 23, and the
    // first payslip total, A17, goes to column 24.
    int column = 0;
    for (Decimal v : a)
        totals.set_value(r, column++, kiv::db::Value(v));
    for (Decimal v : b)
        totals.set_value(r, column++, kiv::db::Value(v));
    Built built = selected_rows(std::move(totals));
    return built;
}

Built build_deductions(kiv::db::Session& session, const PrintContext& context)
{
    // A closed period is refused before anything is read.
    if (context.archive())
        return Built { {}, Refusal { current_period_only } };
    const auto period = kiv::personnel::Period::from_vo(context.settings.vyub());
    const Condition c = context.in_range(QStringLiteral("t"));
    // The inner join leaves out a deduction whose employee is not in kmen, and a row with mes = 0
    // is skipped. Whether a deduction is in force is decided afterwards, row by row.
    kiv::db::ResultSet rows = session.query(
        QStringLiteral("select %1, k.jmeno, k.prijmeni from ptrv t join kmen k on k.cprac = "
                       "t.cprac where %2 and t.mes <> 0 order by t.penezust collate czech, "
                       "t.typsr, t.cprac")
            .arg(all_fields(session.catalog(), QStringLiteral("ptrv"), QStringLiteral("t")), c.sql),
        c.params);
    const int datod = rows.column_index(u"datod");
    // Runs from the last row to the first, because removing a row shifts the ones behind it. If
    // `vyub` gives no period, every row is dropped and the print has no data.
    for (int r = rows.row_count() - 1; r >= 0; --r)
        if (!period || !kiv::inputs::deduction_in_force(rows.value(r, datod).text(), *period))
            rows.remove_row(r);
    return selected_rows(std::move(rows));
}

Built build_meal_allowance(kiv::db::Session& session, const PrintContext& context)
{
    // The alias p must match the one in the query below. One query serves both modes, since the
    // context names the payslip table to read; a negative stravne is listed too, as only zero is
    // left out.
    const Condition c = context.in_range_and_period(QStringLiteral("p"));
    return selected_rows(session.query(
        QStringLiteral("select %1 from %2 p where %3 and p.stravne <> 0 order by p.cprac")
            .arg(all_fields(session.catalog(), context.payslips(), QStringLiteral("p")),
                context.payslips(), c.sql),
        c.params));
}

const std::vector<PayslipTotal>& payslip_item_totals()
{
    // The names must stay unique here and against part_totals. Some fields occur in both lists
    // with different sources: odjub is A1_2 from the payslips but A11 from the parts. A7_2 adds up
    // two fields.
    static const std::vector<PayslipTotal> totals {
        { "A17", { "neodprah" } },
        { "A18", { "dovh" } },
        { "A19", { "nemoc" } },
        { "A20", { "ocr" } },
        { "A21", { "absense" } },
        { "A1_1", { "odstup" } },
        { "A2_1", { "doplnka" } },
        { "A3_1", { "podilhv" } },
        { "A4_1", { "osoh" } },
        { "A20_1", { "odvp" } },
        { "A21_1", { "pripojist" } },
        { "A28_1", { "zivpoj" } },
        { "A1_2", { "odjub" } },
        { "A2_2", { "ostod" } },
        { "A3_2", { "premielz" } },
        { "A4_2", { "dovnah" } },
        { "A6_2", { "ostnah" } },
        { "A7_2", { "odskod", "odskod2" } },
        { "A8_2", { "minmzda" } },
        { "A22_2", { "zakld" } },
        { "A17_2", { "pojisoc" } },
        { "A18_2", { "pojizdr" } },
        { "A19_2", { "danmz" } },
        { "A20_2", { "placsvat" } },
        { "A21_2", { "ofv" } },
        { "A23_2", { "zaklad10" } },
        { "A1_3", { "davkynp" } },
        { "A4_3", { "popu" } },
        { "A5_3", { "pujcky" } },
        { "A6_3", { "sporeni" } },
        { "A7_3", { "srazky" } },
        { "A8_3", { "oh" } },
        { "A9_3", { "zaloha" } },
        { "A10_3", { "vyplac" } },
        { "A11_3", { "doplat" } },
        { "A12_3", { "dan10" } },
        { "A13_3", { "danost" } },
        { "A14_3", { "danrok" } },
        { "A15_3", { "stravne" } },
        { "A16_3", { "dansleva" } },
        { "A17_3", { "danbonus" } },
    };
    return totals;
}

} // namespace kiv::prints
