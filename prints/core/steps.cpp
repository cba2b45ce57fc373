/*
 * Reworks the rows of a print once they have been built. The plain functions change a result set
 * in place or compute totals from it, and the step functions wrap them in lambdas that take the
 * print's data and environment and return nothing to go on or a refusal to stop. Secondary parts
 * flow from the query in `read_secondary_parts` into `merge_secondary` or into the premium totals.
 * The lambdas capture their settings by value, because they run after the function that made them
 * has returned. Asking for the constant symbol has to come before filling it in, since the answer
 * travels between the two steps in the print's variables.
 */
#include "prints/core/steps.h"

#include "calculation/core/insurance.h"
#include "common/bank_account.h"
#include "common/payroll_rules.h"

#include <QHash>

namespace kiv::prints {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;

namespace {

// A column the set already has keeps its place, type and values, so calling this again for the
// same name changes nothing. An unknown name shows as a negative index.
void ensure_column(ResultSet& rows, const Field& field)
{
    if (rows.column_index(field.name) < 0)
        rows.add_column(field);
}

Decimal number_at(const ResultSet& rows, int row, int column)
{
    return rows.value(row, column).number();
}

// Reads the cell, adds and writes back, so several amounts for one cell accumulate: 100 and then
// 250 on a zero cell leave 350. The column must be a valid index, which the callers see to by
// ensuring or testing it first.
void add_to(ResultSet& rows, int row, int column, Decimal amount)
{
    rows.set_value(row, column, Value(number_at(rows, row, column) + amount));
}

Field amount_field(const QString& name)
{
    return Field { name, FieldType::number, 12, 2 };
}

} // namespace

// --- the cash breakdown ----------------------------------------------------------------------

void add_cash_breakdown(ResultSet& rows)
{
    const auto& columns = kiv::common::Banknotes::columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Half a million crowns or more needs a hundred notes of 5000: their count is not cut.
        ensure_column(
            rows, Field { QString::fromUtf16(columns[i]), FieldType::integer, i == 0 ? 8 : 2, 0 });
    }
    // The count columns have to stand in the set by now, since the breakdown writes its counts
    // into them.
    kiv::common::VYPLATNICE(rows);
    // Puts the set back on its first row, so whatever runs next does not depend on where the
    // breakdown stopped.
    rows.first();
}

Step cash_breakdown_step()
{
    return [](PrintData& data, StepEnv&) -> std::optional<Refusal> {
        add_cash_breakdown(data.rows);
        return std::nullopt;
    };
}

// --- dropping rows ---------------------------------------------------------------------------

Step drop_rows_step(RowTest drop)
{
    return [drop](PrintData& data, StepEnv&) -> std::optional<Refusal> {
        // Runs from the last row up because a removal shifts the rows behind it. Going forward,
        // dropping row 2 would move row 3 into its place and the loop would step over it. On an
        // empty set the loop starts at -1 and does nothing.
        for (int r = data.rows.row_count() - 1; r >= 0; --r)
            if (drop(data.rows, r))
                data.rows.remove_row(r);
        return std::nullopt;
    };
}

RowTest is_zero(const QString& column)
{
    // The column is looked up by name on each call, so the test can be made before the rows exist
    // and still works when earlier steps have added columns. The comparison is with exact zero,
    // without a tolerance.
    return [column](const ResultSet& rows, int row) {
        return rows.value(row, column).number().units() == 0;
    };
}

// --- secondary relationships -----------------------------------------------------------------

