/*
 * Fills an employee's annual settlement from the archived months and keeps it as a row of `rvd`.
 * fill_settlement reads the stored row, refuses it when it belongs to another year than the
 * archives, sums payslips and parts through sum_months, lets compute_settlement derive the rest
 * and writes the row back. One table of names and members drives the select, the reading and the
 * writing, so columns and values keep the same order. The overload without a year finds it and
 * wraps the work in a transaction; the other leaves both to its caller.
 */
#include "yearend/core/annual_fill.h"

#include "calculation/core/insurance.h"
#include "platform/db/error.h"
#include "platform/db/row_writer.h"

#include <QSet>
#include <QStringList>

namespace kiv::yearend {

using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

const Decimal zero;

// Ties a column of `rvd` to the member of AnnualRow that holds it, so the same loop can read or
// write any amount.
struct AmountField
{
    const char* name;
    Decimal AnnualRow::*member;
};

// The order here is the order of the columns in the select and of the parameters in the store. The
// names go into the SQL as they stand, so each must be a column of `rvd`.
constexpr AmountField amount_fields[] = {
    { "prijmy", &AnnualRow::prijmy }, { "sp", &AnnualRow::sp }, { "zp", &AnnualRow::zp },
    { "danzal", &AnnualRow::danzal }, { "dansleva", &AnnualRow::dansleva },
    { "danbonus", &AnnualRow::danbonus }, { "opp", &AnnualRow::opp },
    { "ouroky", &AnnualRow::ouroky }, { "dary", &AnnualRow::dary },
    { "opoji", &AnnualRow::opoji }, { "oodbory", &AnnualRow::oodbory },
    { "ocelkem", &AnnualRow::ocelkem }, { "prippol", &AnnualRow::prippol },
    { "ozaklad", &AnnualRow::ozaklad }, { "omanzel", &AnnualRow::omanzel },
    { "oinvalida", &AnnualRow::oinvalida }, { "ostudent", &AnnualRow::ostudent },
    { "dannova", &AnnualRow::dannova }, { "sleva2", &AnnualRow::sleva2 },
    { "odeti", &AnnualRow::odeti }, { "slevadeti", &AnnualRow::slevadeti },
    { "bonus2", &AnnualRow::bonus2 }, { "danvyr", &AnnualRow::danvyr },
};

// The year of a period written as month and year: "012007" gives 2007. Any text that is not six
// characters long or has no number in its last four gives 0, which the callers take as "no year".
int year_of(const QString& vo)
{
    const QString t = vo.trimmed();
    bool ok = false;
    const int y = t.size() == 6 ? t.mid(2, 4).toInt(&ok) : 0;
    return ok ? y : 0;
}

Decimal dec(const kiv::db::ResultSet& rs, int row, const char* column)
{
    return rs.value(row, QLatin1StringView(column)).number();
}

} // namespace

// True when the whole tax base of the month is in zaklad10: 3000 of 3000 is, 3000 of 20000 is not.
// The test for more than zero keeps a month with both at 0 out.
bool under_withholding(const ArchivedMonth& m)
{
    return m.zaklad10 > zero && m.zaklad10 == m.danzakl;
}

// Months fall into three kinds: withheld as a whole, with an amount in danost, and this one with
// neither. sum_months takes the monthly allowances from this kind alone.
bool taxed_as_advance(const ArchivedMonth& m)
{
    return !under_withholding(m) && m.danost.is_zero();
}

// What is added to the month's base as income: p_blb in full, zivpoj above 1000 and pripojist
// above the limit that fikt_vymer gives for zakld. With zivpoj 1500 the addition is 500, with 1000
// it is nothing. Both limits are monthly, so this has to be worked out month by month and not from
// yearly sums.
Decimal taxed_additions(const ArchivedMonth& m)
{
    Decimal extra = m.p_blb;
    if (m.zivpoj > Decimal(1000))
        extra += m.zivpoj - Decimal(1000);
    const Decimal free_pension = kiv::calculation::fikt_vymer(m.zakld);
    if (m.pripojist > free_pension)
        extra += m.pripojist - free_pension;
    return extra;
}

