/*
 * Keeps a value as one signed 64-bit count of millionths in units_ and reads, computes, rounds and
 * prints from that count alone. Text and scaled integers are brought to millionths on the way in,
 * and the power-of-ten helpers scale them back on the way out. Products and quotients go through
 * mul_div_round, sums and differences through the checked helpers, so a result beyond 64 bits
 * throws instead of wrapping. Roundings to a place divide by a step counted in millionths and
 * multiply back.
 */
#include "platform/decimal/decimal.h"

#include "platform/decimal/wide.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace kiv::decimal {

namespace {

// Holds for n from 0 to 18; 10^19 no longer fits in 64 signed bits, so callers bound n first.
constexpr std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// n / d rounded half away from zero (d > 0).
std::int64_t div_half_away(std::int64_t n, std::int64_t d)
{
    return mul_div_round(n, 1, d);
}

// value * 10^k (k >= 0), or std::overflow_error.
std::int64_t times_pow10(std::int64_t value, int k)
{
    // Zero is settled before the range check, so it scales by any power without throwing.
    if (value == 0)
        return 0;
    if (k > 18)
        throw std::overflow_error("Decimal overflow");
    return checked_mul(value, pow10(k));
}

// value / 10^k (k >= 0) rounded half away from zero.
std::int64_t over_pow10(std::int64_t value, int k)
{
    if (k <= 18)
        return div_half_away(value, pow10(k));
    // 10^19 and more exceed 64 bits; |value| < 9.3e18 rounds to one step only at 10^19.
    if (k == 19 && (value >= 5 * pow10(18) || value <= -5 * pow10(18)))
        return value < 0 ? -1 : 1;
    return 0;
}

// Size of the step of a rounding to `places` decimals, in millionths.
std::int64_t step_for(int places)
{
    if (places >= Decimal::scale)
        return 1;
    // places = -12 gives the step 10^18, the largest power pow10 can hold.
    if (places < -12)
        throw std::overflow_error("Decimal rounding out of range");
    return pow10(Decimal::scale - places);
}

} // namespace

void Decimal::overflow()
{
    throw std::overflow_error("Decimal overflow");
}

Decimal Decimal::from_scaled(std::int64_t value, int decimals)
{
    if (decimals <= scale)
        return from_units(times_pow10(value, scale - decimals));
    return from_units(over_pow10(value, decimals - scale));
}

std::int64_t Decimal::to_scaled(int decimals) const
{
    if (decimals >= scale)
        return times_pow10(units_, decimals - scale);
    return over_pow10(units_, scale - decimals);
}

std::optional<Decimal> Decimal::parse(QAnyStringView any)
{
    // A Latin-1 or UTF-8 text (a literal) is read as UTF-16 first.
    QString owned;
    // The views taken below may point into `owned`, which therefore has to outlive the lambda.
    const QStringView text = any.visit([&owned](auto view) -> QStringView {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            return view;
        } else {
            owned = view.toString();
            return owned;
        }
    });
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    std::uint64_t whole = 0;
    std::uint64_t frac = 0;
    int frac_digits = 0;
    bool any_digit = false;
    bool in_frac = false;
    // Later dropped digits cannot change a half-away rounding: 0.00000049 stops at 4 and gives 0
    // units, 0.0000005 gives 1.
    int extra_digit = -1; // the first dropped decimal digit decides the rounding
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u',' || c == u'.') {
            if (in_frac)
                return std::nullopt;
            in_frac = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        any_digit = true;
        if (!in_frac) {
            whole = whole * 10 + std::uint64_t(digit);
            // Tested after each digit, so whole stays small enough that the next multiplication by
            // ten cannot wrap.
            if (whole > std::uint64_t(INT64_MAX / one))
                return std::nullopt;
        } else if (frac_digits < scale) {
            frac = frac * 10 + std::uint64_t(digit);
            ++frac_digits;
        } else if (extra_digit < 0) {
            extra_digit = digit;
        }
    }
    // Lets "5." and ".5" through but refuses a lone sign or separator.
    if (!any_digit)
        return std::nullopt;
    // Pads to millionths: "1.5" leaves frac = 5, which becomes 500000.
    while (frac_digits < scale) {
        frac *= 10;
        ++frac_digits;
    }
    // At most 9223372036854 * 10^6 + 999999 + 1: within 64 unsigned bits.
    std::uint64_t units = whole * std::uint64_t(one) + frac;
    if (extra_digit >= 5)
        units += 1;
    const std::uint64_t limit = std::uint64_t(INT64_MAX) + (negative ? 1u : 0u);
    if (units > limit)
        return std::nullopt;
    // The magnitude 2^63 has no positive int64 form to negate, so it is mapped to INT64_MIN
    // directly.
    if (negative)
        return from_units(units == std::uint64_t(INT64_MAX) + 1 ? INT64_MIN : -std::int64_t(units));
    return from_units(std::int64_t(units));
}

