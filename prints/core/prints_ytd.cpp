// Prints 20 to 22 of the catalogue: the year-to-date bases of the averages for compensation,
// the net incomes of one month or month by month, and the social-insurance bases of three
// months for the accident insurance.
#include "personnel/core/period.h"
#include "prints/core/catalogue_groups.h"
#include "prints/core/insurance_prints.h"
#include "prints/core/steps.h"

#include <QDate>
#include <algorithm>
#include <map>

namespace kiv::prints {

namespace {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;

// The defaults suit the money columns; counts and numbers of employees pass 0 decimals.
Field number_field(const QString& name, int width = 14, int decimals = 2)
{
    return Field { name, FieldType::number, width, decimals };
}

Field text_field(const QString& name, int width)
{
    return Field { name, FieldType::text, width, 0 };
}

Decimal dec(const ResultSet& rows, int row, const QString& column)
{
    return rows.value(row, column).number();
}

// --- print 20 ---------------------------------------------------------------------------------

const QStringList& ytd_sums()
{
    // build_ytd_bases uses these names as fields of its selects, as keys of Employee::sums and as
    // output columns. A name added here must therefore exist in both pvl and archpvl, and the
    // order here is the order of the printed columns.
    static const QStringList sums { "zakld", "dovnah", "ostnah", "placsvat", "podilhv", "odstup",
        "odskod", "premielz", "sone", "pohot", "auto", "pripost", "pripl5", "pripl6", "pripl7",
        "odpr", "p25", "p50", "svathod", "dovh", "spzaklad" };
    return sums;
}

// The running totals of one employee while the payslips are read. Each row overwrites jmeno, so
// the name of the row read last stands.
struct Employee
{
    QString jmeno;
    std::map<QString, Decimal> sums;
    int kaldny = 0;
};

// --- print 21 ---------------------------------------------------------------------------------

const QString twelve_months_question
    = QStringLiteral("Tisknout jen měsíc dle výběru(Ano),celý archív měsíců(NE)");

// Serves print 21 in two places: build_net_incomes calls it for the open month, and
// net_income_choice_step for a closed month when the answer is yes. c.payslips() names the table,
// so the query needs no separate case.
Built single_month(kiv::db::Session& s, const PrintContext& c)
{
    const Condition where = c.in_range_and_period(QStringLiteral("p"));
    Built b = selected_rows(s.query(
        QStringLiteral("select p.cprac, p.jmeno, p.cisty, p.davkynp, k.r_cislo from %1 p join "
                       "kmen k on k.cprac = p.cprac where %2 order by p.cprac")
            .arg(c.payslips(), where.sql),
        where.params));
    b.data.layout = QStringLiteral("TKIVS21_A");
    return b;
}

// Turns the archive's rows into columns: one output row for each employee, with a period label, a
// cisty sum and a davkynp sum for each of the twelve months.
ResultSet twelve_months(kiv::db::Session& s, const PrintContext& c)
{
    QList<Field> columns { number_field(QStringLiteral("cprac"), 5, 0),
        text_field(QStringLiteral("jmeno"), 50) };
    // Three loops instead of one keep the columns in blocks: obd1 to obd12, then cista1 to
    // cista12, then davky1 to davky12, which makes 38 columns with cprac and jmeno.
    for (int n = 1; n <= 12; ++n)
        columns.append(text_field(QStringLiteral("obd%1").arg(n), 6));
    for (int n = 1; n <= 12; ++n)
        columns.append(number_field(QStringLiteral("cista%1").arg(n), 16));
    for (int n = 1; n <= 12; ++n)
        columns.append(number_field(QStringLiteral("davky%1").arg(n), 16));
    ResultSet out(QStringLiteral("C_TISK"), columns);

    // The whole year archive, whatever month was chosen; the name from the last archived row.
    const Condition where = c.in_range(QStringLiteral("a"));
    const ResultSet rows = s.query(
        QStringLiteral("select a.cprac, a.jmeno, trim(a.vo) as vo, a.cisty, a.davkynp from "
                       "archpvl a where %1 order by a.cprac, a._recno")
            .arg(where.sql),
        where.params, { text_field(QStringLiteral("vo"), 6) });
    // The period is written month first, so "032024" gives "2024".
    const QString year = c.obdobi.mid(2, 4);
    // Index of the output row being filled, -1 before the first one. Because the query is ordered
    // by cprac, comparing with the current row is enough; in another order an employee could get
    // several rows.
    int current = -1;
    for (int r = 0; r < rows.row_count(); ++r) {
        // A text that is not a number gives 0 and is skipped as well. This happens before a row is
        // started, so an employee with only such records does not appear.
        const int month = rows.value(r, u"vo").text().left(2).toInt();
        if (month < 1 || month > 12)
            continue;
        const int cprac = int(rows.value(r, u"cprac").integer());
        if (current < 0 || out.value(current, u"cprac").integer() != cprac) {
            current = out.append_row();
            out.set_value(current, u"cprac", Value(cprac));
            // All twelve months are labelled and zeroed when the row starts, because the sums
            // below add to what the column holds and a month without a payslip must print as 0.
            // For n = 3 and the year 2024 the label is "032024".
            for (int n = 1; n <= 12; ++n) {
                out.set_value(current, QStringLiteral("obd%1").arg(n),
                    Value(QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')) + year));
                out.set_value(current, QStringLiteral("cista%1").arg(n), Value(Decimal()));
                out.set_value(current, QStringLiteral("davky%1").arg(n), Value(Decimal()));
            }
        }
        out.set_value(current, u"jmeno", rows.value(r, u"jmeno"));
        for (const char* f : { "cista", "davky" }) {
            // Month 3 goes from cisty to cista3 and from davkynp to davky3. The amount is added,
            // not set, so two archived rows of one month count together.
            const QString column = QString::fromLatin1(f) + QString::number(month);
            const Decimal amount = dec(rows, r, f[0] == 'c' ? "cisty" : "davkynp");
            out.set_value(current, column, Value(dec(out, current, column) + amount));
        }
    }
    return out;
}

Step net_income_choice_step()
{
    return [](PrintData& data, StepEnv& env) -> std::optional<Refusal> {
        // For the open month build_net_incomes has already made the rows and chosen the layout, so
        // there is nothing to ask.
        if (!env.context.archive())
            return std::nullopt;
        if (ask_yes_no(env.port, twelve_months_question)) {
            // Replaces the data as a whole, since single_month sets its own layout; the other
            // branch has to set rows and layout separately.
            data = single_month(env.session, env.context).data;
        } else {
            data.rows = twelve_months(env.session, env.context);
            data.layout = QStringLiteral("TKIVS21_B");
        }
        return std::nullopt;
    };
}

// --- print 22 ---------------------------------------------------------------------------------

struct Base
{
    // One figure as it was read, from a payslip or from a secondary part. An employee can have
    // several for the same period; build_accident_bases adds them up afterwards.
    int cprac = 0;
    QString str;
    int period = 0; // 0 = A, 1 = B, 2 = C
    Decimal amount;
};

} // namespace

// Adds up the year's payslips for each employee, puts the master's data beside the totals and
// works out a1 and a2 from them. The totals are kept in a map by employee number, which also gives
// the print its ascending order.
Built build_ytd_bases(kiv::db::Session& s, const PrintContext& c)
{
    const bool archive = c.archive();
    QStringList sums = ytd_sums();
    if (archive)
        sums << QStringLiteral("neodprah") << QStringLiteral("ocr");
    QStringList select;
    for (const QString& f : sums)
        select.append(QStringLiteral("t.") + f);
    const QString fields = select.join(u", ");

    // The counted months: in the open month its payslip and every closed month of the year;
    // for a closed month the months of the year up to it.
    std::vector<ResultSet> sources;
    const Condition range = c.in_range(QStringLiteral("t"));
    // Leaves out payslips whose employee is not in kmen. The lookup master_row.at below throws for
    // a number it does not hold, so it depends on this condition.
    const QString with_master
        = QStringLiteral(" and exists (select 1 from kmen k where k.cprac = t.cprac)");
    if (!archive)
        sources.push_back(s.query(
            QStringLiteral("select t.cprac, t.jmeno, t.vo, %1 from pvl t where %2%3 order by "
                           "t.cprac, t._recno")
                .arg(fields, range.sql, with_master),
            range.params));
    // The period's value is appended after those of the range, because its placeholder stands last
    // in the where clause.
    kiv::db::Params params = range.params;
    QString period;
    if (archive) {
        // This compares texts that begin with the month, so it follows the calendar only within
        // one year: "022024" is below "032024", but "122023" is above it.
        period = QStringLiteral(" and trim(t.vo) <= ?");
        params.append(Value(c.obdobi.trimmed()));
    }
    sources.push_back(s.query(QStringLiteral("select t.cprac, t.jmeno, t.vo, %1 from archpvl t "
                                             "where %2%3%4 order by t.cprac, t._recno")
                                  .arg(fields, range.sql, with_master, period),
        params));

    std::map<int, Employee> employees;
    for (const ResultSet& rows : sources)
        for (int r = 0; r < rows.row_count(); ++r) {
            // The first row of an employee creates his entry with no sums and zero days; later
            // rows, from either source, add to it.
            Employee& e = employees[int(rows.value(r, u"cprac").integer())];
            e.jmeno = rows.value(r, u"jmeno").text();
            for (const QString& f : sums)
                e.sums[f] += dec(rows, r, f);
            QString vo = rows.value(r, u"vo").text().trimmed();
            // A payslip with a blank period counts as one of the month in the settings, so that
            // calendar_days gets a period to work with.
            if (vo.isEmpty())
                vo = c.settings.vyub();
            e.kaldny += calendar_days(vo);
        }

    QList<Field> columns { number_field(QStringLiteral("cprac"), 5, 0),
        text_field(QStringLiteral("jmeno"), 40) };
    for (const QString& f : sums)
        columns.append(number_field(f));
    columns << text_field(QStringLiteral("dovsva"), 1) << number_field(QStringLiteral("a1"))
            << number_field(QStringLiteral("a2")) << text_field(QStringLiteral("str"), 5)
            << number_field(QStringLiteral("kateg"), 1, 0)
            << number_field(QStringLiteral("zakmzdat"), 10)
            << number_field(QStringLiteral("denuvaz"), 5, 2)
            << number_field(QStringLiteral("kaldny"), 4, 0);
    if (archive)
        columns << number_field(QStringLiteral("prudnpz"), 2, 0)
                << number_field(QStringLiteral("prunahpz"), 2, 0);
    ResultSet out(QStringLiteral("C_TISK"), columns);

    const Condition master = c.in_range(QStringLiteral("k"));
    const ResultSet kmen = s.query(
        QStringLiteral("select k.cprac, k.cstred, k.kateg, k.zakmzdat, k.denuvaz from kmen k "
                       "where %1")
            .arg(master.sql),
        master.params);
    // Maps an employee number to its row in kmen, so the output loop need not search the result
    // set for each employee.
    std::map<int, int> master_row;
    for (int r = 0; r < kmen.row_count(); ++r)
        master_row[int(kmen.value(r, u"cprac").integer())] = r;

    const auto& n = c.settings.nastav;
    const QStringList pr(n.pr.begin(), n.pr.end());
    const QString month = c.obdobi.left(2);
    for (const auto& [cprac, e] : employees) {
        const int r = out.append_row();
        out.set_value(r, u"cprac", Value(cprac));
        out.set_value(r, u"jmeno", Value(e.jmeno));
        // The lookup cannot fail: an employee exists only if a row was read for him, and each row
        // adds to every name of this same list.
        for (const QString& f : sums)
            out.set_value(r, f, Value(e.sums.at(f)));
        out.set_value(r, u"dovsva", Value(n.dovsva));
        const int k = master_row.at(cprac);
        out.set_value(r, u"str", kmen.value(k, u"cstred"));
        out.set_value(r, u"kateg", Value(int(kmen.value(k, u"kateg").integer())));
        out.set_value(r, u"zakmzdat", Value(dec(kmen, k, QStringLiteral("zakmzdat"))));
        out.set_value(r, u"denuvaz", kmen.value(k, u"denuvaz"));
        out.set_value(r, u"kaldny", Value(e.kaldny));
        if (archive) {
            out.set_value(r, u"prudnpz", Value(0));
            out.set_value(r, u"prunahpz", Value(0));
        }
        // The countable earnings and hours on the sums of the year, by the work statement's
        // rule.
        const Countable a = countable_of_sums(out, r, month, n.dovsva, pr);
        // countable_of_sums is given row r of out, so the sums had to be written to that row
        // before the call; a1 and a2 can only be filled last.
        out.set_value(r, u"a1", Value(a.a1));
        out.set_value(r, u"a2", Value(a.a2));
    }
    return selected_rows(std::move(out));
}

// The open month is finished here. For a closed month the result is only a placeholder without
// columns or a layout, which net_income_choice_step replaces after the question.
Built build_net_incomes(kiv::db::Session& s, const PrintContext& c)
{
    if (c.archive()) {
        // The question decides the rows (a step); the empty test follows it.
        Built b;
        b.data.rows = ResultSet(QStringLiteral("C_TISK"), {});
        return b;
    }
    return single_month(s, c);
}

Built build_accident_bases(kiv::db::Session& s, const PrintContext& c)
{
    if (c.archive())
        return Built { {}, Refusal { print22_current_only } };
    const auto current = kiv::personnel::Period::from_vo(c.settings.vyub());
    // A period that cannot be read ends in the same refusal as a closed month, as the two earlier
    // months are counted back from it.
    if (!current)
        return Built { {}, Refusal { print22_current_only } };
    // The callers go back two months at most, so one change of year is enough: from January 2024,
    // back 2 gives m = -1, which becomes 11 of 2023.
    auto earlier = [&](int back) {
        int m = current->month() - back, y = current->year();
        if (m < 1) {
            m += 12;
            --y;
        }
        return kiv::personnel::Period::of(m, y);
    };
    // Oldest month first. The index here is the one kept in Base::period and used in Sums::kc, so
    // it ties kca, kcb and kcc to the labels obda, obdb and obdc.
    const kiv::personnel::Period periods[] = { earlier(2), earlier(1), *current };

    std::vector<Base> bases;
    // Columns are read by position, so each query must select the employee number, the str and the
    // base in this order; in the part tables strd takes the second place.
    auto read = [&](const QString& sql, int index, const kiv::db::Params& params) {
        const ResultSet rows = s.query(sql, params);
        for (int r = 0; r < rows.row_count(); ++r)
            bases.push_back(Base { int(rows.value(r, 0).integer()), rows.value(r, 1).text(), index,
                rows.value(r, 2).number() });
    };
    for (int i = 0; i < 2; ++i) {
        const QString vo = periods[i].vo();
        // A month of the previous year (January and February) is in the previous-year archive,
        // which keeps the payslips only.
        const bool this_year = periods[i].year() == current->year();
        const QString payslips = this_year ? QStringLiteral("archpvl") : QStringLiteral("pvlold");
        // Without the table the month brings no bases and its column stays at zero, while the
        // print is still made from the other months.
        if (!s.catalog().find_table(payslips))
            continue;
        // The queries of this print carry no employee range, so the range chosen in the form does
        // not narrow its rows.
        read(QStringLiteral("select t.cprac, t.str, t.spzaklad from %1 t where trim(t.vo) = ? "
                            "order by t._recno")
                 .arg(payslips),
            i, { Value(vo) });
        if (this_year)
            read(QStringLiteral("select t.cprac, t.strd, t.spzaklad from archcpp t where "
                                "trim(t.vo) = ? and %1 order by t._recno")
                     .arg(secondary_sql(QStringLiteral("t"))),
                i, { Value(vo) });
    }
    // The current month comes from pvl and cprap, which are read without a condition on the period
    // and go under index 2.
    read(QStringLiteral("select t.cprac, t.str, t.spzaklad from pvl t order by t._recno"), 2, {});
    read(QStringLiteral("select t.cprac, t.strd, t.spzaklad from cprap t where %1 order by "
                        "t._recno")
             .arg(secondary_sql(QStringLiteral("t"))),
        2, {});

    struct Sums
    {
        QString str;
        Decimal kc[3];
    };
    std::map<int, Sums> per;
    for (const Base& b : bases) {
        Sums& e = per[b.cprac];
        // The base read last decides the str. The months are read oldest first, and payslips
        // before parts, so the current month's value replaces an earlier one.
        e.str = b.str;
        e.kc[b.period] += b.amount;
    }
    std::vector<std::pair<int, Sums>> rows;
    // One non-zero month is enough to keep an employee, and a negative one counts too; only those
    // with zero in all three are dropped.
    for (const auto& [cprac, e] : per)
        if (!e.kc[0].is_zero() || !e.kc[1].is_zero() || !e.kc[2].is_zero())
            rows.emplace_back(cprac, e);
    // Compares str as trimmed text, so "10" comes before "9". The rows arrive by ascending
    // employee number from the map, and the stable sort keeps that order within one str.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) {
        return x.second.str.trimmed() < y.second.str.trimmed();
    });

