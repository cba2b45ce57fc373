/*
 * Declares the yearly prints and builds the rows behind them. A builder reads the tables, usually
 * gathering amounts by employee number, and hands its result set to `selected_rows`; `year_decl`
 * wraps the builder into a `PrintDecl` and names its rows. `year_prints` assembles the list once,
 * takes in the wage sheet declared elsewhere and adds the year variables to each print. Income,
 * union fees and DPP combine the archives with the current tables, while net pay and absences read
 * an archive alone.
 */
#include "yearend/core/year_prints.h"

#include "common/payroll_rules.h"
#include "personnel/core/settings_store.h"
#include "prints/core/catalogue.h"
#include "yearend/core/wage_sheet.h"

#include <algorithm>
#include <map>

namespace kiv::yearend {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::prints::Built;
using kiv::prints::Output;
using kiv::prints::PrintContext;

namespace {

Decimal amount(const ResultSet& rows, int row, QAnyStringView column)
{
    return rows.value(row, column).number();
}

// The employee number as a plain int, the key by which the maps below join payslips, parts,
// dependants and staff.
int cprac_of(const ResultSet& rows, int row)
{
    return int(rows.value(row, u"cprac").integer());
}

// Describes a column computed here or in a query, which has no table column to take its type from.
Field number(const char* name, int width = 14, int decimals = 2)
{
    return Field { QString::fromLatin1(name), FieldType::number, width, decimals };
}

// The columns of a result set taken over from a query, with their types.
QList<Field> columns_of(const ResultSet& rows, std::initializer_list<const char*> names)
{
    // The columns come out in the order of `names`, and rows are later appended by position, so
    // the lists of values must follow the same order.
    QList<Field> out;
    for (const char* n : names)
        out.append(rows.column(rows.column_index(QLatin1StringView(n))));
    return out;
}

// Sums the archived payslips into one line per employee. It depends on the query's order: the rows
// of one employee stand together, so comparing with the last output row is enough to see where a
// new line begins.
Built net_pay(kiv::db::Session& s, const PrintContext&)
{
    // The inner join leaves out payslips whose number is not in `kmen`.
    const ResultSet months = s.query(
        QStringLiteral("select p.cprac, p.jmeno, k.r_cislo, p.cisty, p.davkynp, p.danbonus from "
                       "archpvl p join kmen k on k.cprac = p.cprac order by p.cprac, p._recno"));
    QList<Field> columns = columns_of(months, { "cprac", "jmeno", "r_cislo", "cisty", "davkynp" });
    columns.append(number("poc", 3, 0));
    columns.append(months.column(months.column_index(u"danbonus")));
    // Indexes 3, 4 and 6 are `cisty`, `davkynp` and `danbonus`. They hold sums over several months
    // here, so they get 14 places instead of the width of a single month; index 5 is the count
    // `poc`.
    for (int c : { 3, 4, 6 })
        columns[c].width = 14;
    ResultSet out(QStringLiteral("c_tisk"), columns);
    for (int r = 0; r < months.row_count(); ++r) {
        const int cprac = cprac_of(months, r);
        // The sums and the count start from zero rather than null, because the lines below add to
        // what they find there.
        if (out.row_count() == 0 || cprac_of(out, out.row_count() - 1) != cprac)
            out.append_row({ Value(Decimal(cprac)), {}, {}, Value(Decimal()), Value(Decimal()),
                Value(Decimal()), Value(Decimal()) });
        const int o = out.row_count() - 1;
        // The name of the employee's last month.
        out.set_value(o, u"jmeno", months.value(r, u"jmeno"));
        // Overwritten with each month like the name, though it comes from `kmen` and so stays the
        // same for one employee.
        out.set_value(o, u"r_cislo", months.value(r, u"r_cislo"));
        for (const char* f : { "cisty", "davkynp", "danbonus" })
            out.set_value(o, QLatin1StringView(f),
                Value(amount(out, o, QLatin1StringView(f)) + amount(months, r, QLatin1StringView(f))));
        // `poc` counts payslips with a nonzero net pay: months of 20000, 0 and 21000 give `cisty`
        // 41000 and `poc` 2.
        if (!amount(months, r, u"cisty").is_zero())
            out.set_value(o, u"poc", Value(amount(out, o, u"poc") + Decimal(1)));
    }
    return kiv::prints::selected_rows(std::move(out));
}

// One employee's line of the income of the year, summed up.
struct Income
{
    // Positions follow `income_fields`, so reordering that list also means changing the fixed
    // indexes in `add_payslips`' companion `add_parts`. A line newly made by the map starts with
    // nine zeros.
    std::array<Decimal, 9> sums {};
};

// The amounts of the income of the year, in the order of `C_VSE`.
const char* const income_fields[] = { "cisty", "pojisoc", "pojizdr", "danzakl", "zaklad10",
    "danmz", "dan10", "dansleva", "danbonus" };

// Adds every payslip of `table` that has any amount of the year to its employee's line.
void add_payslips(kiv::db::Session& s, const QString& table, std::map<int, Income>& lines)
{
    // The tax here is the sum of `danmz`, `danost` and `danrok`, delivered under the name `danmz`.
    // As a computed column it gets its type from the field passed with the query.
    const ResultSet rows = s.query(
        QStringLiteral("select cprac, cisty, pojisoc, pojizdr, danzakl, zaklad10, danmz + danost "
                       "+ danrok as danmz, dan10, dansleva, danbonus from %1 order by cprac, "
                       "_recno")
            .arg(table),
        {}, { number("danmz") });
    for (int r = 0; r < rows.row_count(); ++r) {
        Income month;
        bool any = false;
        for (std::size_t i = 0; i < month.sums.size(); ++i) {
            // The month is collected apart first, because it is known only after all nine amounts
            // whether it counts.
            month.sums[i] = amount(rows, r, QLatin1StringView(income_fields[i]));
            any = any || !month.sums[i].is_zero();
        }
        // A month with tax or insurance but no net pay belongs to the year's income too.
        if (!any)
            continue;
        // The line comes into being with the first payslip that has an amount, so payslips of
        // zeros alone do not put an employee on the print.
        Income& line = lines[cprac_of(rows, r)];
        for (std::size_t i = 0; i < month.sums.size(); ++i)
            line.sums[i] = line.sums[i] + month.sums[i];
    }
}

// Adds the own insurance of the other parts of employment of `table` to the lines.
void add_parts(kiv::db::Session& s, const QString& table, std::map<int, Income>& lines)
{
    // Selects the rows that `secondary_sql` lets through and that carry at least one of the two
    // insurance amounts.
    const ResultSet rows = s.query(
        QStringLiteral("select t.cprac, t.sppojist, t.zppojist from %1 t where %2 and "
                       "(t.sppojist <> 0 or t.zppojist <> 0) order by t.cprac, t._recno")
            .arg(table, kiv::prints::secondary_sql(QStringLiteral("t"))));
    for (int r = 0; r < rows.row_count(); ++r) {
        // Makes a line even for an employee without any counted payslip, who then appears with his
        // insurance alone.
        Income& line = lines[cprac_of(rows, r)];
        // Positions 1 and 2 are `pojisoc` and `pojizdr`. With 700 from the payslips and 65 from a
        // part the first becomes 765; the other seven amounts are not touched.
        line.sums[1] = line.sums[1] + amount(rows, r, u"sppojist");
        line.sums[2] = line.sums[2] + amount(rows, r, u"zppojist");
    }
}

Built year_income(kiv::db::Session& s, const PrintContext&)
{
    // All four sources go into one map before any row is written, so archived and current months
    // of an employee end up in the same line whatever their order.
    std::map<int, Income> lines;
    add_payslips(s, QStringLiteral("archpvl"), lines);
    add_payslips(s, QStringLiteral("pvl"), lines);
    add_parts(s, QStringLiteral("archcpp"), lines);
    add_parts(s, QStringLiteral("cprap"), lines);

    const ResultSet staff = s.query(
        QStringLiteral("select cprac, jmeno, prijmeni, trv_ulice, trv_mesto, trv_psc, trv_cpop, "
                       "r_cislo from kmen order by cprac"));
    // This order has to match the values appended below: the number, the nine sums, the names,
    // `deti`, then the address and `r_cislo`.
    QList<Field> columns { staff.column(0) };
    for (const char* f : income_fields)
        columns.append(number(f));
    columns.append(columns_of(staff, { "jmeno", "prijmeni" }));
    columns.append(Field { QStringLiteral("deti"), FieldType::text, 200, 0 });
    columns.append(
        columns_of(staff, { "trv_ulice", "trv_mesto", "trv_psc", "trv_cpop", "r_cislo" }));
    ResultSet out(QStringLiteral("C_VSE"), columns);
    // Maps an employee number to his output row. It is needed twice: to keep a number repeated in
    // `kmen` to one row, and to find the row for the dependants.
    std::map<int, int> row_of;
    for (int k = 0; k < staff.row_count(); ++k) {
        const auto line = lines.find(cprac_of(staff, k));
        // Staff without a line of income are left out, and so is income whose number is missing
        // from `kmen`, since the loop runs over the staff.
        if (line == lines.end() || row_of.count(line->first))
            continue;
        QList<Value> values { staff.value(k, 0) };
        for (const Decimal& d : line->second.sums)
            values.append(Value(d));
        // `deti` starts as an empty text and is filled afterwards, once the output rows are known.
        values << staff.value(k, u"jmeno") << staff.value(k, u"prijmeni") << Value(QString());
        for (const char* f : { "trv_ulice", "trv_mesto", "trv_psc", "trv_cpop", "r_cislo" })
            values << staff.value(k, QLatin1StringView(f));
        row_of[line->first] = out.append_row(values);
    }

    // Every dependant, children and others alike, each entry beginning with two blanks.
    const ResultSet persons = s.query(QStringLiteral(
        "select cprac, jmeno, dat_nar, rodci from vyzosoby order by cprac, _recno"));
    // Keyed by output row, not by employee number, so that the finished texts can be written
    // straight to their rows.
    std::map<int, QString> deti;
    for (int r = 0; r < persons.row_count(); ++r) {
        const auto row = row_of.find(cprac_of(persons, r));
        if (row == row_of.end())
            continue;
        const QDate born = persons.value(r, u"dat_nar").date();
        // Entries are joined in the order of `_recno`. A missing or invalid birth date leaves
        // nothing after "Dat.nar.:", and the entry is kept.
        deti[row->second] += QStringLiteral("  Jméno: ")
            + persons.value(r, u"jmeno").text().trimmed() + QStringLiteral(" Dat.nar.:")
            + (born.isValid() ? born.toString(QStringLiteral("dd.MM.yyyy")) : QString())
            + QStringLiteral(" Rod.čís.: ") + persons.value(r, u"rodci").text().trimmed();
    }
    // Cut to the 200 characters declared for the column, so with many dependants the last entries
    // may be shortened or missing.
    for (const auto& [row, text] : deti)
        out.set_value(row, u"deti", Value(text.left(200)));
    out.first();
    return kiv::prints::selected_rows(std::move(out));
}

Built union_fees(kiv::db::Session& s, const PrintContext&)
{
    // Fees are summed from the current and the archived payslips before the staff is read; the
    // order of the two tables does not affect the sum.
    std::map<int, Decimal> fees;
    for (const char* table : { "pvl", "archpvl" }) {
        // The condition skips nulls along with zeros, because a comparison with null is not true
        // in SQL.
        const ResultSet rows = s.query(
            QStringLiteral("select cprac, oh from %1 where oh <> 0 order by cprac, _recno")
                .arg(QLatin1StringView(table)));
        for (int r = 0; r < rows.row_count(); ++r)
            fees[cprac_of(rows, r)] = fees[cprac_of(rows, r)] + amount(rows, r, u"oh");
    }
    const ResultSet staff = s.query(
        QStringLiteral("select cprac, jmeno, prijmeni, r_cislo from kmen order by cprac"));
    QList<Field> columns { staff.column(0), number("oh") };
    columns.append(columns_of(staff, { "jmeno", "prijmeni", "r_cislo" }));
    columns.append(Field { QStringLiteral("r_slov"), FieldType::text, 120, 0 });
    ResultSet out(QStringLiteral("c_tisk"), columns);
    for (int k = 0; k < staff.row_count(); ++k) {
        const auto fee = fees.find(cprac_of(staff, k));
        // The test is whether the employee has any fee row, not whether the sum is nonzero: fees
        // of 50 and -50 still give a row here with 0.
        if (fee == fees.end())
            continue;
        // The whole crowns in words, the sign kept: a refund reads "minus ...".
        const QString words = kiv::common::CASTKA_SLOVY(fee->second.truncate(0)).left(120);
        // The amount keeps its decimals while the words cover the whole crowns: 150.80 is printed
        // beside the words for 150.
        out.append_row({ staff.value(k, 0), Value(fee->second), staff.value(k, u"jmeno"),
            staff.value(k, u"prijmeni"), staff.value(k, u"r_cislo"), Value(words) });
        // Removing the used entry keeps a number repeated in `kmen` from getting a second row with
        // the same fee.
        fees.erase(fee);
    }
    out.first();
    return kiv::prints::selected_rows(std::move(out));
}

// The DPP rows of one set of tables: the payslips of DPP employees with income, then every
// part of kind "DP".
void add_dpp_rows(kiv::db::Session& s, const QString& payslips, const QString& parts,
    ResultSet& out)
{
    // Takes payslips with `druh_pom` 7 and a nonzero `zakld`. The kind is read from `kmen`, so it
    // is the employee's present one, also for archived months.
    const ResultSet slips = s.query(
        QStringLiteral("select p.cprac, p.str, p.zakld, p.spzaklad, p.zpzaklad, p.pojisoc, "
                       "p.pojizdr, p.danzakl, p.zaklad10, p.danmz, p.dan10, p.danost, k.jmeno, "
                       "k.prijmeni, k.druh_pom, k.r_cislo, p.dppod, p.dppdo, p.dp_pochod as "
                       "prach, p.vo from %1 p join kmen k on k.cprac = p.cprac where k.druh_pom "
                       "= ? and p.zakld <> 0 order by p.cprac, p._recno")
            .arg(payslips),
        { Value(kiv::decimal::Decimal(7)) }, { number("prach", 10, 2) });
    // The first call gives `out` its columns. The second appends by position to the same columns,
    // which fits because its query differs only in the table name.
    if (out.column_count() == 0)
        out = ResultSet(QStringLiteral("c_tisk"), slips.columns());
    for (int r = 0; r < slips.row_count(); ++r)
        out.append_row(slips.row_values(r));
    // Parts are chosen by their own kind, regardless of the employee's `druh_pom`, with case and
    // outer blanks ignored. The left join keeps a part whose number is not in `kmen`, with empty
    // names.
    const ResultSet dp = s.query(
        QStringLiteral("select t.cprac, t.strd, t.danzakl, t.spzaklad, t.zpzaklad, t.sppojist, "
                       "t.zppojist, k.jmeno, k.prijmeni, k.r_cislo, t.dppod, t.dppdo, t.prach, "
                       "t.vo from %1 t left join kmen k on k.cprac = t.cprac where "
                       "upper(trim(t.typpp)) = 'DP' order by t.cprac, t._recno")
            .arg(parts),
        {},
        { Field { QStringLiteral("jmeno"), FieldType::text, 40, 0 },
            Field { QStringLiteral("prijmeni"), FieldType::text, 40, 0 },
            Field { QStringLiteral("r_cislo"), FieldType::text, 11, 0 } });
    // Pairs of output column and source column: a part's `danzakl` goes to `zakld`, its `sppojist`
    // to `pojisoc`. Output columns without a pair, such as `dan10` or `druh_pom`, stay as
    // `append_row` made them.
    const std::pair<const char*, const char*> taken[] = { { "cprac", "cprac" }, { "str", "strd" },
        { "zakld", "danzakl" }, { "spzaklad", "spzaklad" }, { "zpzaklad", "zpzaklad" },
        { "pojisoc", "sppojist" }, { "pojizdr", "zppojist" }, { "jmeno", "jmeno" },
        { "prijmeni", "prijmeni" }, { "r_cislo", "r_cislo" }, { "dppod", "dppod" },
        { "dppdo", "dppdo" }, { "prach", "prach" }, { "vo", "vo" } };
    for (int r = 0; r < dp.row_count(); ++r) {
        const int o = out.append_row();
        for (const auto& [to, from] : taken) {
            const Value v = dp.value(r, QLatin1StringView(from));
            // A null is not copied, so the new row keeps its initial value in that column.
            if (!v.is_null())
                out.set_value(o, QLatin1StringView(to), v);
        }
    }
}

Built year_dpp(kiv::db::Session& s, const PrintContext&)
{
    // Passed in without columns, which is how `add_dpp_rows` recognises the first call.
    ResultSet out;
    add_dpp_rows(s, QStringLiteral("archpvl"), QStringLiteral("archcpp"), out);
    add_dpp_rows(s, QStringLiteral("pvl"), QStringLiteral("cprap"), out);
    // Each call appends payslips first and parts after them, so only this sort brings the rows of
    // one employee together, by `vo` within his number.
    out.sort({ { QStringLiteral("cprac") }, { QStringLiteral("vo") } });
    return kiv::prints::selected_rows(std::move(out));
}

Built year_absences(kiv::db::Session& s, const PrintContext&)
{
    // No condition on the year is needed: the year closing empties `archdnp`. The field list comes
    // from the catalog, so the print follows the table's columns, with the two names added after
    // them.
    return kiv::prints::selected_rows(s.query(
        QStringLiteral("select %1, k.jmeno, k.prijmeni from archdnp d join kmen k on k.cprac = "
                       "d.cprac order by d.cprac, d._recno")
            .arg(kiv::prints::all_fields(s.catalog(), QStringLiteral("archdnp"),
                QStringLiteral("d")))));
}

// A print of the page, the snapshot's variables and the year beside its rows.
PrintDecl year_decl(const char* caption, const char* tooltip, const char* layout,
    kiv::prints::Builder build, Output output = Output::paper,
    const QString& result = QStringLiteral("c_tisk"))
{
    PrintDecl d;
    d.caption = QString::fromUtf8(caption);
    d.tooltip = tooltip ? QString::fromUtf8(tooltip) : d.caption;
    d.layouts = { QString::fromLatin1(layout) };
    d.output = output;
    // The builder and the name are captured by value, as the declaration outlives this call. The
    // name is set after the build and so replaces whatever the builder or a plain query gave the
    // rows.
    d.build = [build, result](kiv::db::Session& s, const PrintContext& c) {
        Built b = build(s, c);
        b.data.rows.set_name(result);
        return b;
    };
    return d;
}

} // namespace

PrintContext year_print_context(kiv::db::Session& session, const QString& company)
{
    PrintContext c;
    c.settings = kiv::prints::catalogue_snapshot(kiv::personnel::read_settings(session));
    c.mode = kiv::prints::PeriodMode::current;
    // Taken from the same snapshot that later supplies `aktualrok`, so the period and the printed
    // year agree.
    c.obdobi = c.settings.vyub();
    c.range = { 0, 99999 };
    c.company = company;
    return c;
}

const std::vector<PrintDecl>& year_prints()
{
    // Built at the first call and kept for the rest of the program, so that references and
    // pointers into the list stay valid.
    static const std::vector<PrintDecl> prints = [] {
        std::vector<PrintDecl> out;
        out.push_back(year_decl("Čistá mzda", nullptr, "truzav_1", net_pay));
        out.push_back(year_decl("Rekapitulace DNP", nullptr, "truzav_2", year_absences));
        PrintDecl income = year_decl(
            "Příjem za rok", nullptr, "truzav_6", year_income, Output::paper_or_file,
            QStringLiteral("C_VSE"));
        income.empty_test = kiv::prints::EmptyTest::none;
        income.output_name = year_income_output_name;
        out.push_back(income);
        out.push_back(wage_sheet_print());
        out.push_back(year_decl("ROH", "Roční seznam plateb ROH", "truzav_4", union_fees));
        PrintDecl dpp = year_decl(
            "DPP za rok", "Roční seznam  za pracovní poměr DPP", "truzav_5", year_dpp);
        dpp.empty_test = kiv::prints::EmptyTest::none;
        out.push_back(dpp);
        // This screen's layouts get the year and no dates of a month.
        for (PrintDecl& d : out) {
            // The former builder is copied into the new one by the capture. Reaching it through
            // `d` instead would call the wrapper itself, or a vector element that no longer
            // exists.
            d.build = [build = d.build](kiv::db::Session& s, const PrintContext& c) {
                Built b = build(s, c);
                // The year is characters 3 to 6 of the period: both "052024" and "132024" give
                // "2024".
                b.data.variables.insert(QStringLiteral("aktualrok"), c.settings.vyub().mid(2, 4));
                // Inserted as empty values after the build, so that a date of a month set by the
                // inner builder does not remain.
                b.data.variables.insert(QStringLiteral("datum1"), QVariant());
                b.data.variables.insert(QStringLiteral("datum2"), QVariant());
                return b;
            };
        }
        return out;
    }();
    return prints;
}

const PrintDecl* year_print(const QString& caption)
{
    // The caption has to match exactly. An unknown one gives a null pointer, which the caller must
    // test; a found one points into the static list and must not be deleted.
    for (const PrintDecl& d : year_prints())
        if (d.caption == caption)
            return &d;
    return nullptr;
}

} // namespace kiv::yearend