std::vector<SecondaryPart> read_secondary_parts(
    kiv::db::Session& session, const PrintContext& context, PartFilter filter)
{
    // The letter `p` must stay the alias of the parts table in the query below; `secondary_sql` is
    // given the same one.
    const Condition where = context.in_range_and_period(QStringLiteral("p"));
    QString figures;
    // Premiums alone is the narrower filter: a part with a base but no premium passes
    // `with_figures` and fails here. For `all` the text stays empty and adds no condition. In SQL
    // a comparison with null is not true, so a part whose tested figures are all null is left out
    // by both filters.
    if (filter == PartFilter::with_premiums)
        figures = QStringLiteral(" and (p.sppojist <> 0 or p.zppojist <> 0)");
    else if (filter == PartFilter::with_figures)
        figures = QStringLiteral(" and (p.sppojist <> 0 or p.zppojist <> 0 or p.spzaklad <> 0 "
                                 "or p.zpzaklad <> 0 or p.danzakl <> 0)");
    // The left join keeps a part whose employee is not in `kmen`, and `coalesce` stops a missing
    // name from turning the whole joined name into null. All four pieces go in through one `arg`
    // call, so a percent sign inside one of them is not taken for a placeholder. Only the values
    // of the range and period condition are bound, so the other pieces must not bring question
    // marks of their own.
    const ResultSet rs = session.query(
        QStringLiteral("select p.cprac, p.typpp, p.strd, p.danzakl, p.spzaklad, p.zpzaklad, "
                       "p.sppojist, p.zppojist, "
                       "trim(coalesce(k.jmeno, '')) || ' ' || trim(coalesce(k.prijmeni, '')) "
                       "as jmeno from %1 p left join kmen k on k.cprac = p.cprac "
                       "where %2 and %3%4 order by p.cprac, p._recno")
            .arg(context.parts(), where.sql, secondary_sql(QStringLiteral("p")), figures),
        where.params);
    std::vector<SecondaryPart> parts;
    for (int r = 0; r < rs.row_count(); ++r) {
        SecondaryPart p;
        // The values are read by position: a change in the select list has to be matched by the
        // indices here.
        p.cprac = int(rs.value(r, 0).integer());
        p.typpp = rs.value(r, 1).text();
        p.strd = rs.value(r, 2).text();
        p.danzakl = rs.value(r, 3).number();
        p.spzaklad = rs.value(r, 4).number();
        p.zpzaklad = rs.value(r, 5).number();
        p.sppojist = rs.value(r, 6).number();
        p.zppojist = rs.value(r, 7).number();
        // Without a master row the query gives a lone blank, and with a surname only a leading
        // one; trimming removes both.
        p.jmeno = rs.value(r, 8).text().trimmed();
        // The query keeps to the rule already; the test stays here so no caller can let a main
        // part in.
        if (is_secondary(p.typpp))
            parts.push_back(std::move(p));
    }
    return parts;
}

void merge_secondary(
    ResultSet& rows, const std::vector<SecondaryPart>& parts, const MergeOptions& options)
{
    // The set must have this column, as the matching of parts to rows rests on it.
    const int key = rows.column_index(options.cprac_column);
    // A later insert replaces an earlier one, so when rows 3 and 4 belong to the same employee the
    // entry ends as 4 and his parts are added once, to row 4.
    QHash<int, int> row_of;
    for (int r = 0; r < rows.row_count(); ++r)
        row_of.insert(int(rows.value(r, key).integer()), r);

    // Translates the field names used in `beside` into members of the part. A name it does not
    // know yields zero, which leaves the target column unchanged.
    auto figure = [](const SecondaryPart& p, const QString& name) {
        if (name == u"danzakl")
            return p.danzakl;
        if (name == u"spzaklad")
            return p.spzaklad;
        if (name == u"zpzaklad")
            return p.zpzaklad;
        if (name == u"sppojist")
            return p.sppojist;
        return name == u"zppojist" ? p.zppojist : Decimal();
    };
    // Columns the set does not have are passed over, so one merge serves prints that select
    // different fields.
    auto set_if = [&rows](int row, const char* column, const Value& v) {
        const int c = rows.column_index(QString::fromLatin1(column));
        if (c >= 0)
            rows.set_value(row, c, v);
    };
    // Writes the part's figures whatever `bases`, `premiums` and `income` say; those switches
    // govern adding into an existing row. The row goes to the end, so the indices kept in `row_of`
    // stay right.
    auto own_row = [&](const SecondaryPart& p) {
        const int r = rows.append_row();
        rows.set_value(r, key, Value(p.cprac));
        set_if(r, "jmeno", Value(p.jmeno));
        set_if(r, "typpp", Value(p.typpp));
        set_if(r, "str", Value(p.strd));
        set_if(r, "spzaklad", Value(p.spzaklad));
        set_if(r, "zpzaklad", Value(p.zpzaklad));
        set_if(r, "pojisoc", Value(p.sppojist));
        set_if(r, "pojizdr", Value(p.zppojist));
        set_if(r, "zakld", Value(p.danzakl));
    };
    auto add_if = [&rows](int row, const char* column, Decimal amount) {
        const int c = rows.column_index(QString::fromLatin1(column));
        if (c >= 0)
            add_to(rows, row, c, amount);
    };

    // Done before the loop so that the columns exist even when there are no parts to merge.
    if (options.mode == MergeMode::beside)
        for (const auto& [field, column] : options.beside)
            ensure_column(rows, amount_field(column));
    for (const SecondaryPart& p : parts) {
        // `row_of` is not consulted in this mode: two parts of one employee give two rows, whether
        // or not he has a payslip.
        if (options.mode == MergeMode::own_row) {
            own_row(p);
            continue;
        }
        const auto found = row_of.constFind(p.cprac);
        if (found == row_of.constEnd()) {
            if (options.mode == MergeMode::added_else_own_row) {
                own_row(p);
                // Remembering the new row sends the employee's next part into it. With parts of
                // base 1000 and 500 and no payslip, the first makes the row and the second raises
                // its `spzaklad` to 1500, provided `bases` is on.
                row_of.insert(p.cprac, rows.row_count() - 1);
            }
            // In the modes `added` and `beside` a part without a payslip row ends here and leaves
            // no trace in the set.
            continue;
        }
        const int r = *found;
        if (options.mode == MergeMode::beside) {
            for (const auto& [field, column] : options.beside)
                add_to(rows, r, rows.column_index(column), figure(p, field));
            continue;
        }
        // Each switch covers its own columns. A payslip base of 20000 and a part's 3000 become
        // 23000 here, while `pojisoc` keeps the payslip's figure if `premiums` is off.
        if (options.bases) {
            add_if(r, "spzaklad", p.spzaklad);
            add_if(r, "zpzaklad", p.zpzaklad);
        }
        if (options.premiums) {
            add_if(r, "pojisoc", p.sppojist);
            add_if(r, "pojizdr", p.zppojist);
        }
        if (options.income)
            add_if(r, "zakld", p.danzakl);
    }
}