// Expects the months in time order and does not sort them: the first gives odvo and the last dovo.
// With no months the periods stay empty. The sums are cleared first, so filling the same row again
// does not double them.
void sum_months(AnnualRow& row, const std::vector<ArchivedMonth>& months,
    const std::vector<ArchivedPart>& parts)
{
    // dary, ouroky, opp and oodbory are cleared too, though no month adds to them: after a refill
    // they leave this function at zero.
    for (auto m : { &AnnualRow::prijmy, &AnnualRow::sp, &AnnualRow::zp, &AnnualRow::danzal,
             &AnnualRow::prippol, &AnnualRow::odeti, &AnnualRow::ozaklad, &AnnualRow::oinvalida,
             &AnnualRow::ostudent, &AnnualRow::dansleva, &AnnualRow::danbonus, &AnnualRow::dary,
             &AnnualRow::ouroky, &AnnualRow::opp, &AnnualRow::oodbory })
        row.*m = zero;
    row.odvo.clear();
    row.dovo.clear();

    // Periods withheld as a whole. The payslips must be gone through before the parts, because the
    // parts are skipped by this set.
    QSet<QString> withheld;
    for (const ArchivedMonth& m : months) {
        // The periods span every archived month, taxed either way.
        if (row.odvo.isEmpty())
            row.odvo = m.vo;
        row.dovo = m.vo;
        // Such a month counts for the span of the periods and for nothing else.
        if (under_withholding(m)) {
            withheld.insert(m.vo);
            continue;
        }
        // With zakld 20000, zivpoj 1500 and no other addition the month brings 20500.
        row.prijmy += m.zakld + taxed_additions(m);
        row.sp += m.pojisoc;
        row.zp += m.pojizdr;
        row.danzal += m.danmz + m.danost;
        row.prippol += m.pripocet;
        row.dansleva += m.dansleva;
        row.danbonus += m.danbonus;
        // A month with danost has already given its income and tax above, but its allowances are
        // left out.
        if (taxed_as_advance(m)) {
            row.odeti += m.odeti;
            row.ozaklad += m.ozaklad;
            row.oinvalida += m.oinvalida;
            row.ostudent += m.ostudent;
        }
    }
    // A part is dropped only if its month is in the withheld set; a part whose month has no
    // payslip is still added.
    for (const ArchivedPart& p : parts) {
        if (withheld.contains(p.vo))
            continue;
        row.prijmy += p.danzakl;
        row.sp += p.sppojist;
        row.zp += p.zppojist;
    }
}

namespace {

// The fields of `rvd` the fill reads and writes, in the order of the row's members.
const QStringList& annual_fields()
{
    // Built once, on the first call. The three leading names must match the three leading
    // parameters in store_annual_row; the amounts follow from the table in both places.
    static const QStringList names = [] {
        QStringList n { QStringLiteral("cprac"), QStringLiteral("odvo"), QStringLiteral("dovo") };
        for (const AmountField& f : amount_fields)
            n << QString::fromLatin1(f.name);
        return n;
    }();
    return names;
}

} // namespace

// Gives the employee's row with the lowest record number, should there be more, or nothing when
// there is none. The record number travels with the row, so a later store updates it instead of
// adding another.
std::optional<StoredRow> read_annual_row(kiv::db::Session& session, int cprac)
{
    const kiv::db::ResultSet rs = session.query(QStringLiteral("select _recno, %1 from rvd where "
                                                               "cprac = ? order by _recno limit 1")
                                                    .arg(annual_fields().join(u", ")),
        { Decimal(cprac) });
    if (rs.is_empty())
        return std::nullopt;
    StoredRow s;
    s.record = rs.value(0, QLatin1StringView("_recno")).integer();
    s.row.cprac = cprac;
    s.row.odvo = rs.value(0, QLatin1StringView("odvo")).text().trimmed();
    s.row.dovo = rs.value(0, QLatin1StringView("dovo")).text().trimmed();
    for (const AmountField& f : amount_fields)
        s.row.*f.member = dec(rs, 0, f.name);
    return s;
}

// A record number above zero updates that record, any other inserts a new one. `s` is not changed,
// so a caller that stores a new row again has to take over the number returned, or the row is
// inserted twice.
std::int64_t store_annual_row(kiv::db::Session& session, const StoredRow& s)
{
    kiv::db::Params params { Decimal(s.row.cprac), Value(s.row.odvo), Value(s.row.dovo) };
    for (const AmountField& f : amount_fields)
        params << Value(s.row.*f.member);
    // Straight into the table's storage, only these fields; the record number of a new row
    // comes back from the insert itself.
    kiv::db::RowWriter writer(session, QStringLiteral("rvd"), annual_fields());
    if (s.record > 0) {
        writer.update(s.record, params);
        return s.record;
    }
    return writer.insert(params);
}

// The latest year over all employees' archived payslips, or 0 when there are none. The years are
// compared as numbers because the period starts with the month: as text "122006" would come after
// "012007".
int archives_year(kiv::db::Session& session)
{
    int best = 0;
    const kiv::db::ResultSet rs = session.query(QStringLiteral("select distinct vo from archpvl"));
    for (int i = 0; i < rs.row_count(); ++i)
        best = std::max(best, year_of(rs.value(i, 0).text()));
    return best;
}

AnnualRules rules_of(kiv::db::Session& session, int cprac, Decimal mm_mes)
{
    AnnualRules rules;
    rules.mm_mes = mm_mes;
    const Value kind = session.scalar(
        QStringLiteral("select druh_pom from kmen where cprac = ? order by _recno limit 1"),
        { Decimal(cprac) });
    // Without a value in `kmen` the kind counts as 1.
    rules.druh_pom = kind.is_null() ? 1 : int(kind.integer());
    return rules;
}

