/*
 * Builds the personnel prints from the employee table kmen: personal data, jubilees, name days,
 * removed employees, the staff list and headcounts per cost centre. Each declaration starts from
 * paper_print and keeps a copy of the user's choice in its build function, which queries the rows
 * only when the print is built and hands them over through built_rows. Personal data can be
 * widened with a row per dependant, after the code texts have been filled in. The headcount alone
 * leaves part of its work to a step, which reports and drops employees without daily hours before
 * it groups the rest.
 */
#include "prints/core/personnel_prints.h"

#include "common/code_texts.h"
#include "platform/decimal/decimal.h"

#include <QHash>
#include <map>

namespace kiv::prints {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::Params;
using kiv::db::ResultSet;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

const QString ctisk_name = QStringLiteral("ctisk");

// A whole number bound against an N field (stored in millionths).
Value whole(int n)
{
    return Value(kiv::decimal::Decimal(n));
}

// The code texts of the personal data, each 20 characters wide, in the order of the set.
const QStringList& text_columns()
{
    static const QStringList columns { QStringLiteral("st_prislt"), QStringLiteral("narodnostt"),
        QStringLiteral("stavt"), QStringLiteral("bran_pot"), QStringLiteral("duchodt"),
        QStringLiteral("vzdel_nejt"), QStringLiteral("prob_vzt"), QStringLiteral("druh_pomt"),
        QStringLiteral("kategt") };
    return columns;
}

void fill_code_texts(ResultSet& rows)
{
    // The text columns are appended first, so that they exist when the calls below work on the
    // set.
    for (const QString& column : text_columns())
        rows.add_column(Field { column, FieldType::text, 20, 0 });
    common::DOPLN_ST_PRISL(rows);
    common::DOPLN_NARODNOST(rows);
    common::DOPLN_STAV(rows);
    common::DOPLN_BRAN_PO(rows);
    common::DOPLN_DUCHOD(rows);
    common::DOPLN_VZDEL_NEJ(rows);
    common::DOPLN_PROB_VZ(rows);
    common::DOPLN_DRUH_POM(rows);
    common::DOPLN_KATEG(rows);
    rows.first();
}

// Every declared field of a table in its order (not the record number of the view).
QString all_fields(kiv::db::Session& session, const QString& table)
{
    // The table must be declared in the catalogue, as its description is read directly. Naming the
    // fields one by one keeps the record number out of the result.
    QStringList names;
    for (const Field& f : session.catalog().find_table(table)->fields())
        names.append(f.name);
    return names.join(QStringLiteral(", "));
}

// `where` and `order` are pasted into the statement as text, so values chosen by the user belong
// in `params`, one for each question mark and in the same order.
ResultSet kmen_rows(
    kiv::db::Session& session, const QString& where, const Params& params, const QString& order)
{
    return session.query(QStringLiteral("select ") + all_fields(session, QStringLiteral("kmen"))
            + QStringLiteral(" from kmen where ") + where + QStringLiteral(" order by ") + order,
        params, {}, ctisk_name);
}

// The employee number comes last so that people with the same surname in the same centre keep a
// fixed order.
const QString by_surname = QStringLiteral("prijmeni collate czech, cstred collate czech, cprac");

// The condition of a cost-centre choice.
QString centre_condition(const CostCentreChoice& choice, Params& params)
{
    // With all centres nothing is appended to `params`, which keeps them in step with the question
    // marks. A caller that adds a condition with its own parameter must keep both in the same
    // order.
    if (choice.all)
        return QStringLiteral("1 = 1");
    // Both sides are trimmed, so a code stored with padding still matches the one chosen.
    params.append(Value(choice.st.trimmed()));
    return QStringLiteral("trim(cstred) = ?");
}

Built built_rows(ResultSet rows)
{
    Built b;
    // Must be read before the next line moves the rows away.
    b.data.selected = rows.row_count();
    b.data.rows = std::move(rows);
    return b;
}

PrintDecl paper_print(const QString& layout)
{
    PrintDecl d;
    d.caption = layout;
    d.layouts = { layout };
    d.output = Output::paper;
    // Emptiness is judged on the rows the build returns; headcount_print overrides this, because
    // its step can still remove rows.
    d.empty_test = EmptyTest::before_steps;
    return d;
}

} // namespace

const QStringList& personal_variant_captions()
{
    static const QStringList captions { QStringLiteral("Základní údaje"),
        QStringLiteral("Adresy a telefony"), QStringLiteral("Děti, vzdělání"),
        QStringLiteral("Pracovní údaje"), QStringLiteral("Veškeré údaje") };
    return captions;
}

