// Payroll rules that several subsystems share: the monthly tax-advance scale, the union-fee
// table, the breakdown of a payout into notes and coins, the parts of a five-part account text
// and rounding to a multiple. Amounts are Czech crowns; each rule states its own rounding.
#pragma once

#include "platform/decimal/decimal.h"

#include <QString>
#include <array>

namespace kiv::common {

using decimal::Decimal;

// Monthly income-tax advance by the monthly scale, in whole crowns. A base above 100 is first
// taken up to whole hundreds (a true ceiling); then 12 % rounded up to whole crowns up to
// 10100, and 1212 + 19 %, 2751 + 25 %, 5101 + 32 % of the part above 10100, 18200, 27600 with
// the fraction dropped. A base of 0 or below gives 0.
Decimal DAN(Decimal base);

// Trade-union fee in whole crowns from the graded table: fixed steps up to 1050 and from 3050
// to 5500, the amount rounded half up to hundreds / 100 between them, and to thousands / 100
// above 5500. Every band includes its upper edge; 600 or less (also negative) gives 1.
Decimal VYPOCOH(Decimal amount);

// Counts of notes and coins of one payout, named after the columns of the payout lists.
struct Banknotes
{
    int p5000 = 0, p2000 = 0, p1000 = 0, p500 = 0, p200 = 0, p100 = 0;
    int p50 = 0, p20 = 0, p10 = 0, p5 = 0, p2 = 0, p1 = 0;

    // The denominations in crowns, largest first, the names of their count columns and the
    // counts in the same order.
    static constexpr std::array<int, 12> values
        = { 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1 };
    static constexpr std::array<const char16_t*, 12> columns = { u"p5000", u"p2000", u"p1000",
        u"p500", u"p200", u"p100", u"p50", u"p20", u"p10", u"p5", u"p2", u"p1" };
    std::array<int, 12> counts() const;
    friend bool operator==(const Banknotes&, const Banknotes&) = default;
};

// Greedy breakdown of an amount, largest denomination first, each count the whole part of the
// rest divided by the denomination (cut toward zero); a fraction of a crown is not counted.
Banknotes VYPLATNICE(Decimal amount);

// The breakdown of every row of a payout result set (`c_tisk`): the amount in `zalmes` (or in
// the column named) into the count columns `p5000` ... `p1`. Afterwards the set stands past
// its last row.
template <class Rows>
requires requires(Rows& r)
{
    r.first();
    r.next();
    r.eof();
}
void VYPLATNICE(Rows& c_tisk, const QString& amount_column = QStringLiteral("zalmes"))
{
    for (c_tisk.first(); !c_tisk.eof(); c_tisk.next()) {
        const auto amount = c_tisk.value(amount_column).number();
        const auto counts = VYPLATNICE(amount).counts();
        for (std::size_t i = 0; i < counts.size(); ++i)
            c_tisk.replace(QString::fromUtf16(Banknotes::columns[i]), counts[i]);
    }
}

// The 1st to 5th part of a five-part comma-separated text ("a,b,c,d,e" with or without the final
// comma), untrimmed; any other part, or a text without exactly five parts, gives "".
QString XUCET(const QString& text, int part);

// The 1st to 5th part as XUCET; part 6 gives part 1, "/" and part 2 (account number and
// bank code); any other part "".
QString UCET(const QString& text, int part);

// Value rounded to a multiple of base: a whole multiple stays; otherwise the whole number of
// bases (cut toward zero), or with `up` one more, times base. Base 0 leaves the value as it is.
Decimal ZAOKROUHLI(Decimal value, Decimal base, bool up = false);

// An amount in Czech words, rounded to hellers: "dvě koruny", "pět korun", "jeden tisíc korun".
// Each noun agrees with its whole count (1: "koruna", 2 to 4: "koruny", else "korun"; the same
// for "tisíc", "milion", "miliarda" and "haléř"); hellers follow after " a "; a negative amount
// begins with "minus "; 0 gives "nula korun".
QString CASTKA_SLOVY(Decimal amount);

} // namespace kiv::common
