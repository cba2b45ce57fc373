/*
 * Declares the prints of one page and builds their rows from the current payroll tables. Each
 * declaration joins a caption, layouts and a builder, often with steps that run over the built
 * rows in the listed order to merge secondary parts, ask for the sorting or pick the layout. The
 * context comes from `tisk2_context`; the builders that work by kind of employment refuse when no
 * kind is set. `tisk2_prints` makes the list once and `tisk2_print` searches it by caption, while
 * the second page of the small-organisation overview is made on its own by `soc_mo_second_page`.
 */
#include "prints/core/tisk2_prints.h"

#include "calculation/core/insurance.h"
#include "personnel/core/settings_store.h"
#include "platform/db/number_sql.h"
#include "platform/db/query.h"
#include "prints/core/catalogue.h"
#include "prints/core/insurance_prints.h"
#include "prints/core/steps.h"

#include <QHash>
#include <map>

namespace kiv::prints {

namespace {

using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;
using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::Params;
using kiv::db::ResultSet;
using kiv::db::Session;
using kiv::db::Value;

const QString hlaseni = QStringLiteral("Hlášení");
const QString nothing_to_print_blank = nothing_to_print + u' ';

Decimal dec(const ResultSet& rows, int row, QAnyStringView column)
{
    return rows.value(row, column).number();
}

// Adds to what the cell already holds, so several parts of one employee can be put into the same
// row one after another. The column must exist in the set.
void add_dec(ResultSet& rows, int row, QAnyStringView column, Decimal amount)
{
    rows.set_value(row, column, Value(dec(rows, row, column) + amount));
}

// Serves both for columns added to a set and as the type hint for computed columns of a query, so
// the two agree.
Field amount(const QString& name)
{
    return kiv::db::sql::number_column(name);
}

Value kind_value(const PrintContext& c)
{
    return Value(kiv::decimal::Decimal(c.druh_pom));
}

std::optional<Refusal> kind_guard(const PrintContext& c)
{
    // The heading entry of `kind_items` carries -1, while 0 is a real kind, so the test is for
    // below zero and not for zero.
    if (c.druh_pom < 0)
        return Refusal { kind_not_set };
    return std::nullopt;
}

QString pvl_fields(Session& s)
{
    // The fields come with the alias `p`, so a query using them has to name `pvl` that way.
    return all_fields(s.catalog(), QStringLiteral("pvl"), QStringLiteral("p"));
}

// The row of each employee number in `column`.
QHash<int, int> rows_by_employee(const ResultSet& rows, const QString& column)
{
    QHash<int, int> out;
    // If a number occurs twice, the later row takes its place and receives the figures.
    for (int r = 0; r < rows.row_count(); ++r)
        out.insert(int(rows.value(r, column).integer()), r);
    return out;
}

// Yes keeps the order by number; No orders by surname (`prijmeni`) into `name`.
Step sort_question_step(QString surname_column, QString name)
{
    return [surname_column, name](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        if (env.port.message(
                sort_question, hlaseni, MessageIcon::information, MessageButtons::yes_no, 1)
            == MessageAnswer::no) {
            // Any answer but No leaves the rows as the query ordered them. Name and order change
            // together: after No the set gets the new name, unless the name given is empty.
            data.rows.sort({ { surname_column, kiv::db::Order::czech } });
            if (!name.isEmpty())
                data.rows.set_name(name);
        }
        return std::nullopt;
    };
}

// --- prints by kind --------------------------------------------------------------------------

Built build_mvl(Session& s, const PrintContext& c)
{
    // Without a kind the builder returns an empty set with the refusal before it asks the
    // database; the other builders by kind begin the same way.
    if (auto refusal = kind_guard(c))
        return Built { {}, refusal };
    ResultSet rows
        = s.query(QStringLiteral("select %1 from pvl p join kmen k on k.cprac = p.cprac "
                                 "where k.druh_pom = ? order by p.cprac")
                      .arg(kiv::db::join_all_fields(s.catalog(), QStringLiteral("pvl"),
                          QStringLiteral("p"), QStringLiteral("kmen"), QStringLiteral("k"))),
            { kind_value(c) });
    // The query does not deliver these two columns, and `mvl_merge_step` adds to them by name, so
    // they have to be made here.
    for (const char* column : { "sppojist", "zppojist" })
        rows.add_column(amount(QString::fromLatin1(column)));
    return selected_rows(std::move(rows));
}

// The parts with premiums: their premiums beside, their bases into the payslip's.
Step mvl_merge_step()
{
    return [](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        ResultSet& rows = data.rows;
        // The number is looked up as `cprac_a` because the rows hold all fields of both `pvl` and
        // `kmen`, and each table has a `cprac`.
        const auto row_of = rows_by_employee(rows, QStringLiteral("cprac_a"));
        // The filter also decides about the bases: a part with a base but no premium is not read,
        // so its base does not reach the payslip. Parts of employees outside the chosen kind drop
        // out at the lookup, since the rows hold that kind only.
        for (const SecondaryPart& p :
            read_secondary_parts(env.session, env.context, PartFilter::with_premiums)) {
            const auto found = row_of.constFind(p.cprac);
            if (found == row_of.constEnd())
                continue;
            add_dec(rows, *found, u"sppojist", p.sppojist);
            // Premiums go into the added columns and leave `pojisoc` and `pojizdr` alone, whereas
            // the bases are added to the payslip's own: 20000 and a part's 3000 show as 23000.
            add_dec(rows, *found, u"zppojist", p.zppojist);
            add_dec(rows, *found, u"spzaklad", p.spzaklad);
            add_dec(rows, *found, u"zpzaklad", p.zpzaklad);
        }
        return std::nullopt;
    };
}

Built build_payout_by_kind(Session& s, const PrintContext& c)
{
    if (auto refusal = kind_guard(c))
        return Built { {}, refusal };
    // `doplat` is selected twice, because the cash breakdown step reads the amount under the name
    // `zalmes`. The surname is there for the sorting step. Payslips with nothing left to pay out
    // are not listed.
    return selected_rows(s.query(
        QStringLiteral("select p.doplat as zalmes, p.doplat, p.mistvyp, p.jmeno, p.cprac, "
                       "k.prijmeni from pvl p join kmen k on k.cprac = p.cprac where p.doplat > 0 "
                       "and upper(trim(p.mistvyp)) = 'PK' and k.druh_pom = ? "
                       "order by p.mistvyp, p.cprac"),
        { kind_value(c) }));
}

// No kind is needed here: the list covers all payslips with a nonzero `oh`, whatever the
// employment.
Built build_union_fees(Session& s, const PrintContext&)
{
    return selected_rows(s.query(QStringLiteral(
        "select p.cprac, p.jmeno, p.oh from pvl p where p.oh <> 0 order by p.cprac")));
}

// The parts a print by kind takes: of the employees of kinds 1 and 2 all but the agreements and
// officers; of kinds 7, 8 and 0 every part of the kind DP, DC or FC, whoever the employee is.
QString parts_of_kind(int druh_pom, Params& params)
{
    // Both branches return a condition with exactly one question mark and append exactly one
    // value, so the caller's parameters stay in step with the text. The condition uses the alias
    // `t` for the parts table.
    if (druh_pom == 1 || druh_pom == 2) {
        params.append(Value(kiv::decimal::Decimal(druh_pom)));
        return QStringLiteral("t.cprac in (select cprac from kmen where druh_pom = ?) and "
                              "trim(t.typpp) not in ('DP', 'DC', 'FC')");
    }
    const char* kind = druh_pom == 7 ? "DP" : druh_pom == 8 ? "DC" : druh_pom == 0 ? "FC" : "";
    // Here the value bound is the kind of the part itself, not that of the employee: kind 7 looks
    // for DP, kind 8 for DC and kind 0 for FC.
    params.append(Value(QString::fromLatin1(kind)));
    return QStringLiteral("trim(t.typpp) = ?");
}

// Each pair gives the name of a layout variable and the fields summed into it. The numbering has
// gaps, A16 being followed by A22, so a name cannot be worked out from its position.
const std::vector<std::pair<const char*, QStringList>>& part_variables()
{
    static const std::vector<std::pair<const char*, QStringList>> v {
        { "A1", { "prach" } },
        { "A2", { "pres25", "pres50" } },
        { "A3", { "zakkcs" } },
        { "A4", { "premkcs" } },
        { "A5", { "preskcs", "pres2kcs" } },
        { "A6", { "prauto" } },
        { "A7", { "prpausal" } },
        { "A8", { "prost" } },
        { "A9", { "nahrady" } },
        { "A10", { "odfv" } },
        { "A11", { "odjub" } },
        { "A12", { "odost" } },
        { "A13", { "premielz" } },
        { "A14", { "sppojist" } },
        { "A15", { "zppojist" } },
        { "A16", { "danzakl" } },
        { "A22", { "cestnah" } },
        { "A23", { "odprdny" } },
        { "A24", { "sone" } },
        { "A25", { "pohot" } },
        { "A26", { "pripl5" } },
        { "A27", { "natural" } },
        { "A29", { "pripl6" } },
        { "A30", { "pripl7" } },
        { "SP_ZAKLAD", { "spzaklad" } },
        { "ZP_ZAKLAD", { "zpzaklad" } },
    };
    return v;
}

const std::vector<PayslipTotal>& payslip_variables()
{
    // The shared list is copied and then extended, so the added totals stay with this print. The
    // payslip bases end in 1 because they go into the same variables as the parts' `SP_ZAKLAD` and
    // `ZP_ZAKLAD` and would otherwise replace them.
    static const std::vector<PayslipTotal> variables = [] {
        std::vector<PayslipTotal> v = payslip_item_totals();
        v.insert(v.end(),
            {
                { "s_exe", { "exef", "exen", "exep" } },
                { "SP_ZAKLAD1", { "spzaklad" } },
                { "ZP_ZAKLAD1", { "zpzaklad" } },
                { "SP_BLB", { "p_blb" } },
                { "S_FKSP", { "fksp" } },
            });
        return v;
    }();
    return variables;
}

void sum_into(Session& s, const QString& table, const QString& where, const Params& params,
    const std::vector<std::pair<const char*, QStringList>>& variables, kiv::report::Variables& out)
{
    QStringList select;
    kiv::db::ColumnHints hints;
    // Turns each variable into one selected expression: `A2` becomes the sum of `t.pres25` plus
    // the sum of `t.pres50`. Hints are appended in the same pass, so they match the select list
    // position by position.
    for (const auto& [name, fields] : variables) {
        QStringList terms;
        for (const QString& f : fields)
            terms.append(kiv::db::sql::number_sum(QStringLiteral("t.") + f));
        select.append(terms.join(u" + ") + QStringLiteral(" as ") + QString::fromLatin1(name));
        hints.append(amount(QString::fromLatin1(name)));
    }
    // Table and condition are put into the text as they are, so they must be fixed text from the
    // callers; changing values belong in `params`. The condition has to use the alias `t`.
    const ResultSet rs = s.query(
        QStringLiteral("select %1 from %2 t where %3").arg(select.join(u", "), table, where),
        params, hints);
    // An aggregate query without grouping returns one row even when nothing matches, so row 0 can
    // be read without a test. The columns follow the order of `variables`, and the totals are
    // stored as text.
    for (int i = 0; i < int(variables.size()); ++i)
        out.insert(QString::fromLatin1(variables[std::size_t(i)].first),
            rs.value(0, i).number().to_canonical());
}

Built build_item_recap_by_kind(Session& s, const PrintContext& c)
{
    if (auto refusal = kind_guard(c))
        return Built { {}, refusal };
    // The parts' parameters get a list of their own, because the rows and the payslip totals are
    // separate queries, each with its own single value.
    Params part_params;
    const QString parts = parts_of_kind(c.druh_pom, part_params);
    Built b = selected_rows(s.query(
        QStringLiteral("select %1, p.cprac as cprac2 from pvl p join kmen k on k.cprac = p.cprac "
                       "where k.druh_pom = ? order by p.cprac")
            .arg(pvl_fields(s)),
        { kind_value(c) }));
    // Only parts with `prizakt` 'A' are summed here; the recapitulation by name does not set that
    // condition.
    sum_into(s, QStringLiteral("cprap"), parts + QStringLiteral(" and trim(t.prizakt) = 'A'"),
        part_params, part_variables(), b.data.variables);
    // The payslip totals follow the employee's kind for all kinds, while for kinds 7, 8 and 0 the
    // parts were chosen by their own. The two sums can therefore cover different people.
    sum_into(s, QStringLiteral("pvl"),
        QStringLiteral("t.cprac in (select cprac from kmen where druh_pom = ?)"), { kind_value(c) },
        payslip_variables(), b.data.variables);
    return b;
}

Built build_name_recap_by_kind(Session& s, const PrintContext& c)
{
    if (auto refusal = kind_guard(c))
        return Built { {}, refusal };
    ResultSet rows = s.query(
        QStringLiteral("select %1, p.cprac as cc from pvl p join kmen k on k.cprac = p.cprac "
                       "where k.druh_pom = ? order by p.cprac")
            .arg(pvl_fields(s)),
        { kind_value(c) });
    Params params;
    // Has to run before the parts query is put together, as it fills `params` together with the
    // condition.
    QString which = parts_of_kind(c.druh_pom, params);
    // For kinds 1 and 2 a part without any base is left out, even if it has income; for the others
    // it stays. The brackets are needed because `and` binds more tightly than `or`.
    if (c.druh_pom == 1 || c.druh_pom == 2)
        which += QStringLiteral(" and (t.spzaklad <> 0 or t.zpzaklad <> 0)");
    // Only the secondary parts keep figures of their own: a main part's are in the payslip.
    const ResultSet parts = s.query(
        QStringLiteral("select t.cprac, t.typpp, t.danzakl, t.spzaklad, t.zpzaklad, t.sppojist, "
                       "t.zppojist, trim(coalesce(k.jmeno, '')) || ' ' || "
                       "trim(coalesce(k.prijmeni, '')) as jmeno from cprap t left join kmen k on "
                       "k.cprac = t.cprac where %1 and %2 order by t.cprac, t._recno")
            .arg(which, secondary_sql(QStringLiteral("t"))),
        params);
    // Not constant, because rows made for parts without a payslip are entered as well.
    QHash<int, int> row_of = rows_by_employee(rows, QStringLiteral("cprac"));
    for (int i = 0; i < parts.row_count(); ++i) {
        const int cprac = int(parts.value(i, 0).integer());
        auto found = row_of.constFind(cprac);
        int r;
        // An employee without a payslip of this kind gets a row from his first part, and the later
        // ones are added to it. Two parts with `danzakl` 1000 and 800 end as one row with `zakld`
        // 1800.
        if (found == row_of.constEnd()) {
            r = rows.append_row();
            rows.set_value(r, u"cprac", Value(cprac));
            // The query delivers the number both as `cprac` and as `cc`, so a row made here has to
            // fill both.
            rows.set_value(r, u"cc", Value(cprac));
            rows.set_value(r, u"jmeno", parts.value(i, 7));
            row_of.insert(cprac, r);
        } else {
            r = *found;
        }
        // The parts' figures go into the payslip's columns under the payslip's names: `sppojist`
        // into `pojisoc`, `zppojist` into `pojizdr`, `danzakl` into `zakld`. New and existing rows
        // take the same path.
        add_dec(rows, r, u"spzaklad", dec(parts, i, u"spzaklad"));
        add_dec(rows, r, u"zpzaklad", dec(parts, i, u"zpzaklad"));
        add_dec(rows, r, u"pojisoc", dec(parts, i, u"sppojist"));
        add_dec(rows, r, u"pojizdr", dec(parts, i, u"zppojist"));
        add_dec(rows, r, u"zakld", dec(parts, i, u"danzakl"));
    }
    // Rows made for parts stand at the end and have to be brought into number order.
    rows.sort({ { QStringLiteral("cprac") } });
    Built b = selected_rows(std::move(rows));
    // Set on the finished result, so this name holds whatever name the set had before.
    b.data.rows.set_name(QStringLiteral("c_tisk1"));
    return b;
}

Built build_bank_by_kind(Session& s, const PrintContext& c)
{
    if (auto refusal = kind_guard(c))
        return Built { {}, refusal };
    // The place of payment is read from the employee's master row here, while the cash payout list
    // reads it from the payslip.
    return selected_rows(
        s.query(QStringLiteral("select %1 from pvl p join kmen k on k.cprac = p.cprac where "
                               "upper(trim(k.mistvyp)) = 'U' and k.druh_pom = ? order by p.cprac")
                    .arg(pvl_fields(s)),
            { kind_value(c) }));
}

// --- the insurance overviews -----------------------------------------------------------------

Built build_insurance_rows(Session& s, const QString& order)
{
    // The order is inserted into the query as text, so it must be a fixed list of columns and not
    // something typed in. All payslips with a master row are taken, whatever the kind.
    return selected_rows(
        s.query(QStringLiteral("select %1, k.r_cislo from pvl p join kmen k on k.cprac = p.cprac "
                               "order by %2")
                    .arg(pvl_fields(s), order)));
}

Step per_person_step(QString per_person, QString totals)
{
    return [per_person, totals](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        // Overrides the layout for this run. An answer other than Yes gives the totals.
        data.layout = env.port.message(per_person_question, hlaseni, MessageIcon::information,
                          MessageButtons::yes_no, 2)
                == MessageAnswer::yes
            ? per_person
            : totals;
        return std::nullopt;
    };
}

Step drop_unpaid_step()
{
    return drop_rows_step([](const ResultSet& rows, int r) {
        // All three figures must be zero for a row to go; someone without income but with a base
        // stays.
        return dec(rows, r, u"zakld").is_zero() && dec(rows, r, u"spzaklad").is_zero()
            && dec(rows, r, u"zpzaklad").is_zero();
    });
}

// The parts with a social premium (secondary only: a main part's is in the payslip).
std::vector<SecondaryPart> parts_with_social_premium(Session& s, const PrintContext& c)
{
    std::vector<SecondaryPart> out;
    // The filter also lets through parts that have a health premium only, so the social premium is
    // tested again here. Moving out of the list is fine, as it exists for this loop alone.
    for (SecondaryPart& p : read_secondary_parts(s, c, PartFilter::with_premiums))
        if (!p.sppojist.is_zero())
            out.push_back(std::move(p));
    return out;
}

Built build_social_overview(Session& s, const PrintContext& c)
{
    // A payslip without a premium is still taken when it has `neodprah`, so it counts towards
    // `pocet` below.
    ResultSet rows = s.query(
        QStringLiteral("select %1, k.r_cislo from pvl p join kmen k on k.cprac = p.cprac where "
                       "p.pojisoc <> 0 or p.neodprah <> 0 order by p.cprac")
            .arg(pvl_fields(s)));
    // The parts' figures land in the columns `spzaklad1` and `sppojist`, which is why the loop
    // below adds two columns for each total: a payslip base of 20000 and a part's 5000 count as
    // 25000.
    merge_secondary(rows, parts_with_social_premium(s, c), beside_columns());
    Decimal spzaklad, pojisoc;
    for (int r = 0; r < rows.row_count(); ++r) {
        spzaklad += dec(rows, r, u"spzaklad") + dec(rows, r, u"spzaklad1");
        pojisoc += dec(rows, r, u"pojisoc") + dec(rows, r, u"sppojist");
    }
    QList<Field> columns { amount(QStringLiteral("spzaklad")), amount(QStringLiteral("pojisoc")),
        Field { QStringLiteral("pocet"), FieldType::integer, 5, 0 },
        amount(QStringLiteral("kc_sp")), amount(QStringLiteral("sp_celkem")) };
    // Makes one pair of columns per absence type, such as `dny_n` and `kc_n`. The letters must
    // match the types the absence query asks for, since the results are stored under names built
    // from them.
    for (const char* k : { "n", "o", "m", "e" }) {
        columns.append(
            Field { QStringLiteral("dny_%1").arg(QLatin1String(k)), FieldType::integer, 5, 0 });
        columns.append(amount(QStringLiteral("kc_%1").arg(QLatin1String(k))));
    }
    ResultSet out(QStringLiteral("C_TISK"), columns);
    // The result is this single row, present even when there are no payslips.
    const int o = out.append_row();
    out.set_value(o, u"spzaklad", Value(spzaklad));
    out.set_value(o, u"pojisoc", Value(pojisoc));
    out.set_value(o, u"pocet", Value(rows.row_count()));
    // Worked out once from the sum of all bases and not per employee, so rounding happens once.
    const Decimal kc_sp = kiv::calculation::employer_social_premium(spzaklad);
    out.set_value(o, u"kc_sp", Value(kc_sp));
    out.set_value(o, u"sp_celkem", Value(kc_sp + pojisoc));
    // Grouping by the trimmed upper-case type joins codes that differ only in case or padding, so
    // each type comes back at most once and the assignments below overwrite nothing.
    const ResultSet absences = s.query(
        QStringLiteral("select upper(trim(typabs)) as k, %1 as dny, %2 as kc from pabs where "
                       "trim(prizlik) = 'A' and upper(trim(typabs)) in ('N', 'O', 'M', 'E') group "
                       "by upper(trim(typabs))")
            .arg(kiv::db::sql::number_sum(u"kaldny"), kiv::db::sql::number_sum(u"kcsabs")),
        {},
        { kiv::db::sql::number_column(QStringLiteral("dny"), 0, 8), amount(QStringLiteral("kc")) });
    for (int r = 0; r < absences.row_count(); ++r) {
        // Lower case, to meet the column names made above: 'N' goes into `dny_n` and `kc_n`. A
        // type without absences returns no row, and its two cells stay as they were created.
        const QString k = absences.value(r, 0).text().toLower();
        out.set_value(o, QStringLiteral("dny_") + k, Value(absences.value(r, 1).integer()));
        out.set_value(o, QStringLiteral("kc_") + k, absences.value(r, 2));
    }
    Built b = selected_rows(std::move(out));
    return b;
}

QString employee_fields()
{
    // Both queries of `build_dpc_1500` select this list, and its copying loop names the same
    // fields, so a field added here has to be added there too. The master table must have the
    // alias `k`.
    return QStringLiteral("k.jmeno, k.prijmeni, k.r_cislo, k.trv_ulice, k.trv_cpop, k.trv_mesto, "
                          "k.trv_psc");
}

Built build_dpc_1500(Session& s, const PrintContext&)
{
    using kiv::db::sql::number_compare;
    using kiv::db::sql::number_eq;
    const auto agreement = number_eq(u"k.druh_pom", 8);
    // Strictly above: a payslip of exactly 1500 is not listed.
    const auto slip_above = number_compare(u"p.zakld", u">", 1500);
    ResultSet rows = s.query(
        QStringLiteral("select p.cprac, p.str, p.zakld, p.spzaklad, p.zpzaklad, p.pojisoc, "
                       "p.pojizdr, p.danzakl, p.zaklad10, p.danmz, p.dan10, p.danost, %1 from pvl "
                       "p join kmen k on k.cprac = p.cprac where %2 and %3 order by p.cprac")
            .arg(employee_fields(), agreement.sql, slip_above.sql),
        { agreement.value, slip_above.value });
    // The limit is applied to each part by itself: two parts of 1000 are both left out, although
    // together they exceed it.
    const auto part_above = number_compare(u"t.danzakl", u">", 1500);
    const ResultSet parts = s.query(
        QStringLiteral("select t.cprac, t.strd, t.danzakl, t.spzaklad, t.zpzaklad, t.sppojist, "
                       "t.zppojist, %1 from cprap t join kmen k on k.cprac = t.cprac where "
                       "upper(trim(t.typpp)) = 'DC' and %2 order by t.cprac, t._recno")
            .arg(employee_fields(), part_above.sql),
        { part_above.value });
    // A part always becomes a row of its own and is not added to a payslip, so an employee can
    // appear several times. The part's figures move into the payslip's columns, for example `strd`
    // into `str` and `danzakl` into `zakld`.
    for (int i = 0; i < parts.row_count(); ++i) {
        const int r = rows.append_row();
        rows.set_value(r, u"cprac", parts.value(i, u"cprac"));
        rows.set_value(r, u"str", parts.value(i, u"strd"));
        rows.set_value(r, u"zakld", parts.value(i, u"danzakl"));
        rows.set_value(r, u"spzaklad", parts.value(i, u"spzaklad"));
        rows.set_value(r, u"zpzaklad", parts.value(i, u"zpzaklad"));
        rows.set_value(r, u"pojisoc", parts.value(i, u"sppojist"));
        rows.set_value(r, u"pojizdr", parts.value(i, u"zppojist"));
        for (const char* f :
            { "jmeno", "prijmeni", "r_cislo", "trv_ulice", "trv_cpop", "trv_mesto", "trv_psc" })
            rows.set_value(r, QLatin1StringView(f), parts.value(i, QLatin1StringView(f)));
    }
    // The parts were appended behind the payslips; sorting brings an employee's rows together.
    rows.sort({ { QStringLiteral("cprac") } });
    return selected_rows(std::move(rows));
}

// One row per employee found in the master, in number order.
ResultSet soc_mo_page(Session& s, const QString& name,
    const std::map<int, std::pair<Decimal, Decimal>>& sums, const std::map<int, int>& days,
    const QString& amount_column, bool with_premium)
{
    // The two pages share this shape but differ in the name of the amount column and in whether
    // `pojisoc` follows it.
    QList<Field> columns { Field { QStringLiteral("cprac"), FieldType::integer, 5, 0 },
        amount(amount_column) };
    if (with_premium)
        columns.append(amount(QStringLiteral("pojisoc")));
    columns += { Field { QStringLiteral("dnp"), FieldType::integer, 5, 0 },
        Field { QStringLiteral("jmeno"), FieldType::text, 15, 0 },
        Field { QStringLiteral("prijmeni"), FieldType::text, 20, 0 },
        Field { QStringLiteral("r_cislo"), FieldType::text, 10, 0 },
        Field { QStringLiteral("druh_pom"), FieldType::integer, 1, 0 },
        Field { QStringLiteral("dr"), FieldType::integer, 1, 0 } };
    ResultSet out(name, columns);
    // Serves as an ordered set of the numbers found in either map. Someone with absence days but
    // no sum still gets a row, with zero amounts, and the map's order gives the order of the rows.
    std::map<int, bool> employees;
    for (const auto& [cprac, v] : sums)
        employees[cprac] = true;
    for (const auto& [cprac, d] : days)
        employees[cprac] = true;
    for (const auto& [cprac, unused] : employees) {
        const ResultSet k = s.query(
            QStringLiteral("select jmeno, prijmeni, r_cislo, druh_pom from kmen where cprac = ?"),
            { Value(kiv::decimal::Decimal(cprac)) });
        // A number that `kmen` does not know gets no row, so its sums and days do not appear on
        // the page.
        if (k.row_count() == 0)
            continue;
        const int r = out.append_row();
        // Number missing from the sums: both amounts are zero.
        const auto sum = sums.count(cprac) ? sums.at(cprac) : std::pair<Decimal, Decimal> {};
        out.set_value(r, u"cprac", Value(cprac));
        out.set_value(r, amount_column, Value(sum.first));
        if (with_premium)
            out.set_value(r, u"pojisoc", Value(sum.second));
        out.set_value(r, u"dnp", Value(days.count(cprac) ? days.at(cprac) : 0));
        out.set_value(r, u"jmeno", k.value(0, 0));
        out.set_value(r, u"prijmeni", k.value(0, 1));
        out.set_value(r, u"r_cislo", k.value(0, 2));
        out.set_value(r, u"druh_pom", k.value(0, 3));
        // The sheet shows the kind twice, once as stored and once as the code derived from it:
        // kind 8 appears as 8 in `druh_pom` and as 6 in `dr`.
        out.set_value(r, u"dr", Value(activity_code(int(k.value(0, 3).integer()))));
    }
    return out;
}

Built build_soc_mo_first(Session& s, const PrintContext& c)
{
    const ResultSet payslips = s.query(QStringLiteral(
        "select cprac, spzaklad, pojisoc from pvl where pojisoc <> 0 or neodprah <> 0"));
    // The first of the pair is the base, the second the premium; `soc_mo_page` relies on this
    // order.
    std::map<int, std::pair<Decimal, Decimal>> sums;
    for (int r = 0; r < payslips.row_count(); ++r) {
        // Several payslips of one employee are added together, as the entry starts from zero.
        auto& v = sums[int(payslips.value(r, 0).integer())];
        v.first += dec(payslips, r, u"spzaklad");
        v.second += dec(payslips, r, u"pojisoc");
    }
    // Parts of an employee without such a payslip are left out.
    for (const SecondaryPart& p : parts_with_social_premium(s, c)) {
        auto it = sums.find(p.cprac);
        if (it == sums.end())
            continue;
        it->second.first += p.spzaklad;
        it->second.second += p.sppojist;
    }
    std::map<int, int> days;
    // The days are not tied to the payslips read above, so an absence alone can bring an employee
    // onto the page. The types differ from those of the overview, with C in place of E.
    const ResultSet absences
        = s.query(QStringLiteral("select cprac, kaldny from pabs where trim(prizlik) = 'A' and "
                                 "upper(trim(typabs)) in ('N', 'O', 'M', 'C')"));
    for (int r = 0; r < absences.row_count(); ++r)
        days[int(absences.value(r, 0).integer())] += int(absences.value(r, 1).integer());
    Built b = selected_rows(
        soc_mo_page(s, QStringLiteral("c_tisk1"), sums, days, QStringLiteral("spzaklad"), true));
    b.data.rows.set_name(QStringLiteral("c_tisk1"));
    return b;
}

Built build_soc_mo_second(Session& s, const PrintContext&)
{
    // Only the first of each pair is used on this page; the second stays zero and is not shown.
    std::map<int, std::pair<Decimal, Decimal>> sums;
    // Takes the agreements on which no social premium was paid, so a part that counted on the
    // first page with its premium does not come back here.
    const ResultSet parts
        = s.query(QStringLiteral("select cprac, danzakl from cprap where trim(typpp) = 'DC' and "
                                 "trim(prizakt) = 'A' and sppojist = 0 and danzakl <> 0"));
    for (int r = 0; r < parts.row_count(); ++r)
        sums[int(parts.value(r, 0).integer())].first += dec(parts, r, u"danzakl");
    const auto agreement = kiv::db::sql::number_eq(u"k.druh_pom", 8);
    const ResultSet payslips = s.query(
        QStringLiteral("select p.cprac, p.zakld from pvl p join kmen k on k.cprac = p.cprac "
                       "where %1 and p.pojisoc = 0 and p.zakld <> 0")
            .arg(agreement.sql),
        { agreement.value });
    // Adds to the same map as the parts, so an employee with a payslip of 1200 and a part of 900
    // gets one row with 2100.
    for (int r = 0; r < payslips.row_count(); ++r)
        sums[int(payslips.value(r, 0).integer())].first += dec(payslips, r, u"zakld");
    Built b = selected_rows(
        soc_mo_page(s, QStringLiteral("c_tisk2"), sums, {}, QStringLiteral("danzakl"), false));
    b.data.rows.set_name(QStringLiteral("c_tisk2"));
    return b;
}

PrintDecl closing_print(const char* caption, const char* tooltip, const char* layout, Builder build)
{
    PrintDecl d;
    d.caption = QString::fromUtf8(caption);
    d.tooltip = QString::fromUtf8(tooltip);
    // Prints with several layouts pass null and set the list themselves afterwards.
    if (layout)
        d.layouts = { QString::fromLatin1(layout) };
    d.build = std::move(build);
    // The usual output; prints that can also go to a file replace it after this call.
    d.output = Output::paper;
    return d;
}

std::vector<PrintDecl> make_tisk2()
{
    std::vector<PrintDecl> out;
    PrintDecl mvl = closing_print("Mvl", "Sestava   výplatních  lístků", "tmuzav_3", build_mvl);
    // With an empty name the sorting step changes the order but keeps the name of the set.
    mvl.steps = { mvl_merge_step(), sort_question_step(QStringLiteral("prijmeni"), {}) };
    out.push_back(mvl);

    PrintDecl vyplaty = closing_print("Vyplaty dle typu",
        "Výplatní listina dle typu pracovního poměru a místo PK", "tmuzav2_1",
        build_payout_by_kind);
    vyplaty.empty_text = nothing_to_print_blank;
    // The set is called `c_tisk1` only if the user chooses the order by surname.
    vyplaty.steps = { cash_breakdown_step(),
        sort_question_step(QStringLiteral("prijmeni"), QStringLiteral("c_tisk1")) };
    out.push_back(vyplaty);

    PrintDecl roh = closing_print("ROH", "Seznam zaměstnanců s ROH", "tmuzav2_2", build_union_fees);
    roh.empty_text = nothing_to_print_blank;
    out.push_back(roh);

    PrintDecl polrekap = closing_print("Polrekap dle typu",
        "Rekapitulace položek za výplatní období", "tmuzav_7", build_item_recap_by_kind);
    // The totals in the variables exist even when no payslip of the kind was found, so missing
    // rows do not stop this print.
    polrekap.empty_test = EmptyTest::none;
    out.push_back(polrekap);

    PrintDecl rekap = closing_print("Rekap. dle typu", "Jmenná rekapitulace mezd za dané období",
        "tmuzav2_6", build_name_recap_by_kind);
    rekap.empty_test = EmptyTest::none;
    out.push_back(rekap);

    out.push_back(closing_print(
        "Platba U", "Přehled plateb na bankovní účet", "tmuzav2_10", build_bank_by_kind));

    PrintDecl soc = closing_print("Soc.pojištění", "Pojistné sociální za dané období", nullptr,
        [](Session& s, const PrintContext&) {
            return build_insurance_rows(s, QStringLiteral("p.cprac"));
        });
    soc.layouts = { QStringLiteral("tmuzav2_4"), QStringLiteral("tmuzav2_4a") };
    // The order matters: merging creates the columns that are then folded, and rows are dropped
    // last so that they are judged with the parts' figures included. The layout question does not
    // depend on the rows.
    soc.steps = { merge_secondary_step(beside_columns()), fold_beside_step(), drop_unpaid_step(),
        per_person_step(QStringLiteral("tmuzav2_4"), QStringLiteral("tmuzav2_4a")) };
    out.push_back(soc);

    PrintDecl zdr = closing_print("Zdrav.pojištění", "Pojistné zdravotní za dané období", nullptr,
        [](Session& s, const PrintContext&) {
            // The insurer comes first in the order, so the payslips of one insurer stand together.
            return build_insurance_rows(s, QStringLiteral("p.kodpoj, p.cprac"));
        });
    zdr.layouts = { QStringLiteral("tmuzav2_5"), QStringLiteral("tmuzav2_5a") };
    // Here a row is dropped for lack of an insurer and not for zero figures, so a payslip without
    // any base stays as long as `kodpoj` is filled.
    zdr.steps = { merge_secondary_step(beside_columns()), fold_beside_step(),
        drop_rows_step([](const ResultSet& rows, int r) {
            return rows.value(r, u"kodpoj").text().trimmed().isEmpty();
        }),
        per_person_step(QStringLiteral("tmuzav2_5"), QStringLiteral("tmuzav2_5a")) };
    out.push_back(zdr);

    // Accident insurance: not in this version of the page.
    out.push_back(print_not_in_this_version(0, QStringLiteral("Pojiura")));
    // The placeholder comes back as a finished declaration, so its tooltip is set on the stored
    // element.
    out.back().tooltip = QStringLiteral(" Pojistné proti pracovnímu úrazu");

    PrintDecl prehled = closing_print("Přehled soc.zab.",
        "Přehled o výši pojistného a vyplacených dávkách orig.formulář", nullptr,
        build_social_overview);
    prehled.layouts = { QStringLiteral("tmuzav2_8"), QStringLiteral("tmuzav2_8a"),
        QStringLiteral("tmuzav2_8b") };
    prehled.empty_test = EmptyTest::none;
    prehled.output = Output::paper_or_file;
    prehled.output_name = QStringLiteral("Soc_MO");
    out.push_back(prehled);

    PrintDecl dpc = closing_print(
        "DPČ 1500 Kč", "Dohody o pracovní činnosti nad 1500 Kč", "tmuzav2_9", build_dpc_1500);
    dpc.empty_text = nothing_to_print_blank;
    out.push_back(dpc);

    // Covers the first page only; the page of agreements without a premium comes from
    // `soc_mo_second_page`.
    PrintDecl mo = closing_print("Přehled Soc.MO",
        "Přehled o výši pojistného a vyplacených dávkách za malou organizaci", "tmuzav2_12a",
        build_soc_mo_first);
    mo.empty_test = EmptyTest::none;
    mo.output = Output::paper_or_file;
    mo.output_name = QStringLiteral("Soc_MO");
    out.push_back(mo);
    return out;
}

} // namespace

int activity_code(int druh_pom)
{
    // Gives the value of `dr` on the small-organisation pages. Kinds 3 and 4 share code 1, and
    // kinds not listed, such as 1 and 2, give 0.
    switch (druh_pom) {
    case 3:
    case 4:
        return 1;
    case 5:
        return 5;
    case 8:
        return 6;
    case 9:
        return 7;
    default:
        return 0;
    }
}

const std::vector<KindItem>& kind_items()
{
    // The heading stands first with -1, which `kind_guard` turns into a refusal if nothing else is
    // chosen. The numbers 7, 8 and 0 are the ones `parts_of_kind` translates into kinds of parts.
    static const std::vector<KindItem> items { { kind_heading, -1 },
        { QStringLiteral("HPP doba neurčitá"), 1 }, { QStringLiteral("HPP doba určitá"), 2 },
        { QStringLiteral("dohoda o PP"), 7 }, { QStringLiteral("dohoda o PČ"), 8 },
        { QStringLiteral("Funkcionář"), 0 } };
    return items;
}

PrintContext tisk2_context(
    Session& session, const QString& company, int druh_pom, const QString& druh_pomt)
{
    PrintContext c;
    // Has to come before the period, which is read from these settings.
    c.settings = catalogue_snapshot(kiv::personnel::read_settings(session));
    c.mode = PeriodMode::current;
    c.obdobi = c.settings.vyub();
    // Takes in all numbers of up to five digits, so the range does not narrow the secondary parts
    // read for these prints.
    c.range = { 0, 99999 };
    c.druh_pom = druh_pom;
    c.druh_pomt = druh_pomt;
    c.company = company;
    return c;
}

const std::vector<PrintDecl>& tisk2_prints()
{
    // Made on the first call and not changed afterwards, so the pointers `tisk2_print` returns
    // into it stay valid.
    static const std::vector<PrintDecl> prints = make_tisk2();
    return prints;
}

const PrintDecl* tisk2_print(const QString& caption)
{
    // The caption is the key and must match exactly, including case and blanks. An unknown caption
    // gives null, which the caller has to test for.
    for (const PrintDecl& p : tisk2_prints())
        if (p.caption == caption)
            return &p;
    return nullptr;
}

PrintDecl soc_mo_second_page()
{
    // Has the same caption as the first page, so in the list a search by caption would stop at the
    // first and not reach this one. A new declaration is made on each call.
    PrintDecl d = closing_print("Přehled Soc.MO",
        "Přehled o výši pojistného a vyplacených dávkách za malou organizaci", "tmuzav2_12b",
        build_soc_mo_second);
    d.empty_test = EmptyTest::none;
    d.output = Output::paper_or_file;
    d.output_name = QStringLiteral("Soc_MO");
    return d;
}

} // namespace kiv::prints