// An empty result means the selection is complete. The first bound is tested before the last, so
// when both are missing only the first is reported.
std::optional<QString> personal_refusal(const PersonalSelection& s)
{
    switch (s.by) {
    case PersonalSelection::By::numbers:
        if (s.od == 0)
            return no_first_number;
        if (s.po == 0)
            return no_last_number;
        break;
    // Only a negative value means that no kind was chosen; 0 is accepted as a code.
    case PersonalSelection::By::kind:
        if (s.druh_pom < 0)
            return no_kind_of_employment;
        break;
    case PersonalSelection::By::cost_centres:
        // A bound not chosen is told like a number that is missing.
        if (!s.st_od)
            return no_first_centre;
        if (!s.st_po)
            return no_last_centre;
        break;
    }
    return std::nullopt;
}

// The number of the variant is part of the layout's name: value 3 gives TPS3 for a choice by cost
// centres and TP3 otherwise. Renumbering the enumeration would therefore pick other layouts.
QString personal_layout(PersonalSelection::By by, PersonalVariant variant)
{
    return (by == PersonalSelection::By::cost_centres ? QStringLiteral("TPS")
                                                      : QStringLiteral("TP"))
        + QString::number(int(variant));
}

// Children are printed per dependant whatever the selection, while the full data are so only when
// chosen by cost centres.
bool driven_by_dependants(PersonalSelection::By by, PersonalVariant variant)
{
    return variant == PersonalVariant::children
        || (variant == PersonalVariant::everything && by == PersonalSelection::By::cost_centres);
}

ResultSet personal_rows(kiv::db::Session& session, const PersonalSelection& s)
{
    ResultSet rows;
    // Both ranges include their bounds, and a first bound above the last finds nobody.
    switch (s.by) {
    case PersonalSelection::By::numbers:
        rows = kmen_rows(session, QStringLiteral("cprac between ? and ?"),
            { whole(s.od), whole(s.po) }, QStringLiteral("cprac"));
        break;
    case PersonalSelection::By::kind:
        rows = kmen_rows(session, QStringLiteral("druh_pom = ?"), { whole(s.druh_pom) },
            QStringLiteral("cprac"));
        break;
    // Centre codes are compared as text, not as numbers: a range from "1" to "10" does not contain
    // "2".
    case PersonalSelection::By::cost_centres:
        rows = kmen_rows(session, QStringLiteral("trim(cstred) between ? and ?"),
            { Value(s.st_od.value_or(QString()).trimmed()),
                Value(s.st_po.value_or(QString()).trimmed()) },
            QStringLiteral("cprac"));
        break;
    }
    fill_code_texts(rows);
    return rows;
}

// Works like a left join done in memory: an employee gets one row per dependant, or a single row
// with empty dependant fields. Employees with none and with two dependants give 1 + 2 = 3 rows.
ResultSet with_dependants(kiv::db::Session& session, const ResultSet& ctisk)
{
    const ResultSet dependants
        = session.query(QStringLiteral("select ") + all_fields(session, QStringLiteral("vyzosoby"))
            + QStringLiteral(" from vyzosoby order by _recno"));
    // Names are compared in lower case, so columns that differ only in case also count as shared.
    QSet<QString> employee_names;
    for (const Field& f : ctisk.columns())
        employee_names.insert(f.name.toLower());
    QSet<QString> shared;
    for (const Field& f : dependants.columns())
        if (employee_names.contains(f.name.toLower()))
            shared.insert(f.name.toLower());
    // A shared column gets a suffix on both sides, so cprac becomes cprac_a for the employee and
    // cprac_b for the dependant. The result has no plain cprac, which is why the lookups below use
    // the two source sets.
    QList<Field> columns;
    for (Field f : ctisk.columns()) {
        if (shared.contains(f.name.toLower()))
            f.name += QStringLiteral("_a");
        columns.append(f);
    }
    for (Field f : dependants.columns()) {
        if (shared.contains(f.name.toLower()))
            f.name += QStringLiteral("_b");
        columns.append(f);
    }
    // The dependants of each employee, in the order they were stored.
    std::map<std::int64_t, QList<int>> of_employee;
    const int dep_cprac = dependants.column_index(u"cprac");
    for (int r = 0; r < dependants.row_count(); ++r)
        of_employee[dependants.value(r, dep_cprac).integer()].append(r);

    // The columns are those of the employee followed by those of the dependant; the rows appended
    // below must keep that order, as they are joined by position.
    ResultSet out(QStringLiteral("ctisk1"), columns);
    const int cprac = ctisk.column_index(u"cprac");
    for (int r = 0; r < ctisk.row_count(); ++r) {
        const QList<Value>& employee = ctisk.row_values(r);
        const auto found = of_employee.find(ctisk.value(r, cprac).integer());
        // The empty values take the type of their columns, so the row has full width and the
        // employee is not lost from the print.
        if (found == of_employee.end()) {
            QList<Value> row = employee;
            for (const Field& f : dependants.columns())
                row.append(Value::empty_of(f.type));
            out.append_row(row);
            continue;
        }
        for (int d : found->second)
            out.append_row(employee + dependants.row_values(d));
    }
    out.first();
    return out;
}

