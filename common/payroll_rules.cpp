/*
 * Calculates tax advances, union fees, note and coin counts and rounded multiples, cuts account
 * texts into parts and puts amounts into Czech words. The functions share no changing state, only
 * constant tables. UCET relies on XUCET for its checks, and CASTKA_SLOVY splits an amount into
 * groups of three digits that the helpers above it spell and join to a noun.
 */
#include "common/payroll_rules.h"

#include <QStringList>

namespace kiv::common {

Decimal DAN(Decimal base)
{
    Decimal z = base;
    // A true ceiling: a base a fraction of a crown above a hundred goes to the next one too.
    if (z > Decimal(100))
        z = z.ceiling_to_hundreds();
    if (z <= Decimal(0))
        return Decimal(0);
    // Whole hundreds give whole crowns at 12 %, so the rounding up matters only for a base of 100
    // or less, which skipped the ceiling: 30 gives 3.60, so 4.
    if (z <= Decimal(10100))
        return z.percent(12).round_up_crowns();
    // Each constant is the full tax of the bands below: 1212 is 12 % of 10100, 2751 adds 19 % of
    // 8100, and 5101 adds 25 % of 9400. Changing a rate or an edge means recalculating every later
    // constant. A base of 15020 becomes 15100 and gives 1212 + 950 = 2162.
    if (z <= Decimal(18200))
        return Decimal(1212) + (z - Decimal(10100)).percent(19).truncate(0);
    if (z <= Decimal(27600))
        return Decimal(2751) + (z - Decimal(18200)).percent(25).truncate(0);
    return Decimal(5101) + (z - Decimal(27600)).percent(32).truncate(0);
}

Decimal VYPOCOH(Decimal amount)
{
    struct Step
    {
        int upto;
        int fee;
    };
    static constexpr Step low[] = { { 600, 1 }, { 800, 4 }, { 950, 7 }, { 1050, 9 } };
    static constexpr Step high[] = { { 3300, 32 }, { 3500, 34 }, { 3700, 36 }, { 3900, 38 },
        { 4100, 40 }, { 4500, 43 }, { 4900, 47 }, { 5500, 52 } };
    // The first step that reaches the amount wins, so both tables must stay in ascending order;
    // 700 passes 600, stops at 800 and gives 4.
    for (const Step& s : low)
        if (amount <= Decimal(s.upto))
            return Decimal(s.fee);
    if (amount <= Decimal(3050))
        return amount.round_to_hundreds() / Decimal(100);
    for (const Step& s : high)
        if (amount <= Decimal(s.upto))
            return Decimal(s.fee);
    return amount.round_to_thousands() / Decimal(100);
}

std::array<int, 12> Banknotes::counts() const
{
    return { p5000, p2000, p1000, p500, p200, p100, p50, p20, p10, p5, p2, p1 };
}

Banknotes VYPLATNICE(Decimal amount)
{
    // For 3786 the rest goes 1786, 786, 286, 86, 36, 16, 6, 1, 0: one each of 2000, 1000, 500,
    // 200, 50, 20, 10, 5 and 1.
    std::int64_t rest = amount.whole();
    std::array<int, 12> n {};
    for (std::size_t i = 0; i < Banknotes::values.size(); ++i) {
        n[i] = static_cast<int>(rest / Banknotes::values[i]);
        rest -= static_cast<std::int64_t>(n[i]) * Banknotes::values[i];
    }
    Banknotes b;
    // The indexes follow the order of Banknotes::values; a change there must be repeated here and
    // in counts().
    b.p5000 = n[0];
    b.p2000 = n[1];
    b.p1000 = n[2];
    b.p500 = n[3];
    b.p200 = n[4];
    b.p100 = n[5];
    b.p50 = n[6];
    b.p20 = n[7];
    b.p10 = n[8];
    b.p5 = n[9];
    b.p2 = n[10];
    b.p1 = n[11];
    return b;
}

QString XUCET(const QString& text, int part)
{
    QString t = text.trimmed();
    // With the final comma added, a five-part text has exactly five commas. An empty fifth part
    // therefore needs both of its commas: "a,b,c,d,," is accepted, "a,b,c,d," has only four and is
    // refused.
    if (!t.endsWith(u','))
        t += u',';
    if (t.count(u',') != 5 || part < 1 || part > 5)
        return QString();
    return t.section(u',', part - 1, part - 1);
}

QString UCET(const QString& text, int part)
{
    if (part >= 1 && part <= 5)
        return XUCET(text, part);
    // A text that XUCET refuses gives "/" here, not an empty text.
    if (part == 6)
        return XUCET(text, 1) + u'/' + XUCET(text, 2);
    return QString();
}

Decimal ZAOKROUHLI(Decimal value, Decimal base, bool up)
{
    // Division by zero has no meaningful multiple; the value is kept rather than failing.
    if (base.is_zero())
        return value;
    // Exact on the fixed-point units: the quotient cut toward zero and its remainder.
    const std::int64_t quotient = value.units() / base.units();
    if (value.units() % base.units() == 0)
        return value;
    // The step up is taken from the quotient cut toward zero. With base 5, 7 gives 5, or 10 with
    // `up`; -7 gives -5, or 0 with `up`.
    const std::int64_t whole = up ? quotient + 1 : quotient;
    return Decimal(whole) * base;
}

namespace {

enum class Gender { masculine, feminine };

// 1 to 999 in words.
QString below_thousand(int n, Gender g)
{
    static const char16_t* const ones[] = { u"", u"jedna", u"dvě", u"tři", u"čtyři", u"pět",
        u"šest", u"sedm", u"osm", u"devět", u"deset", u"jedenáct", u"dvanáct", u"třináct",
        u"čtrnáct", u"patnáct", u"šestnáct", u"sedmnáct", u"osmnáct", u"devatenáct" };
    static const char16_t* const tens[] = { u"", u"", u"dvacet", u"třicet", u"čtyřicet",
        u"padesát", u"šedesát", u"sedmdesát", u"osmdesát", u"devadesát" };
    static const char16_t* const hundreds[] = { u"", u"sto", u"dvě stě", u"tři sta",
        u"čtyři sta", u"pět set", u"šest set", u"sedm set", u"osm set", u"devět set" };
    QStringList words;
    if (n / 100)
        words << QString::fromUtf16(hundreds[n / 100]);
    const int rest = n % 100;
    int unit = rest;
    // Numbers below 20 have a word of their own in `ones`, so tens are split off only from 20 on:
    // 342 leaves 4 tens and unit 2, while 315 looks up 15 directly.
    if (rest >= 20) {
        words << QString::fromUtf16(tens[rest / 10]);
        unit = rest % 10;
    }
    if (unit) {
        // Only a number that ends the count alone takes the gender of its noun.
        if (g == Gender::masculine && unit == 1)
            words << QStringLiteral("jeden");
        else if (g == Gender::masculine && unit == 2)
            words << QStringLiteral("dva");
        else
            words << QString::fromUtf16(ones[unit]);
    }
    return words.join(u' ');
}

const char16_t* noun(std::int64_t n, const char16_t* one, const char16_t* few, const char16_t* many)
{
    return n == 1 ? one : (n >= 2 && n <= 4 ? few : many);
}

QString counted(std::int64_t n, Gender g, const char16_t* one, const char16_t* few,
    const char16_t* many)
{
    return below_thousand(int(n), g) + u' ' + QString::fromUtf16(noun(n, one, few, many));
}

} // namespace

QString CASTKA_SLOVY(Decimal amount)
{
    // Rounding comes before the split into crowns and hellers, so a carry reaches the crowns, and
    // the sign is that of the rounded figure.
    const std::int64_t cents = amount.to_scaled(2);
    const std::int64_t all = cents < 0 ? -cents : cents;
    std::int64_t crowns = all / 100;
    const int hellers = int(all % 100);
    QStringList words;
    if (cents < 0)
        words << QStringLiteral("minus");
    if (crowns == 0) {
        words << QStringLiteral("nula korun");
    } else {
        // Each group is cut to 0 to 999, the range the word tables cover, and an empty group is
        // left out: 1002000 has 1 million, 2 thousands and rest 0.
        const std::int64_t billions = crowns / 1000000000;
        const std::int64_t millions = crowns / 1000000 % 1000;
        const std::int64_t thousands = crowns / 1000 % 1000;
        const std::int64_t rest = crowns % 1000;
        if (billions >= 1000)
            words << QString::number(billions / 1000) + QStringLiteral(" bilionů");
        if (billions % 1000)
            words << counted(billions % 1000, Gender::feminine, u"miliarda", u"miliardy", u"miliard");
        if (millions)
            words << counted(millions, Gender::masculine, u"milion", u"miliony", u"milionů");
        if (thousands)
            words << counted(thousands, Gender::masculine, u"tisíc", u"tisíce", u"tisíc");
        if (rest)
            words << below_thousand(int(rest), Gender::feminine);
        // The noun follows the last three digits alone. A rest of 0 is passed as 5 to get the
        // plural form: 2000 ends in "korun", 1002 in "dvě koruny".
        words << QString::fromUtf16(noun(rest == 0 ? 5 : rest, u"koruna", u"koruny", u"korun"));
    }
    if (hellers)
        words << QStringLiteral("a")
              << counted(hellers, Gender::masculine, u"haléř", u"haléře", u"haléřů");
    return words.join(u' ');
}

} // namespace kiv::common
