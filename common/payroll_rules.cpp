#include "common/payroll_rules.h"

namespace kiv::common {

Decimal DAN(Decimal base)
{
    Decimal z = base;
    // A true ceiling: a base a fraction of a crown above a hundred goes to the next one too.
    if (z > Decimal(100))
        z = z.ceiling_to_hundreds();
    if (z <= Decimal(0))
        return Decimal(0);
    if (z <= Decimal(10100))
        return z.percent(12).round_up_crowns();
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
    std::int64_t rest = amount.whole();
    std::array<int, 12> n {};
    for (std::size_t i = 0; i < Banknotes::values.size(); ++i) {
        n[i] = static_cast<int>(rest / Banknotes::values[i]);
        rest -= static_cast<std::int64_t>(n[i]) * Banknotes::values[i];
    }
    Banknotes b;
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
    const std::int64_t whole = up ? quotient + 1 : quotient;
    return Decimal(whole) * base;
}

} // namespace kiv::common