PrintDecl personal_print(const PersonalSelection& selection, PersonalVariant variant)
{
    PrintDecl d = paper_print(personal_layout(selection.by, variant));
    const bool dependants = driven_by_dependants(selection.by, variant);
    // The selection is captured by value, because the function runs after personal_print has
    // returned.
    d.build = [selection, dependants](kiv::db::Session& session, const PrintContext&) {
        if (const auto refusal = personal_refusal(selection)) {
            Built b;
            b.refusal = Refusal { *refusal };
            return b;
        }
        ResultSet rows = personal_rows(session, selection);
        // Counted before the join and before the rows are moved, so that it gives employees and
        // not printed rows.
        const int selected = rows.row_count();
        // With nobody selected the join is skipped, and the empty set keeps its plain column
        // names.
        Built b = built_rows(
            dependants && selected > 0 ? with_dependants(session, rows) : std::move(rows));
        // Replaces the count set by built_rows: two employees with five dependants between them
        // make five rows or more, but `selected` stays 2.
        b.data.selected = selected;
        return b;
    };
    return d;
}

ResultSet employee_choices(kiv::db::Session& session)
{
    return session.query(
        QStringLiteral("select cprac, jmeno, prijmeni, trv_ulice, trv_mesto from kmen"));
}

ResultSet cost_centre_pairs(kiv::db::Session& session)
{
    // Distinct applies to the pair, so a code stored with two different names is listed twice.
    return session.query(QStringLiteral("select distinct cstred, nazevstr from kmen "
                                        "order by cstred collate czech, nazevstr collate czech"));
}

QStringList cost_centre_codes(kiv::db::Session& session)
{
    const ResultSet rs = session.query(QStringLiteral(
        "select distinct trim(cstred) as cstred from kmen order by 1 collate czech"));
    QStringList out;
    for (int r = 0; r < rs.row_count(); ++r)
        out.append(rs.value(r, 0).text().trimmed());
    // Trimming in Qt removes more kinds of white space than the trim in the query, so codes that
    // were distinct there can become equal here. The first one stays, which keeps the sorted
    // order.
    out.removeDuplicates();
    return out;
}

std::vector<KindChoice> kinds_of_employment()
{
    std::vector<KindChoice> out;
    for (const common::CodeText& c : common::print_codes(common::CodedField::druh_pom))
        out.push_back({ c.code, QString::fromUtf16(c.text) });
    return out;
}

// Seven steps of five years: 45 to 75 for life jubilees, 20 to 50 for the others.
QList<int> jubilee_years(Jubilee kind)
{
    const int first = kind == Jubilee::life ? 45 : 20;
    QList<int> out;
    for (int n = 0; n < 7; ++n)
        out.append(first + 5 * n);
    return out;
}

ResultSet jubilee_rows(kiv::db::Session& session, Jubilee kind, int years, int year)
{
    ResultSet rows = kmen_rows(session, QStringLiteral("1 = 1"), {}, QStringLiteral("cprac"));
    // Four digits, so that a mistyped date of a century ago still shows its years.
    rows.add_column(Field { QStringLiteral("let1"), FieldType::number, 4, 0 });
    // Life jubilees count from the date of birth, the others from the date in nastup.
    const int date = rows.column_index(kind == Jubilee::life ? u"datnar" : u"nastup");
    const int let1 = rows.column_index(u"let1");
    // Goes backwards so that a removed row does not shift rows still to be tested.
    for (int r = rows.row_count() - 1; r >= 0; --r) {
        const QDate d = rows.value(r, date).date();
        // Only the calendar years are subtracted: someone born on 31 December 1970 has 50 for the
        // whole of 2020. An invalid date gives 0.
        const int n = d.isValid() ? year - d.year() : 0;
        rows.set_value(r, let1, Value(n));
        // A `years` of 0 keeps everybody, including rows without a valid date; any other value
        // keeps exact matches only.
        if (years != 0 && n != years)
            rows.remove_row(r);
    }
    rows.first();
    return rows;
}

