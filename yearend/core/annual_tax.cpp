/*
 * Computes the yearly tax of one settlement row and sets it against what the months already
 * withheld or paid out. compute_settlement picks the scale by settlement_year, takes the tax from
 * annual_scale_tax, lets first the credits and then the child claim use it up, and ends with the
 * difference. add_and_recompute raises the input fields and runs the same computation again. The
 * row passed in carries all the state, so nothing is kept between calls.
 */
#include "yearend/core/annual_tax.h"

namespace kiv::yearend {

namespace {

struct Band
{
    std::int64_t upto; // upper bound of the band, inclusive; 0 for the last band
    std::int64_t fixed; // the tax at the band's lower bound
    std::int64_t from;  // the band's lower bound
    int rate;           // percent of the part above `from`
};

// Each `fixed` is the tax of all the bands below, so a changed bound or rate means reworking the
// rows after it: 16380 is 15 % of 109200, and 38220 adds 20 % of the next 109200.
constexpr Band scale_2005[] = {
    { 109200, 0, 0, 15 },
    { 218400, 16380, 109200, 20 },
    { 331200, 38220, 218400, 25 },
    { 0, 66420, 331200, 32 },
};

constexpr Band scale_2006[] = {
    { 121200, 0, 0, 12 },
    { 218400, 14544, 121200, 19 },
    { 331200, 33012, 218400, 25 },
    { 0, 61212, 331200, 32 },
};

} // namespace

Decimal annual_scale_tax(Decimal rounded_base, int year)
{
    if (rounded_base <= Decimal())
        return Decimal();
    const auto& scale = year == 2005 ? scale_2005 : scale_2006;
    // The first band that reaches the base decides: for 2006 a base of 150000 gives 14544 + 19 %
    // of 28800 = 20016.
    for (const Band& b : scale) {
        if (b.upto == 0 || rounded_base <= Decimal(b.upto))
            return Decimal(b.fixed) + (rounded_base - Decimal(b.from)).percent(Decimal(b.rate));
    }
    return Decimal();
}

int settlement_year(const AnnualRow& row)
{
    const QString vo = row.odvo.trimmed();
    if (vo.size() != 6)
        return 0;
    bool ok = false;
    const int year = vo.mid(2, 4).toInt(&ok);
    return ok ? year : 0;
}

void compute_settlement(AnnualRow& row, const AnnualRules& rules)
{
    const Decimal zero;
    row.ocelkem = row.dary + row.ouroky + row.opp + row.opoji + row.oodbory;

    const Decimal base = (row.prijmy + row.prippol - row.sp - row.zp - row.ocelkem);
    // Rounded down to whole hundreds; a negative base taxes nothing either way.
    const Decimal rounded = base <= zero ? zero : base.truncate_to_hundreds();
    row.dannova = annual_scale_tax(rounded, settlement_year(row));

    row.sleva2 = Decimal::min(row.ozaklad + row.omanzel + row.oinvalida + row.ostudent, row.dannova);

    const Decimal claim_cap(30000);
    if (row.odeti >= claim_cap)
        row.odeti = claim_cap;

    if (row.odeti > zero) {
        const Decimal left = row.dannova - row.sleva2;
        if (left >= row.odeti) {
            row.slevadeti = row.odeti;
            row.bonus2 = zero;
        } else {
            // With a tax of 5000, credits of 4000 and a claim of 6000, 1000 lowers the tax and
            // 5000 becomes the bonus. Below six minimum wages the bonus repeats `danbonus`, which
            // cancels its subtraction in `danvyr` unless it falls under 100.
            row.slevadeti = left;
            row.bonus2 = row.prijmy >= rules.mm_mes * Decimal(6) ? row.odeti - row.slevadeti
                                                                 : row.danbonus;
        }
    } else {
        row.slevadeti = zero;
        row.bonus2 = zero;
    }
    if (row.bonus2 < Decimal(100))
        row.bonus2 = zero;

    row.danvyr = row.danzal - row.dansleva - row.danbonus - row.dannova + row.sleva2
        + row.slevadeti + row.bonus2;
    if (row.danvyr.abs() <= Decimal(50) || rules.druh_pom > 6)
        row.danvyr = zero;
}

void add_and_recompute(AnnualRow& row, const AnnualAddition& add, const AnnualRules& rules)
{
    // The sums go into the row itself, so a second call with the same amounts counts them twice.
    row.prijmy += add.prijmy;
    row.sp += add.sp;
    row.zp += add.zp;
    row.danzal += add.danzal;
    row.ozaklad += add.ozaklad;
    row.odeti += add.odeti;
    row.oinvalida += add.oinvalida;
    row.ostudent += add.ostudent;
    row.prippol += add.prippol;
    row.dansleva += add.dansleva;
    row.danbonus += add.danbonus;
    compute_settlement(row, rules);
}

std::optional<QString> later_year_warning(const AnnualRow& row)
{
    const int year = settlement_year(row);
    if (year <= 2007)
        return std::nullopt;
    return QStringLiteral("Roční zúčtování za rok %1 je vypočteno podle pravidel roku 2007. "
                          "Pravidla pozdějších let program nezná; výsledek ověřte.")
        .arg(year);
}

} // namespace kiv::yearend
