#include "platform/decimal/decimal.h"

#include <stdexcept>

namespace kiv::decimal {

namespace {

__extension__ typedef __int128 i128;

constexpr std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

std::int64_t narrow(i128 v)
{
    if (v > INT64_MAX || v < INT64_MIN)
        throw std::overflow_error("Decimal overflow");
    return static_cast<std::int64_t>(v);
}

// n / d rounded half away from zero (d > 0).
i128 div_half_away(i128 n, i128 d)
{
    i128 q = n / d;
    i128 r = n % d;
    if (r < 0)
        r = -r;
    if (2 * r >= d)
        q += (n < 0) ? -1 : 1;
    return q;
}

// Size of the step of a rounding to `places` decimals, in millionths.
i128 step_for(int places)
{
    if (places >= Decimal::scale)
        return 1;
    if (places < -12)
        throw std::overflow_error("Decimal rounding out of range");
    return static_cast<i128>(pow10(Decimal::scale - places));
}

} // namespace

void Decimal::overflow()
{
    throw std::overflow_error("Decimal overflow");
}

Decimal Decimal::from_scaled(std::int64_t value, int decimals)
{
    if (decimals <= scale) {
        return from_units(narrow(static_cast<i128>(value) * pow10(scale - decimals)));
    }
    return from_units(narrow(div_half_away(value, static_cast<i128>(pow10(decimals - scale)))));
}

std::int64_t Decimal::to_scaled(int decimals) const
{
    if (decimals >= scale)
        return narrow(static_cast<i128>(units_) * pow10(decimals - scale));
    return narrow(div_half_away(units_, pow10(scale - decimals)));
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    i128 whole = 0;
    i128 frac = 0;
    int frac_digits = 0;
    bool any_digit = false;
    bool in_frac = false;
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
            whole = whole * 10 + digit;
            if (whole > INT64_MAX / one)
                return std::nullopt;
        } else if (frac_digits < scale) {
            frac = frac * 10 + digit;
            ++frac_digits;
        } else if (extra_digit < 0) {
            extra_digit = digit;
        }
    }
    if (!any_digit)
        return std::nullopt;
    while (frac_digits < scale) {
        frac *= 10;
        ++frac_digits;
    }
    i128 units = whole * one + frac;
    if (extra_digit >= 5)
        units += 1;
    if (negative)
        units = -units;
    if (units > INT64_MAX || units < INT64_MIN)
        return std::nullopt;
    return from_units(static_cast<std::int64_t>(units));
}

Decimal Decimal::from_text(QStringView text)
{
    return parse(text).value_or(Decimal());
}

QString Decimal::to_text(int places) const
{
    std::int64_t units = units_;
    int shown = places;
    if (places >= 0 && places < scale)
        units = round_half_away(places).units_;
    if (places < 0) {
        shown = scale;
        std::int64_t u = units < 0 ? -units : units;
        while (shown > 0 && u % 10 == 0) {
            u /= 10;
            --shown;
        }
    }
    const bool negative = units < 0;
    const unsigned long long mag
        = negative ? static_cast<unsigned long long>(-(units + 1)) + 1 : units;
    const unsigned long long whole_part = mag / one;
    unsigned long long frac_part = mag % one;
    QString out;
    if (negative)
        out += u'-';
    out += QString::number(whole_part);
    if (shown > 0) {
        const int digits = shown < scale ? shown : scale;
        frac_part /= static_cast<unsigned long long>(pow10(scale - digits));
        out += u',';
        out += QString::number(frac_part).rightJustified(digits, u'0');
        for (int i = scale; i < shown; ++i)
            out += u'0';
    }
    return out;
}

QString Decimal::to_canonical() const
{
    return to_text(-1).replace(u',', u'.');
}

Decimal Decimal::round_half_away(int places) const
{
    const i128 step = step_for(places);
    return from_units(narrow(div_half_away(units_, step) * step));
}

Decimal Decimal::round_up_crowns() const
{
    return (*this + from_units(490'000)).round_half_away(0);
}

Decimal Decimal::ceiling(int places) const
{
    const i128 step = step_for(places);
    i128 q = units_ / step;
    if (units_ % step != 0 && units_ > 0)
        ++q;
    return from_units(narrow(q * step));
}

Decimal Decimal::floor(int places) const
{
    const i128 step = step_for(places);
    i128 q = units_ / step;
    if (units_ % step != 0 && units_ < 0)
        --q;
    return from_units(narrow(q * step));
}

Decimal Decimal::truncate(int places) const
{
    const i128 step = step_for(places);
    return from_units(narrow((units_ / step) * step));
}

Decimal Decimal::operator-() const
{
    if (units_ == INT64_MIN)
        overflow();
    return from_units(-units_);
}

Decimal& Decimal::operator+=(Decimal other)
{
    units_ = narrow(static_cast<i128>(units_) + other.units_);
    return *this;
}

Decimal& Decimal::operator-=(Decimal other)
{
    units_ = narrow(static_cast<i128>(units_) - other.units_);
    return *this;
}

Decimal& Decimal::operator*=(Decimal other)
{
    units_ = narrow(div_half_away(static_cast<i128>(units_) * other.units_, one));
    return *this;
}

Decimal& Decimal::operator/=(Decimal other)
{
    if (other.units_ == 0)
        throw std::domain_error("Decimal division by zero");
    i128 n = static_cast<i128>(units_) * one;
    i128 d = other.units_;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    units_ = narrow(div_half_away(n, d));
    return *this;
}

Decimal Decimal::percent(Decimal rate) const
{
    return from_units(
        narrow(div_half_away(static_cast<i128>(units_) * rate.units_, static_cast<i128>(one) * 100)));
}

} // namespace kiv::decimal