Step merge_secondary_step(MergeOptions options, PartFilter filter)
{
    return [options, filter](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        // The parts are read when the step runs, not when it is made, so they follow the range and
        // period of the print in hand.
        merge_secondary(data.rows, read_secondary_parts(env.session, env.context, filter), options);
        return std::nullopt;
    };
}

Decimal health_premium_with_parts(Decimal payslip_base, const std::vector<Decimal>& part_bases)
{
    // The premium is worked out base by base and then added up, because rounding each result up
    // can give more than rounding the premium of the joint base once. The bases must therefore not
    // be summed beforehand.
    Decimal total = kiv::calculation::health_premium_total(payslip_base);
    for (Decimal base : part_bases)
        total += kiv::calculation::health_premium_total(base);
    return total;
}

Decimal employer_social_total(const std::vector<Decimal>& social_bases)
{
    // The reverse order of the health premium: first the sum of the bases, then a single premium,
    // so rounding happens once for the whole employer.
    Decimal sum;
    for (Decimal base : social_bases)
        sum += base;
    return kiv::calculation::employer_social_premium(sum);
}

std::map<QString, Decimal> health_premium_by_insurer(
    const ResultSet& payslips, const std::vector<SecondaryPart>& parts, const QString& cprac_column)
{
    QHash<int, std::vector<Decimal>> part_bases;
    for (const SecondaryPart& p : parts)
        part_bases[p.cprac].push_back(p.zpzaklad);
    const int key = payslips.column_index(cprac_column);
    const int insurer = payslips.column_index(u"kodpoj");
    const int base = payslips.column_index(u"zpzaklad");
    std::map<QString, Decimal> totals;
    for (int r = 0; r < payslips.row_count(); ++r) {
        const int cprac = int(payslips.value(r, key).integer());
        // Looking up a new insurer starts its total at zero, and trimming lets padded and unpadded
        // codes meet. Reading the bases with `value` gives an empty list for an employee without
        // parts and adds no entry.
        totals[payslips.value(r, insurer).text().trimmed()]
            += health_premium_with_parts(number_at(payslips, r, base), part_bases.value(cprac));
        // A second payslip row of the employee does not count his parts again.
        part_bases.remove(cprac);
    }
    return totals;
}

Decimal employer_social_of_set(const ResultSet& payslips, const std::vector<SecondaryPart>& parts)
{
    std::vector<Decimal> bases;
    const int base = payslips.column_index(u"spzaklad");
    for (int r = 0; r < payslips.row_count(); ++r)
        bases.push_back(number_at(payslips, r, base));
    // No matching by employee number here: every part handed in joins the one list of bases.
    for (const SecondaryPart& p : parts)
        bases.push_back(p.spzaklad);
    return employer_social_total(bases);
}

// --- sheets of six payments ------------------------------------------------------------------

void number_sheets(ResultSet& rows, const QString& amount_column)
{
    ensure_column(rows, Field { QStringLiteral("dalsi"), FieldType::integer, 5, 0 });
    ensure_column(rows, amount_field(QStringLiteral("celkem_vyplatit")));
    // The positions are taken only after both columns have been ensured; taken earlier, a missing
    // column would give a negative index.
    const int sheet_column = rows.column_index(u"dalsi");
    const int total_column = rows.column_index(u"celkem_vyplatit");
    const int amount = rows.column_index(amount_column);
    QHash<int, Decimal> totals;
    for (int r = 0; r < rows.row_count(); ++r) {
        // Integer division makes the sheets: rows 0 to 5 get 1, row 6 starts sheet 2. Anything
        // that drops or reorders rows has to come before the numbering.
        const int sheet = r / 6 + 1;
        rows.set_value(r, sheet_column, Value(sheet));
        totals[sheet] += number_at(rows, r, amount);
    }
    // A second pass is needed because a sheet's total is known only after its last row. With eight
    // rows the first six carry one total and the last two another.
    for (int r = 0; r < rows.row_count(); ++r)
        rows.set_value(r, total_column, Value(totals.value(r / 6 + 1)));
}

