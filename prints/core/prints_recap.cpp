// Prints 23, 24, 27 and 29 of the catalogue: the month's payslips with the figures of the
// employees' secondary parts merged in, each print in its own way (gross incomes, payroll
// sheets, the name recapitulations).
#include "platform/db/query.h"
#include "prints/core/catalogue_groups.h"
#include "prints/core/steps.h"

#include <algorithm>

namespace kiv::prints {

namespace {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;

using PartTest = std::function<bool(const SecondaryPart&)>;

// The secondary parts of the context that pass `take`, merged by `options`.
Step merge_parts_step(MergeOptions options, PartTest take)
{
    // The options and the test are captured by value, because the step runs only after
    // recap_prints has returned and its local variables are gone.
    return [options, take](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        std::vector<SecondaryPart> parts = read_secondary_parts(env.session, env.context);
        // The filter runs before the merge, so a rejected part leaves nothing in the rows: of
        // three parts with one rejected, the figures of two are merged.
        std::erase_if(parts, [&take](const SecondaryPart& p) { return !take(p); });
        merge_secondary(data.rows, parts, options);
        return std::nullopt;
    };
}

// Strictly above zero: a part with danzakl of 0 or less is left out of prints 23 and 24. Print 29
// tests for <> 0 in its SQL instead, so a negative base stays there.
bool taxable(const SecondaryPart& p)
{
    return p.danzakl > Decimal();
}

const QString by_person_question
    = QStringLiteral("Vytisknout po jednotlivcích(ANO),součet za firmu (NE) ");

} // namespace

// Fills the stavp column of the payroll sheets. pohl matters only for stav 2: (2, 1) gives
// "ženatý", (2, 0) gives "vdaná" and another pohl an empty text, as does a stav outside 1 to 4.
QString marital_word(int stav, int pohl)
{
    switch (stav) {
    case 1:
        return QStringLiteral("svobod.");
    case 2:
        return pohl == 1 ? QStringLiteral("ženatý")
            : pohl == 0  ? QStringLiteral("vdaná")
                         : QString();
    case 3:
        return QStringLiteral("rozved.");
    case 4:
        return QStringLiteral("ovdov.");
    default:
        return {};
    }
}

// Holds the main payslips only, ordered by str and then by employee number. The parts' figures
// come later, in the merge step of print 23, which works on these rows.
Built build_gross_incomes(kiv::db::Session& s, const PrintContext& c)
{
    const Condition where = c.in_range_and_period(QStringLiteral("p"));
    return selected_rows(s.query(
        QStringLiteral("select p.str, p.cprac, p.jmeno, p.zakld, p.zpzaklad, p.spzaklad, p.danmz, "
                       "p.danost, p.dansleva, p.dan10, p.pojisoc, p.pojizdr, p.danbonus from %1 p "
                       "where %2 order by p.str, p.cprac")
            .arg(c.payslips(), where.sql),
        where.params));
}

Built build_name_recap(kiv::db::Session& s, const PrintContext& c)
{
    const Condition where = c.in_range_and_period(QStringLiteral("p"));
    return selected_rows(
        s.query(QStringLiteral("select %1 from %2 p where %3 order by p.cprac")
                    .arg(all_fields(s.catalog(), c.payslips(), QStringLiteral("p")), c.payslips(),
                        where.sql),
            where.params));
}

// Puts each part on a row of its own below the employee's main row, so print 29 needs no merge
// step. The rows of both selects are brought to the columns of the first one, sorted by employee
// number and written to a new result set.
Built build_name_recap_tax(kiv::db::Session& s, const PrintContext& c)
{
    // A template for the computed columns: hinted copies it under each name, so vyber1 to vyber3
    // are declared as numbers of width 14 with 2 decimals.
    const Field amount { QString(), FieldType::number, 14, 2 };
    auto hinted = [&amount](std::initializer_list<const char*> names) {
        kiv::db::ColumnHints hints;
        for (const char* n : names) {
            Field f = amount;
            f.name = QString::fromLatin1(n);
            hints.append(f);
        }
        return hints;
    };
    const Condition where = c.in_range_and_period(QStringLiteral("p"));
    // vyber2 and vyber3 split dansleva in two, so their sum is dansleva again: with dansleva 3000
    // and the three named amounts 2000, 300 and 200, vyber2 is 2500 and vyber3 is 500.
    ResultSet main = s.query(
        QStringLiteral("select p.cprac, p.jmeno, p.zmzda, p.dovnah, p.zakld - p.dovnah - p.zmzda "
                       "as vyber1, p.zakld, p.pojisoc, p.pojizdr, p.danzakl, p.danmz, p.ozaklad + "
                       "p.ostudent + p.oinvalida as vyber2, p.odeti, p.dansleva - p.ozaklad - "
                       "p.oinvalida - p.ostudent as vyber3, p.danbonus, p.dansleva from %1 p "
                       "where %2 and p.danzakl <> 0 order by p.cprac")
            .arg(c.payslips(), where.sql),
        where.params, hinted({ "vyber1", "vyber2", "vyber3" }));
    const Condition parts_where = c.in_range_and_period(QStringLiteral("t"));
    // The join to kmen supplies the name, and it also drops a part whose employee number is not in
    // the master.
    const ResultSet parts = s.query(
        QStringLiteral("select t.cprac, trim(k.jmeno) || ' ' || trim(k.prijmeni) as jmeno, "
                       "t.zakkcs, t.danzakl, t.danzakl - t.zakkcs as vyber1, t.sppojist, "
                       "t.zppojist from %1 t join kmen k on k.cprac = t.cprac where %2 and %3 and "
                       "t.danzakl <> 0 order by t.cprac, t._recno")
            .arg(c.parts(), parts_where.sql, secondary_sql(QStringLiteral("t"))),
        parts_where.params,
        { Field { QStringLiteral("jmeno"), FieldType::text, 40, 0 },
            hinted({ "vyber1" }).front() });

    // The main rows first, then the parts, each employee's rows together.
    std::vector<std::pair<int, QList<Value>>> rows;
    for (int r = 0; r < main.row_count(); ++r)
        rows.emplace_back(int(main.value(r, u"cprac").integer()), main.row_values(r));
    for (int r = 0; r < parts.row_count(); ++r) {
        // The row starts with a zero in each column of main, so it has the same length and order
        // as a main row, and a column for which a part has no figure prints as 0.
        QList<Value> v;
        for (int col = 0; col < main.column_count(); ++col)
            v.append(Value(Decimal()));
        auto put = [&](const char* column, const Value& value) {
            v[main.column_index(QString::fromLatin1(column))] = value;
        };
        put("cprac", parts.value(r, u"cprac"));
        put("jmeno", parts.value(r, u"jmeno"));
        // The part's figures go under main's column names, and vyber1 still equals zakld - dovnah
        // - zmzda: zakkcs 10000 and danzakl 12000 give zmzda 10000, zakld 12000, dovnah 0 and
        // vyber1 2000.
        put("zmzda", parts.value(r, u"zakkcs"));
        put("zakld", parts.value(r, u"danzakl"));
        put("vyber1", parts.value(r, u"vyber1"));
        put("pojisoc", parts.value(r, u"sppojist"));
        put("pojizdr", parts.value(r, u"zppojist"));
        rows.emplace_back(int(parts.value(r, u"cprac").integer()), v);
    }
    // The sort must be stable. It compares the number alone, and a main row stays ahead of its
    // parts only because it was added first: main rows 5 and 7 with two parts of 5 come out as 5,
    // its two parts, 7. An employee whose main row failed the danzakl test still appears through
    // his parts.
    std::stable_sort(
        rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ResultSet out(QStringLiteral("C_TISK"), main.columns());
    for (const auto& [cprac, values] : rows)
        out.append_row(values);
    return selected_rows(std::move(out));
}

// Joins payslip and master into one wide row, then adds columns for the dependants, the parts'
// figures and the marital word. The _d columns are only zeroed here; the merge step of print 24
// refers to them by name, so they must exist before it runs.
Built build_payroll_sheets(kiv::db::Session& s, const PrintContext& c)
{
    const Condition where = c.in_range_and_period(QStringLiteral("p"));
    ResultSet rows = s.query(
        QStringLiteral("select %1 from %2 p join kmen k on k.cprac = p.cprac where %3 order by "
                       "p.cprac")
            .arg(kiv::db::join_all_fields(s.catalog(), c.payslips(), QStringLiteral("p"),
                     QStringLiteral("kmen"), QStringLiteral("k")),
                c.payslips(), where.sql),
        where.params);
    rows.add_column(Field { QStringLiteral("vosoby"), FieldType::text, 255, 0 });
    for (const char* n : { "danzakl_d", "spzakl_d", "zpzakl_d", "sppojist_d", "zppojist_d" })
        rows.add_column(Field { QString::fromLatin1(n), FieldType::number, 12, 2 });
    rows.add_column(Field { QStringLiteral("stavp"), FieldType::text, 40, 0 });

    // The dependants in the order of the employee numbers, as they are today.
    const Condition range = c.in_range(QStringLiteral("v"));
    const ResultSet dependants = s.query(
        QStringLiteral("select v.cprac, trim(v.jmeno) || '-' || trim(v.rodci) as osoba from "
                       "vyzosoby v where %1 order by v.cprac, v._recno")
            .arg(range.sql),
        range.params, { Field { QStringLiteral("osoba"), FieldType::text, 60, 0 } });
    // Persons are appended as they are read, so each list keeps the record order of the query.
    QHash<int, QStringList> persons;
    for (int r = 0; r < dependants.row_count(); ++r)
        persons[int(dependants.value(r, u"cprac").integer())].append(
            dependants.value(r, u"osoba").text());
    for (int r = 0; r < rows.row_count(); ++r) {
        // Payslip and master both have a cprac. The one read here is cprac_a, the same column that
        // print 24 hands to the merge as cprac_column.
        const int cprac = int(rows.value(r, u"cprac_a").integer());
        // An employee without dependants has no entry and gets an empty text. The cut at 255
        // matches the width given to vosoby above; a longer list loses its end.
        rows.set_value(r, u"vosoby", Value(persons.value(cprac).join(u", ").left(255)));
        for (const char* n : { "danzakl_d", "spzakl_d", "zpzakl_d", "sppojist_d", "zppojist_d" })
            rows.set_value(r, QString::fromLatin1(n), Value(Decimal()));
        rows.set_value(r, u"stavp",
            Value(marital_word(
                int(rows.value(r, u"stav").integer()), int(rows.value(r, u"pohl").integer()))));
    }
    return selected_rows(std::move(rows));
}

std::vector<PrintDecl> recap_prints()
{
    PrintDecl p23 = catalogue_decl(23, build_gross_incomes);
    p23.tooltip = QStringLiteral("Hrubé příjmy, základy pojištění a daně");
    MergeOptions with_income;
    with_income.income = true;
    p23.steps = { merge_parts_step(with_income, taxable) };

    PrintDecl p24 = catalogue_decl(
        24, build_payroll_sheets, { QStringLiteral("TKIVS24_A"), QStringLiteral("TKIVS24_B") });
    p24.tooltip = QStringLiteral("Mzdové listy s osobními údaji");
    MergeOptions beside;
    // The parts' figures stand next to the main ones instead of being added to them. Each pair
    // ties a figure to its _d column, so a renamed column must change both here and in
    // build_payroll_sheets.
    beside.mode = MergeMode::beside;
    beside.cprac_column = QStringLiteral("cprac_a");
    beside.beside = { { QStringLiteral("danzakl"), QStringLiteral("danzakl_d") },
        { QStringLiteral("spzaklad"), QStringLiteral("spzakl_d") },
        { QStringLiteral("zpzaklad"), QStringLiteral("zpzakl_d") },
        { QStringLiteral("sppojist"), QStringLiteral("sppojist_d") },
        { QStringLiteral("zppojist"), QStringLiteral("zppojist_d") } };
    p24.steps = { merge_parts_step(beside, taxable),
        [](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
            // Yes takes the layout by person, no the one with the totals of the firm. Both print
            // the same rows, as the merge is already done in the step before.
            data.layout = ask_yes_no(env.port, by_person_question) ? QStringLiteral("TKIVS24_A")
                                                                   : QStringLiteral("TKIVS24_B");
            return std::nullopt;
        } };
    p24.output_name = QStringLiteral("tkivs24");

    PrintDecl p27 = catalogue_decl(27, build_name_recap);
    p27.tooltip = QStringLiteral("Jmenná rekapitulace s vedlejšími poměry");
    // Either base is enough: spzaklad 0 with zpzaklad 500 is taken, and so is a negative base.
    // Only a part with both at zero is left out.
    p27.steps = { merge_parts_step(MergeOptions {},
        [](const SecondaryPart& p) { return !p.spzaklad.is_zero() || !p.zpzaklad.is_zero(); }) };

    PrintDecl p29 = catalogue_decl(29, build_name_recap_tax);
    return { p23, p24, p27, p29 };
}

} // namespace kiv::prints