// The year, the old row, the sums and the store stand in one transaction, so an exception before
// the commit leaves the stored settlement as it was. A refusal also reaches the commit, but has
// written nothing.
FillResult fill_settlement(kiv::db::Session& session, int cprac, Decimal mm_mes)
{
    kiv::db::Transaction t(session);
    FillResult result = fill_settlement(session, cprac, mm_mes, archives_year(session));
    t.commit();
    return result;
}

// Opens no transaction and trusts the year given, so a caller filling many employees can read the
// year once and keep the whole run together.
FillResult fill_settlement(
    kiv::db::Session& session, int cprac, Decimal mm_mes, int archive_year)
{
    FillResult result;
    std::optional<StoredRow> stored = read_annual_row(session, cprac);
    // A stored row is the starting point, so a field that neither the sums nor the computation
    // sets keeps its old value.
    StoredRow s = stored.value_or(StoredRow {});
    s.row.cprac = cprac;

    // The end of the period decides, its start if the end has no year. A new row has neither and
    // gives 0, so it is never refused.
    const int row_year = year_of(s.row.dovo) ? year_of(s.row.dovo) : year_of(s.row.odvo);
    // A row of 2006 is refused when the archives hold 2007, and also when they are empty (year 0).
    // Otherwise the refill would replace an older settlement by another year's sums or by zeros.
    // The stored row is handed back as it is.
    if (row_year != 0 && archive_year != row_year) {
        result.ok = false;
        result.message = archive_year == 0
            ? QStringLiteral("Roční zúčtování pracovníka %1 patří do roku %2, archiv mezd "
                             "uzavřených měsíců je prázdný. Zúčtování nelze znovu naplnit.")
                  .arg(cprac)
                  .arg(row_year)
            : QStringLiteral("Roční zúčtování pracovníka %1 patří do roku %2, archiv mezd "
                             "uzavřených měsíců obsahuje rok %3. Zúčtování nelze znovu naplnit.")
                  .arg(cprac)
                  .arg(row_year)
                  .arg(archive_year);
        result.row = s.row;
        return result;
    }

    const kiv::db::Params by_employee { Decimal(cprac) };
    std::vector<ArchivedMonth> months;
    // Only the fields the sums read: a payslip has some hundred and fifty.
    const kiv::db::ResultSet pvl = session.query(
        QStringLiteral("select vo, zakld, pojisoc, pojizdr, danmz, danost, pripocet, ozaklad, "
                       "oinvalida, ostudent, odeti, dansleva, danbonus, p_blb, zivpoj, "
                       "pripojist, danzakl, zaklad10 from archpvl where cprac = ? order by "
                       "_recno"),
        by_employee);
    // The numbers below follow the select list, so a new column belongs at its end; put in
    // between, it would shift the ones after it. The record order of the query is taken as the
    // order of the months.
    for (int i = 0; i < pvl.row_count(); ++i) {
        // By position, in the order selected.
        const auto d = [&](int column) { return pvl.value(i, column).number(); };
        ArchivedMonth m;
        m.vo = pvl.value(i, 0).text().trimmed();
        m.zakld = d(1);
        m.pojisoc = d(2);
        m.pojizdr = d(3);
        m.danmz = d(4);
        m.danost = d(5);
        m.pripocet = d(6);
        m.ozaklad = d(7);
        m.oinvalida = d(8);
        m.ostudent = d(9);
        m.odeti = d(10);
        m.dansleva = d(11);
        m.danbonus = d(12);
        m.p_blb = d(13);
        m.zivpoj = d(14);
        m.pripojist = d(15);
        m.danzakl = d(16);
        m.zaklad10 = d(17);
        months.push_back(m);
    }
    std::vector<ArchivedPart> parts;
    const kiv::db::ResultSet cpp = session.query(
        QStringLiteral("select vo, danzakl, sppojist, zppojist from archcpp where cprac = ? "
                       "order by _recno"),
        by_employee);
    for (int i = 0; i < cpp.row_count(); ++i)
        parts.push_back({ cpp.value(i, 0).text().trimmed(), cpp.value(i, 1).number(),
            cpp.value(i, 2).number(), cpp.value(i, 3).number() });

    // The order matters: sum_months clears and sums, then omanzel is set from `kmen`, as no month
    // carries it, and compute_settlement comes last because it works on the finished amounts.
    sum_months(s.row, months, parts);
    const Value spouse = session.scalar(
        QStringLiteral("select omanzel from kmen where cprac = ? order by _recno limit 1"),
        by_employee);
    s.row.omanzel = spouse.is_null() ? zero : spouse.number();
    compute_settlement(s.row, rules_of(session, cprac, mm_mes));

    // Stored after the computation, so the table gets the same figures that the caller receives.
    s.record = store_annual_row(session, s);
    result.row = s.row;
    return result;
}

} // namespace kiv::yearend
