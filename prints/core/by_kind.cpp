/*
 * Gathers the rows for one kind of employment into `C_TISK`. The kind's code picks an entry of a
 * fixed table, and that entry decides the parts read and the layout. Payslip rows are collected
 * first and part rows after them, each beside its employee number, and a stable sort then brings
 * them together by employee. The print declaration carries build_by_kind as its builder; the
 * lookup of the period stands apart from this path.
 */
#include "prints/core/by_kind.h"

#include <algorithm>

namespace kiv::prints {

namespace {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;

// Column names of the result, which must match those of the payslip query, since its values are
// copied over by name.
const QStringList amounts { "zakld", "spzaklad", "zpzaklad", "pojisoc", "pojizdr", "danzakl",
    "zaklad10", "danmz", "dan10", "danost" };

} // namespace

const std::vector<EmploymentKind>& employment_kinds()
{
    static const std::vector<EmploymentKind> kinds {
        { QStringLiteral("HPP doba neurčitá"), 1, 1, {}, QStringLiteral("T_MZOSTATNI") },
        { QStringLiteral("HPP doba určitá"), 2, 2, {}, QStringLiteral("T_MZOSTATNI") },
        { QStringLiteral("dohoda o PP"), 7, 3, QStringLiteral("DP"),
            QStringLiteral("T_MZOSTATNI1") },
        { QStringLiteral("dohoda o PČ"), 8, 4, QStringLiteral("DC"),
            QStringLiteral("T_MZOSTATNI") },
        { QStringLiteral("Funkcionář"), 0, 5, QStringLiteral("FC"), QStringLiteral("T_MZOSTATNI") },
    };
    return kinds;
}

// Code 0 is a kind of its own (the last entry), so it does not stand for a missing choice; a code
// outside the table, such as 5, gives null. The pointer stays valid, as the table is a static that
// is not changed.
const EmploymentKind* employment_kind(int druh_pom)
{
    for (const EmploymentKind& k : employment_kinds())
        if (k.druh_pom == druh_pom)
            return &k;
    return nullptr;
}

Built build_by_kind(kiv::db::Session& s, const PrintContext& c)
{
    const EmploymentKind* kind = employment_kind(c.druh_pom);
    if (!kind)
        return Built { {}, Refusal { QStringLiteral("Není vybrán typ pracovního poměru ") } };
    const bool agreement = kind->druh_pom == 7;

    QList<Field> columns { Field { QStringLiteral("cprac"), FieldType::number, 5, 0 },
        Field { QStringLiteral("str"), FieldType::text, 5, 0 } };
    for (const QString& a : amounts)
        columns.append(Field { a, FieldType::number, 14, 2 });
    columns << Field { QStringLiteral("jmeno"), FieldType::text, 20, 0 }
            << Field { QStringLiteral("prijmeni"), FieldType::text, 30, 0 }
            << Field { QStringLiteral("druh_pom"), FieldType::number, 1, 0 }
            << Field { QStringLiteral("r_cislo"), FieldType::text, 11, 0 };
    if (agreement)
        columns << Field { QStringLiteral("dppod"), FieldType::date, 8, 0 }
                << Field { QStringLiteral("dppdo"), FieldType::date, 8, 0 }
                << Field { QStringLiteral("prach"), FieldType::number, 8, 2 };
    ResultSet out(QStringLiteral("C_TISK"), columns);
    std::vector<std::pair<int, QList<Value>>> rows;
    auto blank = [&out]() {
        QList<Value> v;
        for (const Field& f : out.columns())
            v.append(f.type == FieldType::number ? Value(Decimal())
                    : f.type == FieldType::date  ? Value(QDate())
                                                 : Value(QString()));
        return v;
    };
    // The column must exist in `out`: `dppod`, `dppdo` and `prach` do so just for kind 7. Both
    // lambdas refer to `out`, so they must not be called once it is moved into selected_rows.
    auto at = [&out](QList<Value>& v, const char* column) -> Value& {
        return v[out.column_index(QString::fromLatin1(column))];
    };

    // One main row per payslip of the kind with an income. The dates and hours of an agreement
    // come from the employee's first main part of the open month, or from the payslip itself
    // (a closed month keeps no main parts, and a payslip without one is not lost).
    const Condition where = c.in_range_and_period(QStringLiteral("p"));
    kiv::db::Params params = where.params;
    // Bound last because `k.druh_pom = ?` follows the range and period condition in the query.
    params.append(Value(Decimal(kind->druh_pom)));
    const ResultSet payslips = s.query(
        QStringLiteral("select p.cprac, p.str, p.zakld, p.spzaklad, p.zpzaklad, p.pojisoc, "
                       "p.pojizdr, p.danzakl, p.zaklad10, p.danmz, p.dan10, p.danost, k.jmeno, "
                       "k.prijmeni, k.druh_pom, k.r_cislo, p.dppod, p.dppdo, p.dp_pochod from %1 "
                       "p join kmen k on k.cprac = p.cprac where %2 and k.druh_pom = ? and "
                       "p.zakld <> 0 order by p.cprac, p._recno")
            .arg(c.payslips(), where.sql),
        params);
    for (int r = 0; r < payslips.row_count(); ++r) {
        QList<Value> v = blank();
        // The first 16 columns, `cprac` to `r_cislo`, carry the same names in the result. The
        // three behind them are left to the agreement branch: the result has no such columns for
        // other kinds, and `dp_pochod` goes to `prach`.
        for (int col = 0; col < 16; ++col)
            v[out.column_index(payslips.column(col).name)] = payslips.value(r, col);
        if (agreement) {
            at(v, "dppod") = payslips.value(r, u"dppod");
            at(v, "dppdo") = payslips.value(r, u"dppdo");
            at(v, "prach") = payslips.value(r, u"dp_pochod");
            if (!c.archive()) {
                const ResultSet main = s.query(
                    QStringLiteral("select t.dppod, t.dppdo, t.prach from cprap t where t.cprac "
                                   "= ? and substr(t.typpp, 1, 1) = 'A' order by t._recno "
                                   "limit 1"),
                    { payslips.value(r, u"cprac") });
                if (main.row_count() == 1) {
                    at(v, "dppod") = main.value(0, u"dppod");
                    at(v, "dppdo") = main.value(0, u"dppdo");
                    at(v, "prach") = main.value(0, u"prach");
                }
            }
        }
        rows.emplace_back(int(payslips.value(r, u"cprac").integer()), v);
    }

    if (!kind->part_kind.isEmpty()) {
        const Condition pw = c.in_range_and_period(QStringLiteral("t"));
        kiv::db::Params pp = pw.params;
        pp.append(Value(kind->part_kind));
        // The left join keeps a part whose employee is not in `kmen`, with empty names, while the
        // payslip query above drops such a payslip.
        const ResultSet parts = s.query(
            QStringLiteral("select t.cprac, t.strd, t.danzakl, t.spzaklad, t.zpzaklad, t.sppojist, "
                           "t.zppojist, t.dppod, t.dppdo, t.prach, k.jmeno, k.prijmeni, k.r_cislo "
                           "from %1 t left join kmen k on k.cprac = t.cprac where %2 and "
                           "upper(trim(t.typpp)) = ? order by t.cprac, t._recno")
                .arg(c.parts(), pw.sql),
            pp);
        for (int r = 0; r < parts.row_count(); ++r) {
            // A part's `danzakl` goes to `zakld`, its `sppojist` and `zppojist` to the premium
            // columns. What is not set here keeps its zero from blank(): a part with a `danzakl`
            // of 5000 shows 5000 in `zakld` and 0 in `danzakl`, the tax columns and `druh_pom`.
            QList<Value> v = blank();
            at(v, "cprac") = parts.value(r, u"cprac");
            at(v, "str") = parts.value(r, u"strd");
            at(v, "zakld") = parts.value(r, u"danzakl");
            at(v, "spzaklad") = parts.value(r, u"spzaklad");
            at(v, "zpzaklad") = parts.value(r, u"zpzaklad");
            at(v, "pojisoc") = parts.value(r, u"sppojist");
            at(v, "pojizdr") = parts.value(r, u"zppojist");
            for (const char* n : { "jmeno", "prijmeni", "r_cislo" }) {
                const Value name = parts.value(r, QString::fromLatin1(n));
                at(v, n) = name.is_null() ? Value(QString()) : name;
            }
            if (agreement) {
                at(v, "dppod") = parts.value(r, u"dppod");
                at(v, "dppdo") = parts.value(r, u"dppdo");
                at(v, "prach") = parts.value(r, u"prach");
            }
            rows.emplace_back(int(parts.value(r, u"cprac").integer()), v);
        }
    }
    // Stability matters: payslips were added first, so an employee's payslips stay ahead of his
    // parts. Payslips of 12 and 30 followed by two parts of 12 come out as payslip 12, part 12,
    // part 12, payslip 30.
    std::stable_sort(
        rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [cprac, v] : rows)
        out.append_row(v);
    Built b = selected_rows(std::move(out));
    b.data.layout = kind->layout;
    return b;
}

QString current_period_or_unset(kiv::db::Session& session)
{
    const Value vo = session.scalar(
        QStringLiteral("select obsah1 from minfo where klic = ?"), { Value(QStringLiteral("VO")) });
    // A row that is there but blank gives an empty text, not NENASTAVENO.
    return vo.is_null() ? no_period_set : vo.text().trimmed();
}

const PrintDecl& by_kind_print()
{
    // Built once, at the first call. `layouts` names both layouts used in the table of kinds, from
    // which build_by_kind picks one for each print.
    static const PrintDecl d = [] {
        PrintDecl p;
        p.caption = by_kind_title;
        p.layouts = { QStringLiteral("T_MZOSTATNI"), QStringLiteral("T_MZOSTATNI1") };
        p.build = build_by_kind;
        p.output = Output::paper;
        p.output_name = QStringLiteral("t_mzostatni");
        return p;
    }();
    return d;
}

} // namespace kiv::prints
