// Exact fixed-point decimal for every amount, rate and hour count of the payroll.
// Six decimal places, held as a 64-bit count of millionths; products and quotients are
// computed exactly in 128 bits (two 64-bit words, see wide.h) and rounded half away from zero
// back to six places. There is no construction from a binary float: values come from text,
// integers or scaled integers. Every rounding is a named call that states its rule.
#pragma once

#include <QAnyStringView>
#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>

namespace kiv::decimal {

class Decimal
{
public:
    static constexpr int scale = 6;
    static constexpr std::int64_t one = 1'000'000;

    constexpr Decimal() = default;
    // Whole numbers convert implicitly: Decimal(100), amount * 2.
    template <std::integral T>
    constexpr Decimal(T whole) : units_(checked_whole(static_cast<std::int64_t>(whole)))
    {
    }
    Decimal(double) = delete;
    Decimal(float) = delete;
    Decimal(long double) = delete;

    // A value given as an integer count of 10^-decimals (12345 with 2 decimals = 123.45).
    // More than six decimals are rounded half away from zero.
    static Decimal from_scaled(std::int64_t value, int decimals);
    // The value as an integer count of 10^-decimals, rounded half away from zero.
    std::int64_t to_scaled(int decimals) const;
    static constexpr Decimal from_units(std::int64_t millionths)
    {
        Decimal d;
        d.units_ = millionths;
        return d;
    }
    constexpr std::int64_t units() const { return units_; }

    // Parses "-1234,56", "1234.56", " 12 " (blanks around are ignored; either a comma or a
    // point separates the decimals; digits are 0-9 only). Digits beyond six places are rounded
    // half away from zero. Returns nothing for any other text, including an empty one.
    static std::optional<Decimal> parse(QAnyStringView text);
    // Like parse, but for texts the program itself wrote; an invalid text gives zero.
    static Decimal from_text(QStringView text);

    // Text with the decimal comma (or the given separator) and exactly `places` decimals
    // (rounded half away from zero); places < 0 gives as many decimals as the value needs.
    QString to_text(int places = -1, QChar point = u',') const;
    // Text with the decimal point and as many decimals as needed ("-12.5"), for storage.
    QString to_canonical() const;
    // Whether the value written with `decimals` places (0..6) takes at most `width`
    // characters: sign, whole digits, the point and the decimals together (a field N(width,
    // decimals) of a table).
    bool fits(int width, int decimals) const;

    // Whole part, cut toward zero.
    std::int64_t whole() const { return units_ / one; }
    bool is_whole() const { return units_ % one == 0; }
    bool is_zero() const { return units_ == 0; }
    bool is_negative() const { return units_ < 0; }
    int sign() const { return units_ > 0 ? 1 : (units_ < 0 ? -1 : 0); }
    Decimal abs() const { return units_ < 0 ? -*this : *this; }

    // --- roundings; `places` may be negative: -2 rounds to hundreds, -3 to thousands ---
    // Half away from zero: 2.5 -> 3, -2.5 -> -3.
    Decimal round_half_away(int places) const;
    // Rounded up to whole crowns as the payroll defines it: add 0.49, then round half away
    // from zero to whole crowns (400.06 * 8 % = 32.0048 -> 32; 32.01 -> 33; 32.00 -> 32).
    Decimal round_up_crowns() const;
    // True ceiling toward plus infinity.
    Decimal ceiling(int places) const;
    // True floor toward minus infinity.
    Decimal floor(int places) const;
    // Cut toward zero.
    Decimal truncate(int places) const;
    Decimal round_to_hundreds() const { return round_half_away(-2); }
    Decimal round_to_thousands() const { return round_half_away(-3); }
    Decimal ceiling_to_hundreds() const { return ceiling(-2); }
    Decimal truncate_to_hundreds() const { return truncate(-2); }
    Decimal truncate_to_thousands() const { return truncate(-3); }

    // --- arithmetic; overflow throws std::overflow_error, division by zero std::domain_error ---
    Decimal operator-() const;
    Decimal& operator+=(Decimal other);
    Decimal& operator-=(Decimal other);
    Decimal& operator*=(Decimal other);
    Decimal& operator/=(Decimal other);
    friend Decimal operator+(Decimal a, Decimal b) { return a += b; }
    friend Decimal operator-(Decimal a, Decimal b) { return a -= b; }
    friend Decimal operator*(Decimal a, Decimal b) { return a *= b; }
    friend Decimal operator/(Decimal a, Decimal b) { return a /= b; }
    // Percentage of a value: percent(8) of 400.06 = 32.0048 (exact to six places).
    Decimal percent(Decimal rate) const;

    friend constexpr bool operator==(Decimal a, Decimal b) = default;
    friend constexpr std::strong_ordering operator<=>(Decimal a, Decimal b) = default;

    static Decimal max(Decimal a, Decimal b) { return a < b ? b : a; }
    static Decimal min(Decimal a, Decimal b) { return a < b ? a : b; }

private:
    static constexpr std::int64_t checked_whole(std::int64_t whole)
    {
        if (whole > INT64_MAX / one || whole < INT64_MIN / one)
            overflow();
        return whole * one;
    }
    [[noreturn]] static void overflow();
    std::int64_t units_ = 0;
};

} // namespace kiv::decimal

Q_DECLARE_METATYPE(kiv::decimal::Decimal)