Step number_sheets_step(const QString& amount_column)
{
    return [amount_column](PrintData& data, StepEnv&) -> std::optional<Refusal> {
        number_sheets(data.rows, amount_column);
        return std::nullopt;
    };
}

Step ask_constant_symbol_step()
{
    return [](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        kiv::common::InputRequest request;
        request.prompt = QStringLiteral("Zadejte prosím konstantní symbol");
        request.title = QStringLiteral("Konstantní symbol");
        // Stored even when empty, so a later step finds the variable in either case.
        data.variables.insert(QStringLiteral("fi_konstsym"), env.port.input_box(request).trimmed());
        return std::nullopt;
    };
}

Step fill_constant_symbol_step()
{
    return [](PrintData& data, StepEnv&) -> std::optional<Refusal> {
        const int column = data.rows.column_index(u"konsym");
        const QString symbol = data.variables.value(QStringLiteral("fi_konstsym")).toString();
        // The column test sits in the loop condition, so a set without `konsym` is left as it is.
        // Blanks alone count as empty, and a symbol the row already has is kept.
        for (int r = 0; column >= 0 && r < data.rows.row_count(); ++r)
            if (data.rows.value(r, column).text().trimmed().isEmpty())
                data.rows.set_value(r, column, Value(symbol));
        return std::nullopt;
    };
}

// --- the bank account check ------------------------------------------------------------------

Step account_check_step()
{
    return [](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        // The print goes on only if this is still true after the check.
        bool prizup = true;
        kiv::common::kontrola_ucet(kiv::common::account_rows(data.rows), env.port, prizup);
        if (prizup)
            return std::nullopt;
        // The check has told why; the print stops without a further message.
        return Refusal { QString(), kiv::common::MessageIcon::none };
    };
}

// --- grouping --------------------------------------------------------------------------------

void group_last_row(
    ResultSet& rows, const QStringList& keys, const QStringList& sums, const QString& recno_column)
{
    QList<int> key_columns, sum_columns;
    for (const QString& k : keys)
        key_columns.append(rows.column_index(k));
    for (const QString& s : sums)
        sum_columns.append(rows.column_index(s));
    const int recno = rows.column_index(recno_column);

    // `last` is a row index in the source set, and `totals` runs parallel to `sum_columns`: the
    // same index means the same column in both.
    struct Group
    {
        int last = -1;
        QList<Decimal> totals;
    };
    // The hash has no dependable order, so the keys are also listed as they first appear.
    QList<QString> order;
    QHash<QString, Group> groups;
    for (int r = 0; r < rows.row_count(); ++r) {
        QStringList parts;
        for (int c : key_columns)
            parts.append(rows.value(r, c).debug_text());
        // The separator keeps neighbouring values apart: "1" with "23" and "12" with "3" would
        // otherwise make the same key.
        const QString k = parts.join(QChar(0x1f));
        auto it = groups.find(k);
        if (it == groups.end()) {
            order.append(k);
            it = groups.insert(k, Group { r, QList<Decimal>(sum_columns.size()) });
        }
        for (int i = 0; i < sum_columns.size(); ++i)
            it->totals[i] += number_at(rows, r, sum_columns[i]);
        // With record numbers 5, 9 and 7 the second row stays the last one, wherever it stands. On
        // equal numbers the later row wins, and without the record column each row replaces the
        // one before it.
        const bool later
            = recno < 0 || rows.value(r, recno).integer() >= rows.value(it->last, recno).integer();
        if (later)
            it->last = r;
    }
    // The groups are built in a second set with the same name and columns because the source rows
    // are still being read. The last row is copied whole first, then its summed columns are
    // overwritten with the totals.
    ResultSet grouped(rows.name(), rows.columns());
    for (const QString& k : order) {
        const Group& g = groups.value(k);
        const int r = grouped.append_row(rows.row_values(g.last));
        for (int i = 0; i < sum_columns.size(); ++i)
            grouped.set_value(r, sum_columns[i], Value(g.totals[i]));
    }
    rows = std::move(grouped);
}

Step group_last_row_step(QStringList keys, QStringList sums)
{
    return [keys, sums](PrintData& data, StepEnv&) -> std::optional<Refusal> {
        // The step leaves the record column at its default, `_recno`.
        group_last_row(data.rows, keys, sums);
        return std::nullopt;
    };
}

} // namespace kiv::prints