    // A base of a million crowns or more still fits: the columns are wider than six digits.
    ResultSet out(QStringLiteral("C_TISK"),
        { text_field(QStringLiteral("str"), 5), number_field(QStringLiteral("cprac"), 5, 0),
            text_field(QStringLiteral("obda"), 6), text_field(QStringLiteral("obdb"), 6),
            text_field(QStringLiteral("obdc"), 6), number_field(QStringLiteral("kca"), 12, 0),
            number_field(QStringLiteral("kcb"), 12, 0),
            number_field(QStringLiteral("kcc"), 12, 0) });
    for (const auto& [cprac, e] : rows) {
        const int r = out.append_row();
        out.set_value(r, u"str", Value(e.str));
        out.set_value(r, u"cprac", Value(cprac));
        out.set_value(r, u"obda", Value(periods[0].vo()));
        out.set_value(r, u"obdb", Value(periods[1].vo()));
        out.set_value(r, u"obdc", Value(periods[2].vo()));
        out.set_value(r, u"kca", Value(e.kc[0]));
        out.set_value(r, u"kcb", Value(e.kc[1]));
        out.set_value(r, u"kcc", Value(e.kc[2]));
    }
    return selected_rows(std::move(out));
}

std::vector<PrintDecl> year_to_date_prints()
{
    PrintDecl p20 = catalogue_decl(20, build_ytd_bases);
    p20.tooltip = QStringLiteral("Podklady pro výpočet průměrů od začátku roku");

    PrintDecl p21 = catalogue_decl(
        21, build_net_incomes, { QStringLiteral("TKIVS21_A"), QStringLiteral("TKIVS21_B") });
    p21.tooltip = QStringLiteral("Čisté příjmy a dávky nemocenského pojištění");
    p21.steps = { net_income_choice_step() };
    // The build returns no rows for a closed month, so a test made before the step would find that
    // print empty each time.
    p21.empty_test = EmptyTest::after_steps;
    p21.output_name = QStringLiteral("tkivs21");

    PrintDecl p22 = catalogue_decl(22, build_accident_bases);
    p22.tooltip = QStringLiteral("Vyměřovací základy pro pojistné na úrazové pojištění");
    p22.empty_test = EmptyTest::none;
    return { p20, p21, p22 };
}

} // namespace kiv::prints
