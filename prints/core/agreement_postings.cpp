/*
 * Sums the payslips and parts of agreements into one row per posting account and cost centre. Both
 * calculations take the same path: parts and payslips are queried, each row becomes a Posting,
 * add() sums it into an ordered map under its key, and grouped() turns the map into `c_tisk`. The
 * calculation for kind 8 first needs the employer's social coefficient, which is taken over the
 * whole tables and not over the chosen range.
 */
#include "prints/core/agreement_postings.h"

#include "calculation/core/insurance.h"
#include "platform/db/number_sql.h"

#include <map>
#include <tuple>

namespace kiv::prints {

namespace {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;
using kiv::decimal::Decimal;

// One posting before the grouping: a part or a payslip row.
struct Posting
{
    // Designated initialisers below name these members, so the order here must match the order
    // used there; a member left out starts as Decimal(), the zero that the sums build on.
    Decimal hruba, pojisoc, pojizdr, dan, spzam, zpzam, spzaklad, zpzaklad;
};

Decimal dec(const ResultSet& rs, int row, const char* column)
{
    return rs.value(row, QString::fromLatin1(column)).number();
}

// The two bounds fill `between ? and ?` by position, so that condition must hold the first
// placeholders of a query; payslip_rows appends the kind behind them.
kiv::db::Params range_params(const EmployeeRange& range)
{
    return { Value(Decimal(range.od)), Value(Decimal(range.po)) };
}

// The payslip rows of the employees of one kind in the range with a gross, each once, with
// the account of the employee's first main part (empty when he has none).
ResultSet payslip_rows(kiv::db::Session& session, const EmployeeRange& range, int druh_pom)
{
    kiv::db::Params params = range_params(range);
    params.append(Value(Decimal(druh_pom)));
    // The subquery with `limit 1` and the `exists` keep a payslip to one row even when the
    // employee has several main parts or several rows in `kmen`; a join would repeat it and post
    // its gross twice. The aliases match those of the parts queries, because add() and the shared
    // loop of vypocet4 read by name.
    return session.query(
        QStringLiteral(
            "select coalesce((select c.ucet from cprap c where c.cprac = p.cprac and "
            "substr(c.typpp, 1, 1) = 'A' order by c._recno limit 1), '') as ucet, p.str as str, "
            "p.zakld as hruba, p.spzaklad, p.zpzaklad, p.pojisoc, p.pojizdr, "
            "p.danmz + p.dan10 + p.danost as dan from pvl p "
            "where p.cprac between ? and ? and p.zakld <> num(0) and exists (select 1 from kmen "
            "k where k.cprac = p.cprac and k.druh_pom = ?) order by p._recno"),
        params,
        { Field { QStringLiteral("ucet"), FieldType::text, 5, 0 },
            Field { QStringLiteral("dan"), FieldType::number, 12, 2 } });
}

using Key = std::pair<QString, QString>; // account, cost centre (trimmed)

// Trimming lets padded and unpadded codes meet in one group: 1000.00 under "10 " and 500.00 under
// "10" of the same account give one row of 1500.00. A new key starts from a zero Posting.
void add(std::map<Key, Posting>& groups, const ResultSet& rs, int row, const Posting& p)
{
    Posting& g = groups[{ rs.value(row, QStringLiteral("ucet")).text().trimmed(),
        rs.value(row, QStringLiteral("str")).text().trimmed() }];
    g.hruba += p.hruba;
    g.pojisoc += p.pojisoc;
    g.pojizdr += p.pojizdr;
    g.dan += p.dan;
    g.spzam += p.spzam;
    g.zpzam += p.zpzam;
    g.spzaklad += p.spzaklad;
    g.zpzaklad += p.zpzaklad;
}

// The map's order gives the rows' order: by account, then by cost centre. Values are appended by
// position, so each row must follow the order of `fields`, and `with_bases` must govern both
// alike.
ResultSet grouped(const std::map<Key, Posting>& groups, bool with_bases)
{
    const auto amount
        = [](const char* name) { return Field { QString::fromLatin1(name), FieldType::number, 12, 2 }; };
    QList<Field> fields { Field { QStringLiteral("ucet"), FieldType::text, 5, 0 },
        Field { QStringLiteral("str"), FieldType::text, 5, 0 }, amount("hruba"),
        amount("pojisoc"), amount("pojizdr"), amount("dan"), amount("spzam"), amount("zpzam") };
    if (with_bases) {
        fields.append(amount("spzaklad"));
        fields.append(amount("zpzaklad"));
    }
    ResultSet out(QStringLiteral("c_tisk"), fields);
    for (const auto& [key, p] : groups) {
        QList<Value> row { Value(key.first), Value(key.second), Value(p.hruba), Value(p.pojisoc),
            Value(p.pojizdr), Value(p.dan), Value(p.spzam), Value(p.zpzam) };
        if (with_bases) {
            row.append(Value(p.spzaklad));
            row.append(Value(p.zpzaklad));
        }
        out.append_row(row);
    }
    out.first();
    return out;
}

} // namespace

Decimal employer_social_coefficient(kiv::db::Session& session)
{
    const Field hint = kiv::db::sql::number_column(QStringLiteral("s"));
    const QString sum = kiv::db::sql::number_sum(u"spzaklad");
    const Decimal base
        = session.scalar(QStringLiteral("select %1 as s from pvl").arg(sum), {}, { hint }).number()
        + session
              .scalar(QStringLiteral("select %1 as s from cprap where substr(typpp, 1, 1) <> 'A'")
                          .arg(sum),
                  {}, { hint })
              .number();
    // Without a base there is nothing to divide by; the zero makes every `spzam` of vypocet4 zero.
    if (base.is_zero())
        return Decimal();
    return kiv::calculation::employer_social_premium(base) / base;
}

ResultSet vypocet3(kiv::db::Session& session, const EmployeeRange& range)
{
    std::map<Key, Posting> groups;
    const ResultSet parts = session.query(
        QStringLiteral("select ucet, strd as str, zakkcs as hruba from cprap where cprac between ? "
                       "and ? and upper(trim(typpp)) = 'DP' and zakkcs <> num(0) order by _recno"),
        range_params(range));
    for (int r = 0; r < parts.row_count(); ++r)
        add(groups, parts, r, Posting { .hruba = dec(parts, r, "hruba") });
    const ResultSet payslips = payslip_rows(session, range, 7);
    for (int r = 0; r < payslips.row_count(); ++r)
        add(groups, payslips, r,
            Posting { .hruba = dec(payslips, r, "hruba"), .dan = dec(payslips, r, "dan") });
    return grouped(groups, false);
}

ResultSet vypocet4(kiv::db::Session& session, const EmployeeRange& range)
{
    const Decimal koef_spzam = employer_social_coefficient(session);
    std::map<Key, Posting> groups;
    // The parts carry no tax; both sources name their columns alike.
    const ResultSet parts = session.query(
        QStringLiteral("select ucet, strd as str, danzakl as hruba, sppojist as pojisoc, "
                       "zppojist as pojizdr, spzaklad, zpzaklad, num(0) as dan from cprap "
                       "where cprac between ? and ? and upper(trim(typpp)) = 'DC' "
                       "and danzakl <> num(0) order by _recno"),
        range_params(range), { Field { QStringLiteral("dan"), FieldType::number, 12, 2 } });
    const ResultSet payslips = payslip_rows(session, range, 8);
    for (const ResultSet* rs : { &parts, &payslips }) {
        for (int r = 0; r < rs->row_count(); ++r) {
            Posting p { .hruba = dec(*rs, r, "hruba"),
                .pojisoc = dec(*rs, r, "pojisoc"),
                .pojizdr = dec(*rs, r, "pojizdr"),
                .dan = dec(*rs, r, "dan"),
                .spzaklad = dec(*rs, r, "spzaklad"),
                .zpzaklad = dec(*rs, r, "zpzaklad") };
            // The employer's premiums of the row from its bases and the employee's premiums.
            if (!p.zpzaklad.is_zero())
                p.zpzam = kiv::calculation::employer_health_premium(p.zpzaklad, p.pojizdr);
            // The employee's premium decides here, not the base: a row with a social base but no
            // `pojisoc` adds nothing to `spzam`. Rounding is done per row, before the grouping:
            // with a coefficient of 0.25, two bases of 1001.10 give 250.28 each and 500.56
            // together, where rounding their sum would give 500.55.
            if (!p.pojisoc.is_zero())
                p.spzam = (koef_spzam * p.spzaklad).round_half_away(2);
            add(groups, *rs, r, p);
        }
    }
    return grouped(groups, true);
}

} // namespace kiv::prints