Decimal Decimal::from_text(QStringView text)
{
    return parse(text).value_or(Decimal());
}

QString Decimal::to_text(int places, QChar point) const
{
    // The shown value as a count of 10^-digits, rounded half away from zero where places cut.
    int digits = places < 0 || places > scale ? scale : places;
    const std::int64_t v = digits < scale ? to_scaled(digits) : units_;
    // The sign is taken after rounding, so -0.001 at two places prints as zero without a minus.
    const bool negative = v < 0;
    std::uint64_t mag
        = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    // For 12.5 the count 12500000 loses five zeros and becomes 125 with digits = 1.
    if (places < 0)
        while (digits > 0 && mag % 10 == 0) {
            mag /= 10;
            --digits;
        }
    const auto p = static_cast<std::uint64_t>(pow10(digits));
    QString out;
    if (negative)
        out += u'-';
    out += QString::number(mag / p);
    if (digits > 0) {
        out += point;
        // Leading zeros of the fraction are restored here: 1.05 at two places leaves 5, printed as
        // "05".
        out += QString::number(mag % p).rightJustified(digits, u'0');
    }
    for (int i = scale; i < places; ++i)
        out += u'0';
    return out;
}

QString Decimal::to_canonical() const
{
    return to_text(-1, u'.');
}

bool Decimal::fits(int width, int decimals) const
{
    // The clamp keeps a negative count from selecting to_text's shortest form. Surplus decimals
    // are rounded before measuring; -1234.5 with 2 decimals takes 8 characters.
    return to_text(std::clamp(decimals, 0, scale), u'.').size() <= width;
}

Decimal Decimal::round_half_away(int places) const
{
    const std::int64_t step = step_for(places);
    return from_units(checked_mul(div_half_away(units_, step), step));
}

Decimal Decimal::round_up_crowns() const
{
    // For amounts from zero up, a fraction below 0.01 does not reach the next crown: 32.0099
    // becomes 32.4999 and rounds to 32.
    return (*this + from_units(490'000)).round_half_away(0);
}

Decimal Decimal::ceiling(int places) const
{
    const std::int64_t step = step_for(places);
    std::int64_t q = units_ / step;
    // Integer division cuts toward zero, which already is the ceiling for negatives: -2.5 gives
    // -2, while 2.5 needs the extra step to 3.
    if (units_ % step != 0 && units_ > 0)
        ++q;
    return from_units(checked_mul(q, step));
}

Decimal Decimal::floor(int places) const
{
    const std::int64_t step = step_for(places);
    std::int64_t q = units_ / step;
    // Mirror case of ceiling: only a negative remainder needs the step down, so -2.5 goes from -2
    // to -3.
    if (units_ % step != 0 && units_ < 0)
        --q;
    return from_units(checked_mul(q, step));
}

Decimal Decimal::truncate(int places) const
{
    const std::int64_t step = step_for(places);
    // Needs no checked multiplication, since the result is never larger in magnitude than units_.
    return from_units((units_ / step) * step);
}

Decimal Decimal::operator-() const
{
    if (units_ == INT64_MIN)
        overflow();
    return from_units(-units_);
}

Decimal& Decimal::operator+=(Decimal other)
{
    units_ = checked_add(units_, other.units_);
    return *this;
}

Decimal& Decimal::operator-=(Decimal other)
{
    units_ = checked_sub(units_, other.units_);
    return *this;
}

Decimal& Decimal::operator*=(Decimal other)
{
    // Two counts of millionths multiply to units of 10^-12, so dividing by one restores the scale.
    // If this throws, units_ keeps its old value.
    units_ = mul_div_round(units_, other.units_, one);
    return *this;
}

Decimal& Decimal::operator/=(Decimal other)
{
    // Scaling up before dividing keeps six places: 1 / 3 gives 333333 units. A zero divisor throws
    // inside mul_div_round.
    units_ = mul_div_round(units_, one, other.units_);
    return *this;
}

Decimal Decimal::percent(Decimal rate) const
{
    // Dividing once by both the scale and the hundred rounds only once; a product followed by a
    // division could round twice.
    return from_units(mul_div_round(units_, rate.units_, one * 100));
}

} // namespace kiv::decimal
