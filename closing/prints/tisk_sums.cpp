// The prints of page "Tisk" that add the month up: the recapitulation of items, the wage
// distribution per cost centre, the health-insurance overview per insurer and the accident
// insurance bases of three periods.
#include "calculation/core/insurance.h"
#include "closing/core/countable.h"
#include "closing/prints/tisk_prints.h"
#include "inputs/core/deductions.h"
#include "personnel/core/period.h"
#include "platform/db/number_sql.h"
#include "prints/core/steps.h"

#include <QHash>
#include <map>

namespace kiv::closing_prints {

namespace {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;
using kiv::decimal::Decimal;
using kiv::prints::Condition;

// One amount of a print: `name` is its output column, `fields` the source columns added into it.
// Item a5 is `preskcs` plus `pres2kcs`, so 300 and 200 give 500.
struct Item
{
    const char* name;
    QStringList fields;
};

// The items of the parts of employment filled this period.
const std::vector<Item>& part_items()
{
    // Names must stay unique across this list and `payslip_items`, since `build_polrekap` and
    // `build_rozuct` put both into one result set. `build_rozuct` also reads `a15` and `zp_zaklad`
    // by name.
    static const std::vector<Item> items { { "a1", { "prach" } },
        { "a2", { "pres25", "pres50" } }, { "a3", { "zakkcs" } }, { "a4", { "premkcs" } },
        { "a5", { "preskcs", "pres2kcs" } }, { "a6", { "prauto" } }, { "a7", { "prpausal" } },
        { "a8", { "prost" } }, { "a9", { "nahrady" } }, { "a10", { "odfv" } },
        { "a11", { "odjub" } }, { "a12", { "odost" } }, { "a13", { "premielz" } },
        { "a14", { "sppojist" } }, { "a15", { "zppojist" } }, { "a16", { "danzakl" } },
        { "a22", { "cestnah" } }, { "a23", { "odprdny" } }, { "a24", { "sone" } },
        { "a25", { "pohot" } }, { "a26", { "pripl5" } }, { "a27", { "natural" } },
        { "a29", { "pripl6" } }, { "a30", { "pripl7" } }, { "sp_zaklad", { "spzaklad" } },
        { "zp_zaklad", { "zpzaklad" } } };
    return items;
}

// The items of the payslips.
const std::vector<Item>& payslip_items()
{
    static const std::vector<Item> items { { "a17", { "neodprah" } }, { "a18", { "dovh" } },
        { "a19", { "nemoc" } }, { "a20", { "ocr" } }, { "a21", { "absense" } },
        { "a1_1", { "odstup" } }, { "a2_1", { "doplnka" } }, { "a3_1", { "podilhv" } },
        { "a4_1", { "osoh" } }, { "a20_1", { "odvp" } }, { "a21_1", { "pripojist" } },
        { "a28_1", { "zivpoj" } }, { "a1_2", { "odjub" } }, { "a2_2", { "ostod" } },
        { "a3_2", { "premielz" } }, { "a4_2", { "dovnah" } }, { "a6_2", { "ostnah" } },
        { "a7_2", { "odskod", "odskod2" } }, { "a8_2", { "minmzda" } },
        { "a22_2", { "zakld" } }, { "a17_2", { "pojisoc" } }, { "sp_zaklad1", { "spzaklad" } },
        { "zp_zaklad1", { "zpzaklad" } }, { "a18_2", { "pojizdr" } }, { "a19_2", { "danmz" } },
        { "a20_2", { "placsvat" } }, { "a21_2", { "ofv" } }, { "a23_2", { "zaklad10" } },
        { "a1_3", { "davkynp" } }, { "a4_3", { "popu" } }, { "a5_3", { "pujcky" } },
        { "a6_3", { "sporeni" } }, { "a7_3", { "srazky" } }, { "a8_3", { "oh" } },
        { "a9_3", { "zaloha" } }, { "a10_3", { "vyplac" } }, { "a11_3", { "doplat" } },
        { "a12_3", { "dan10" } }, { "a13_3", { "danost" } }, { "a14_3", { "danrok" } },
        { "a15_3", { "stravne" } }, { "a16_3", { "dansleva" } }, { "a17_3", { "danbonus" } },
        { "sp_blb", { "p_blb" } }, { "s_fksp", { "fksp" } },
        { "s_exe", { "exef", "exen", "exep" } } };
    return items;
}

// Amount columns are wide enough for the sums of a large employer.
Field amount(const QString& name)
{
    return kiv::db::sql::number_column(name);
}

// The select list of the items' sums (`sum_rows`) or of their row values.
QString item_select(const std::vector<Item>& items, bool sum_rows, kiv::db::ColumnHints& hints)
{
    // Appends one hint per item in the order of the select list, so a caller that selects another
    // column in front puts that column's hint in first. The caller's query must give the table the
    // alias `t`.
    QStringList select;
    for (const Item& item : items) {
        QStringList terms;
        for (const QString& f : item.fields)
            terms.append(sum_rows ? kiv::db::sql::number_sum(QStringLiteral("t.") + f)
                                  : QStringLiteral("t.%1").arg(f));
        select.append(terms.join(u" + ") + QStringLiteral(" as ") + QString::fromLatin1(item.name));
        hints.append(amount(QString::fromLatin1(item.name)));
    }
    return select.join(u", ");
}

Decimal number_at(const ResultSet& rows, int row, QAnyStringView column)
{
    return rows.value(row, column).number();
}

// Reads the cell, adds and writes it back, so the cell must already hold a number; the builders
// fill new rows with zeros for this.
void add_to(ResultSet& rows, int row, QAnyStringView column, Decimal by)
{
    rows.set_value(row, column, Value(number_at(rows, row, column) + by));
}

// The kinds that get a total of their own, in column order. A kind of `ptrv` not listed here
// reaches no column.
const QStringList deduction_kinds { QStringLiteral("S"), QStringLiteral("O"),
    QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("N"), QStringLiteral("D"),
    QStringLiteral("V"), QStringLiteral("Z"), QStringLiteral("I"), QStringLiteral("U"),
    QStringLiteral("X"), QStringLiteral("T"), QStringLiteral("E") };

} // namespace

// Adds the whole range up into a single row: the items of the filled parts, those of the payslips,
// then one total per deduction kind. `columns` and `values` must stay equal in length and order,
// because the row and the variables are built from them by index.
Built build_polrekap(kiv::db::Session& s, const PrintContext& c)
{
    QList<Field> columns;
    QList<Value> values;
    const auto add_sums = [&](const std::vector<Item>& items, const QString& table,
                              const Condition& where) {
        kiv::db::ColumnHints hints;
        const QString select = item_select(items, true, hints);
        const ResultSet rs = s.query(
            QStringLiteral("select %1 from %2 t where %3").arg(select, table, where.sql),
            where.params, hints);
        // An aggregate query without `group by` returns one row even when nothing matches, so row
        // 0 is read without a test.
        for (int i = 0; i < rs.column_count(); ++i) {
            columns.append(rs.column(i));
            values.append(rs.value(0, i));
        }
    };
    Condition filled = c.in_range(QStringLiteral("t"));
    filled.sql += QStringLiteral(" and trim(t.prizakt) = 'A'");
    add_sums(part_items(), QStringLiteral("cprap"), filled);
    add_sums(payslip_items(), QStringLiteral("pvl"), c.in_range(QStringLiteral("t")));

    // The monthly amounts of the deductions in force, per kind.
    std::map<QString, Decimal> by_kind;
    // Holds no period when the open month cannot be read as one; then no deduction counts and each
    // `t_` total is zero.
    const auto period = kiv::personnel::Period::from_vo(c.settings.vyub());
    const Condition where = c.in_range(QStringLiteral("t"));
    const ResultSet d = s.query(
        QStringLiteral("select upper(trim(t.typsr)) as typsr, t.datod, t.mes from ptrv t where "
                       "t.mes <> 0 and %1")
            .arg(where.sql),
        where.params, { Field { QStringLiteral("typsr"), FieldType::text, 2, 0 } });
    for (int r = 0; r < d.row_count(); ++r)
        if (period && kiv::inputs::deduction_in_force(d.value(r, 1).text(), *period))
            by_kind[d.value(r, 0).text()] += number_at(d, r, u"mes");
    for (const QString& kind : deduction_kinds) {
        // The kinds come from the fixed list, not from the data, so `t_s` exists even when nobody
        // in the range has such a deduction; `by_kind[kind]` then creates a zero.
        columns.append(amount(QStringLiteral("t_") + kind.toLower()));
        values.append(Value(by_kind[kind]));
    }
    columns.append(Field { QStringLiteral("druh_pomt"), FieldType::text, 40, 0 });
    values.append(Value(QStringLiteral("Celkem za všechny poměry")));

    // The layout reads the totals as values; the one row carries them too.
    ResultSet totals(QStringLiteral("C_TISK"), columns);
    totals.append_row(values);
    Built b;
    for (int i = 0; i < columns.size(); ++i)
        b.data.variables.insert(columns[i].name,
            values[i].kind() == Value::Kind::text ? QVariant(values[i].text())
                                                  : QVariant(values[i].number().to_canonical()));
    // Set by hand, as the row is a total and not an employee: one row counts as selected even when
    // the range matches nobody.
    b.data.selected = 1;
    b.data.rows = std::move(totals);
    return b;
}

// Books both item lists per cost centre in one table: `row_for` finds or creates the centre's row
// and `add_rows` adds a query's rows into it. An employee whose part and payslip name different
// centres is spread over both.
Built build_rozuct(kiv::db::Session& s, const PrintContext& c)
{
    QList<Field> columns { Field { QStringLiteral("str"), FieldType::text, 5, 0 } };
    for (const Item& item : part_items())
        columns.append(amount(QString::fromLatin1(item.name)));
    for (const Item& item : payslip_items())
        columns.append(amount(QString::fromLatin1(item.name)));
    // `z_firma` is filled by `add_rows`; the other four keep the zeros that `row_for` puts in.
    for (const char* name : { "z_firma", "a28", "a31", "a32", "a33" })
        columns.append(amount(QString::fromLatin1(name)));
    ResultSet out(QStringLiteral("C_TISK"), columns);

    // Per cost centre, the sums in the order of the centres.
    std::map<QString, int> row_of;
    // Returns the centre's row number, adding a row of zeros on first use. These numbers hold only
    // until `out` is sorted, so all adding must be done before that.
    const auto row_for = [&](const QString& str) {
        auto it = row_of.find(str);
        if (it != row_of.end())
            return it->second;
        QList<Value> zeros { Value(str) };
        for (int i = 1; i < columns.size(); ++i)
            zeros.append(Value(Decimal()));
        const int r = out.append_row(zeros);
        row_of.emplace(str, r);
        return r;
    };
    const auto add_rows = [&](const ResultSet& rs, const std::vector<Item>& items,
                              const char* base, const char* premium) {
        for (int r = 0; r < rs.row_count(); ++r) {
            // A blank centre is not dropped but gets a row of its own, so the sums over the
            // centres still cover the whole range.
            const int target = row_for(rs.value(r, u"str").text().trimmed());
            for (const Item& item : items)
                add_to(out, target, QString::fromLatin1(item.name),
                    number_at(rs, r, QString::fromLatin1(item.name)));
            // The employer's health share, rounded on each employee's sum apart.
            const Decimal zp = number_at(rs, r, QString::fromLatin1(base));
            // With a zero base nothing is booked, not even the employee's premium as a minus. For
            // a total premium of 2700 and 900 in the premium column, `z_firma` grows by 1800.
            if (!zp.is_zero())
                add_to(out, target, u"z_firma",
                    kiv::calculation::health_premium_total(zp)
                        - number_at(rs, r, QString::fromLatin1(premium)));
        }
    };

    // The parts filled this period: each employee's parts summed per cost centre of the part,
    // so that a part is booked where it was worked.
    {
        kiv::db::ColumnHints hints { Field { QStringLiteral("str"), FieldType::text, 5, 0 } };
        const QString select = item_select(part_items(), true, hints);
        Condition where = c.in_range(QStringLiteral("t"));
        where.sql += QStringLiteral(" and trim(t.prizakt) = 'A'");
        // The grouping decides the rounding: an employee's two parts in centre 12 form one row
        // with one premium on their joint base, while parts in 12 and 14 form two rows, each with
        // a premium of its own.
        add_rows(s.query(QStringLiteral("select trim(t.strd) as str, %1 from cprap t where %2 "
                                        "group by t.cprac, trim(t.strd)")
                             .arg(select, where.sql),
                     where.params, hints),
            part_items(), "zp_zaklad", "a15");
    }
    {
        kiv::db::ColumnHints hints { Field { QStringLiteral("str"), FieldType::text, 5, 0 } };
        // `false` takes the values as they stand: each payslip row is booked by itself, with the
        // premium worked out on its own base.
        const QString select = item_select(payslip_items(), false, hints);
        const Condition where = c.in_range(QStringLiteral("t"));
        add_rows(s.query(QStringLiteral("select trim(t.str) as str, %1 from pvl t where %2")
                             .arg(select, where.sql),
                     where.params, hints),
            payslip_items(), "zp_zaklad1", "a18_2");
    }
    // The rows were made in the order the centres came; the print orders them by centre.
    out.sort({ kiv::db::SortKey { QStringLiteral("str") } });
    return kiv::prints::selected_rows(std::move(out));
}

// Groups the payslips by insurer code and adds the bases of the employee's secondary parts to his
// own. The order by `_recno` matters: an employee's first payslip row takes his parts, and the
// last row of a group leaves its insurer name and employee number there.
Built build_prehled(kiv::db::Session& s, const PrintContext& c)
{
    const Condition where = c.in_range(QStringLiteral("p"));
    const ResultSet payslips = s.query(
        QStringLiteral("select p.cprac, p.kodpoj, p.pojistovna, p.zpzaklad, p.pojizdr from pvl p "
                       "where %1 order by p._recno")
            .arg(where.sql),
        where.params);
    QHash<int, std::vector<Decimal>> part_bases;
    for (const auto& part : kiv::prints::read_secondary_parts(s, c))
        part_bases[part.cprac].push_back(part.zpzaklad);

    ResultSet out(QStringLiteral("C_TISK"),
        { Field { QStringLiteral("kodpoj"), FieldType::text, 3, 0 },
            Field { QStringLiteral("pojistovna"), FieldType::text, 40, 0 },
            Field { QStringLiteral("cprac"), FieldType::integer, 6, 0 },
            amount(QStringLiteral("zpzaklad")), amount(QStringLiteral("pojizdr")),
            amount(QStringLiteral("zp_zam")),
            Field { QStringLiteral("poct"), FieldType::integer, 6, 0 } });
    std::map<QString, int> row_of;
    for (int r = 0; r < payslips.row_count(); ++r) {
        const int cprac = int(payslips.value(r, 0).integer());
        const QString kodpoj = payslips.value(r, 1).text().trimmed();
        auto it = row_of.find(kodpoj);
        if (it == row_of.end())
            it = row_of.emplace(kodpoj, out.append_row({ Value(kodpoj), Value(QString()),
                                            Value(0), Value(Decimal()), Value(Decimal()),
                                            Value(Decimal()), Value(0) }))
                     .first;
        const int g = it->second;
        // A second payslip row of the employee does not count his parts again.
        const std::vector<Decimal> parts = part_bases.take(cprac);
        // With 20000 on the payslip and parts of 5000 and 3000, `base` becomes 28000. The premium
        // below still gets the 20000 and the list of parts separately, so `base` must not be
        // passed to it.
        Decimal base = number_at(payslips, r, u"zpzaklad");
        for (Decimal b : parts)
            base += b;
        out.set_value(g, u"pojistovna", payslips.value(r, 2));
        out.set_value(g, u"cprac", Value(cprac));
        add_to(out, g, u"zpzaklad", base);
        add_to(out, g, u"pojizdr", number_at(payslips, r, u"pojizdr"));
        add_to(out, g, u"zp_zam",
            kiv::prints::health_premium_with_parts(number_at(payslips, r, u"zpzaklad"), parts));
        // Counts payslip rows, so an employee with two rows under one insurer adds 2.
        out.set_value(g, u"poct", Value(out.value(g, u"poct").integer() + 1));
    }
    Built b = kiv::prints::selected_rows(std::move(out));
    b.data.rows.sort({ kiv::db::SortKey { QStringLiteral("kodpoj") } });
    // Counted with the group of no insurer, which is not printed.
    for (int r = b.data.rows.row_count() - 1; r >= 0; --r)
        if (b.data.rows.value(r, u"kodpoj").text().trimmed().isEmpty())
            b.data.rows.remove_row(r);
    return b;
}

// Merges three sources by employee number: `tlac4_1` gives `a` and `b`, `tlac4_2` gives `c` and
// `calendar_days` gives `d`. An employee found in only one of them still gets a row, with zeros
// for the rest. The map keeps the numbers ascending, so the rows need no sort.
Built build_nahrady(kiv::db::Session& s, const PrintContext& c)
{
    // The inputs of the two averages as the real closing will compute them, per employee.
    struct Inputs
    {
        QString jmeno;
        Decimal a, b, c, d;
    };
    std::map<qint64, Inputs> by_employee;
    const auto& snapshot = c.settings.nastav;
    for (const auto& e : kiv::closing::tlac4_1(s, snapshot)) {
        Inputs& i = by_employee[e.cprac];
        i.jmeno = e.jmeno;
        i.a += e.a;
        i.b += e.b;
    }
    // The window must be read before the calendar days, which need its `od_mesice`; the same start
    // also goes to the layout as a variable.
    const kiv::closing::TwelveMonths window = kiv::closing::tlac4_2(s, snapshot);
    for (const auto& e : window.rows) {
        Inputs& i = by_employee[e.cprac];
        i.jmeno = e.jmeno;
        i.c += e.prodnp;
    }
    for (const auto& e : kiv::closing::calendar_days(s, snapshot, window.od_mesice)) {
        Inputs& i = by_employee[e.cprac];
        i.jmeno = e.jmeno;
        i.d += Decimal(e.kldny);
    }
    ResultSet out(QStringLiteral("C_TISK"),
        { Field { QStringLiteral("cp"), FieldType::integer, 6, 0 },
            Field { QStringLiteral("jmeno"), FieldType::text, 50, 0 }, amount(QStringLiteral("a")),
            amount(QStringLiteral("b")), amount(QStringLiteral("c")),
            amount(QStringLiteral("d")) });
    // The range of the print is applied only here, as the three sources above are called without
    // it.
    for (const auto& [cprac, i] : by_employee)
        if (c.range.contains(int(cprac)))
            out.append_row({ Value(cprac), Value(i.jmeno), Value(i.a), Value(i.b), Value(i.c),
                Value(i.d) });
    Built b = kiv::prints::selected_rows(std::move(out));
    b.data.variables.insert(QStringLiteral("od_mesice"), window.od_mesice);
    return b;
}

// Returns the oldest period first. For "012025" the loop meets month -1, turned into "112024",
// then month 0, turned into "122024", and last "012025" itself.
std::array<QString, 3> pojiura_periods(const QString& vyub)
{
    const int month = vyub.left(2).toInt();
    const int year = vyub.mid(2, 4).toInt();
    std::array<QString, 3> out;
    for (int back = 2; back >= 0; --back) {
        int m = month - back;
        int y = year;
        if (m < 1) {
            m += 12;
            --y;
        }
        // Month and year are padded to two and four digits, since `build_pojiura` compares the
        // result with `vo` as text and cuts the year out by position.
        out[2 - back] = QStringLiteral("%1%2").arg(m, 2, 10, QChar(u'0')).arg(y, 4, 10, QChar(u'0'));
    }
    return out;
}

// Collects the `spzaklad` bases of three periods into `rows`, then turns them into one row per
// employee with an amount column per period. The order of the `collect` calls is part of the
// result, because an employee's last contribution sets his cost centre.
Built build_pojiura(kiv::db::Session& s, const PrintContext& c)
{
    const auto periods = pojiura_periods(c.settings.vyub());
    const QString year = c.settings.vyub().mid(2, 4);
    // The base of one payslip or part, bound for amount column 0, 1 or 2, the oldest period first.
    struct Contribution
    {
        int cprac;
        QString str;
        int column;
        Decimal base;
    };
    std::vector<Contribution> rows;
    const auto collect = [&](const QString& table, const char* centre, int column,
                             const QString& period, bool secondary) {
        // A table that does not exist adds nothing and raises no error; the print goes on with
        // what the other tables give.
        if (!s.catalog().find_table(table))
            return;
        Condition where = c.in_range(QStringLiteral("t"));
        // The current-month tables are read with an empty period, which means no filter by month.
        if (!period.isEmpty()) {
            where.sql += QStringLiteral(" and trim(t.vo) = ?");
            where.params.append(Value(period));
        }
        if (secondary)
            where.sql += QStringLiteral(" and ") + kiv::prints::secondary_sql(QStringLiteral("t"));
        const ResultSet rs = s.query(
            QStringLiteral("select t.cprac, t.%1 as str, t.spzaklad from %2 t where %3 "
                           "order by t._recno")
                .arg(QString::fromLatin1(centre), table, where.sql),
            where.params, { Field { QStringLiteral("str"), FieldType::text, 5, 0 } });
        // Each base is rounded to a whole number before the adding, not after: 1000.50 and 2000.50
        // give 1001 + 2001 = 3002, where the exact sum is 3001.
        for (int r = 0; r < rs.row_count(); ++r)
            rows.push_back({ int(rs.value(r, 0).integer()), rs.value(r, 1).text().trimmed(), column,
                number_at(rs, r, u"spzaklad").round_half_away(0) });
    };
    bool previous_year = false;
    for (int i = 0; i < 2; ++i) {
        // The source is chosen per month. With "022025" open, "122024" comes from `pvlold` and
        // "012025" from the archive tables; in January both earlier months come from `pvlold`,
        // from March on neither does.
        if (periods[i].mid(2, 4) == year) {
            collect(QStringLiteral("archpvl"), "str", i, periods[i], false);
            collect(QStringLiteral("archcpp"), "strd", i, periods[i], true);
        } else {
            // A month of last year: its payslips from last year's copy; its parts were not kept.
            collect(QStringLiteral("pvlold"), "str", i, periods[i], false);
            previous_year = true;
        }
    }
    // The open month comes last and its payslips before its parts, so its centre wins over those
    // of earlier months, and a secondary part's `strd` over the payslip's `str`.
    collect(QStringLiteral("pvl"), "str", 2, {}, false);
    collect(QStringLiteral("cprap"), "strd", 2, {}, true);

    ResultSet out(QStringLiteral("C_TISK"),
        { Field { QStringLiteral("str"), FieldType::text, 5, 0 },
            Field { QStringLiteral("cprac"), FieldType::integer, 6, 0 },
            Field { QStringLiteral("obda"), FieldType::text, 6, 0 },
            Field { QStringLiteral("obdb"), FieldType::text, 6, 0 },
            Field { QStringLiteral("obdc"), FieldType::text, 6, 0 },
            Field { QStringLiteral("kca"), FieldType::number, 12, 0 },
            Field { QStringLiteral("kcb"), FieldType::number, 12, 0 },
            Field { QStringLiteral("kcc"), FieldType::number, 12, 0 } });
    std::map<int, int> row_of;
    for (const Contribution& x : rows) {
        auto it = row_of.find(x.cprac);
        if (it == row_of.end())
            it = row_of.emplace(x.cprac, out.append_row({ Value(QString()), Value(x.cprac),
                                             Value(periods[0]), Value(periods[1]),
                                             Value(periods[2]), Value(Decimal()),
                                             Value(Decimal()), Value(Decimal()) }))
                     .first;
        // Overwritten by each contribution, even one with a zero base.
        out.set_value(it->second, 0, Value(x.str));
        static const std::array<const char16_t*, 3> amount_columns { u"kca", u"kcb", u"kcc" };
        add_to(out, it->second, QStringView(amount_columns[x.column]), x.base);
    }
    // Must follow the loop above, as sorting makes the row numbers in `row_of` invalid.
    out.sort({ kiv::db::SortKey { QStringLiteral("str") },
        kiv::db::SortKey { QStringLiteral("cprac") } });
    Built b = kiv::prints::selected_rows(std::move(out));
    // An employee is dropped only when all three amounts are zero; one month with a base keeps
    // him. Going from the end leaves the numbers of the rows still to be tested unchanged.
    for (int r = b.data.rows.row_count() - 1; r >= 0; --r)
        if (number_at(b.data.rows, r, u"kca").is_zero() && number_at(b.data.rows, r, u"kcb").is_zero()
            && number_at(b.data.rows, r, u"kcc").is_zero())
            b.data.rows.remove_row(r);
    b.data.variables.insert(QStringLiteral("obda"), periods[0]);
    b.data.variables.insert(QStringLiteral("obdb"), periods[1]);
    b.data.variables.insert(QStringLiteral("obdc"), periods[2]);
    // Inserted in either case, so the variable exists with an empty text when both earlier months
    // lie in the open year.
    b.data.variables.insert(
        QStringLiteral("poznamka"), previous_year ? previous_year_parts_missing : QString());
    return b;
}

} // namespace kiv::closing_prints