PrintDecl jubilee_print(Jubilee kind, int years, int year)
{
    PrintDecl d = paper_print(
        kind == Jubilee::life ? QStringLiteral("TPJUBILEA") : QStringLiteral("TPPJUBILEA"));
    // The year is fixed when the print is declared and is not taken from the print context.
    d.build = [kind, years, year](kiv::db::Session& session, const PrintContext&) {
        return built_rows(jubilee_rows(session, kind, years, year));
    };
    return d;
}

ResultSet name_day_rows(kiv::db::Session& session, const QString& month)
{
    // Takes the third and fourth characters of svatek and compares them as text, so the month
    // needs two digits: "2405" matches "05" but not "5".
    return kmen_rows(
        session, QStringLiteral("substr(svatek, 3, 2) = ?"), { Value(month) }, by_surname);
}

PrintDecl name_day_print(const QString& month)
{
    PrintDecl d = paper_print(QStringLiteral("TPSVATEK"));
    d.build = [month](kiv::db::Session& session, const PrintContext&) {
        if (month.isEmpty()) {
            Built b;
            b.refusal = Refusal { no_month_chosen };
            return b;
        }
        return built_rows(name_day_rows(session, month));
    };
    return d;
}

bool asks_for_cost_centre(const CostCentreChoice& choice)
{
    // A code of spaces counts as not given. The row functions do not test this themselves: with
    // such a choice they would look for employees whose cstred is blank.
    return !choice.all && choice.st.trimmed().isEmpty();
}

ResultSet removed_rows(kiv::db::Session& session, const CostCentreChoice& choice)
{
    Params params;
    const QString where = QStringLiteral("odchod <> '' and ") + centre_condition(choice, params);
    // Within one centre the sort by cstred would change nothing, so it is left out.
    return kmen_rows(session, where, params,
        choice.all ? by_surname : QStringLiteral("prijmeni collate czech, cprac"));
}

PrintDecl removed_print(const CostCentreChoice& choice)
{
    PrintDecl d = paper_print(QStringLiteral("TPVYRAZENI"));
    d.build = [choice](kiv::db::Session& session, const PrintContext&) {
        return built_rows(removed_rows(session, choice));
    };
    return d;
}

ResultSet staff_list_rows(
    kiv::db::Session& session, const CostCentreChoice& choice, bool with_removed)
{
    Params params;
    QString where = centre_condition(choice, params);
    // This condition has no parameter, so it can follow the centre's without disturbing the order
    // of `params`.
    if (!with_removed)
        where += QStringLiteral(" and odchod = ''");
    return kmen_rows(session, where, params, by_surname);
}

PrintDecl staff_list_print(const CostCentreChoice& choice, bool with_removed)
{
    PrintDecl d = paper_print(QStringLiteral("TPSEZNAM"));
    d.build = [choice, with_removed](kiv::db::Session& session, const PrintContext&) {
        return built_rows(staff_list_rows(session, choice, with_removed));
    };
    return d;
}

ResultSet headcount_candidates(kiv::db::Session& session, const CostCentreChoice& choice)
{
    Params params;
    // Only employees with an empty odchod are counted; those without daily hours are still among
    // them and are dealt with in the step of headcount_print.
    const QString where = QStringLiteral("odchod = '' and ") + centre_condition(choice, params);
    ResultSet ct = kmen_rows(session, where, params, by_surname);
    ct.set_name(QStringLiteral("ct"));
    return ct;
}

ResultSet without_daily_hours(const ResultSet& ct)
{
    const QStringList names { QStringLiteral("cprac"), QStringLiteral("cstred"),
        QStringLiteral("prijmeni"), QStringLiteral("jmeno") };
    // The columns are copied from the source set, so their types and widths agree with the values
    // taken over.
    QList<Field> columns;
    for (const QString& n : names)
        columns.append(ct.column(ct.column_index(n)));
    ResultSet out(QStringLiteral("ct"), columns);
    const int denuvaz = ct.column_index(u"denuvaz");
    for (int r = 0; r < ct.row_count(); ++r) {
        if (!ct.value(r, denuvaz).number().is_zero())
            continue;
        QList<Value> row;
        for (const QString& n : names)
            row.append(ct.value(r, n));
        out.append_row(row);
    }
    out.first();
    return out;
}

ResultSet headcount(const ResultSet& ct)
{
    // Converted headcounts are wide enough for hundreds of full-time equivalents and the
    // physical ones for thousands of employees.
    auto converted = [](const char* name) {
        return Field { QString::fromLatin1(name), FieldType::number, 8, 2 };
    };
    auto physical = [](const char* name) {
        return Field { QString::fromLatin1(name), FieldType::number, 6, 0 };
    };
    // The rows are appended by position at the end of this function, so this order of columns and
    // the order of values there must change together.
    ResultSet out(ctisk_name,
        { converted("THP"), physical("THPF"), converted("DELNICI"), physical("DELNICIF"),
            converted("CELKEM"), physical("CELKEMF"), converted("VPP"), physical("VPPF"),
            converted("ZENY"), physical("ZENYF"), converted("ZPS"), physical("ZPSF"),
            Field { QStringLiteral("CSTRED"), FieldType::text, 5, 0 } });
    struct Group
    {
        int count = 0;
        Decimal hours;
    };
    // The groups overlap: one employee can count among the workers, the women and zps at once.
    // `all` takes in each row, while a kateg other than 0, 1 or 3 belongs to neither thp nor
    // workers.
    struct Centre
    {
        Group all, thp, workers, vpp, women, zps;
    };
    // The hash has no order of its own, so this list remembers the centres as they first appear.
    // With candidates sorted by surname, the centre of the first surname is printed first.
    QStringList order;
    QHash<QString, Centre> centres;
    for (int r = 0; r < ct.row_count(); ++r) {
        const QString code = ct.value(r, u"cstred").text().trimmed();
        if (!centres.contains(code))
            order.append(code);
        // Creates the centre on first use, so the test for a new code has to come before it.
        Centre& c = centres[code];
        const Decimal hours = ct.value(r, u"denuvaz").number();
        const auto kateg = ct.value(r, u"kateg").integer();
        const auto kind = ct.value(r, u"druh_pom").integer();
        auto count = [&](Group& g, bool in) {
            if (in) {
                ++g.count;
                g.hours += hours;
            }
        };
        count(c.all, true);
        count(c.thp, kateg == 3);
        count(c.workers, kateg == 0 || kateg == 1);
        count(c.vpp, kind == 3 || kind == 4);
        count(c.women, ct.value(r, u"pohl").integer() == 0);
        count(c.zps, ct.value(r, u"zps").integer() != 0);
    }
    // Daily hours over eight: the full-time equivalents of a week of five days and 40 hours.
    auto fte = [](const Group& g) {
        // Daily hours of 8, 6 and 4 give 18 * 5 / 40 = 2.25. Rounding comes after summing: three
        // people at 7.5 hours give 2.8125, shown as 2.81, whereas rounding each to 0.94 first
        // would give 2.82.
        return Value((g.hours * Decimal(5) / Decimal(40)).round_half_away(2));
    };
    for (const QString& code : order) {
        const Centre& c = centres[code];
        out.append_row({ fte(c.thp), Value(c.thp.count), fte(c.workers), Value(c.workers.count),
            fte(c.all), Value(c.all.count), fte(c.vpp), Value(c.vpp.count), fte(c.women),
            Value(c.women.count), fte(c.zps), Value(c.zps.count), Value(code) });
    }
    out.first();
    return out;
}

PrintDecl headcount_print(
    const CostCentreChoice& choice, std::function<void(const ResultSet&)> show_missing)
{
    PrintDecl d = paper_print(QStringLiteral("TPEVPOCET"));
    // The step can remove every candidate, so whether there is anything to print is known only
    // after it has run.
    d.empty_test = EmptyTest::after_steps;
    d.build = [choice](kiv::db::Session& session, const PrintContext&) {
        return built_rows(headcount_candidates(session, choice));
    };
    d.steps = { [show_missing](PrintData& data, StepEnv&) -> std::optional<Refusal> {
        const ResultSet missing = without_daily_hours(data.rows);
        if (missing.row_count() > 0) {
            // The callback is optional; without one the employees are left out of the count with
            // no notice.
            if (show_missing)
                show_missing(missing);
            const int denuvaz = data.rows.column_index(u"denuvaz");
            for (int r = data.rows.row_count() - 1; r >= 0; --r)
                if (data.rows.value(r, denuvaz).number().is_zero())
                    data.rows.remove_row(r);
        }
        // Must come after the removal, or people with zero hours would raise the physical counts
        // without adding to the converted ones. Employee rows are replaced by one row per centre,
        // while `selected` keeps the number of candidates.
        data.rows = headcount(data.rows);
        return std::nullopt;
    } };
    return d;
}

} // namespace kiv::prints
