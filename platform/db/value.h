// Values of table fields and query columns: text, exact number, whole number, date, date and
// time, logical. Numbers are exact: a count of millionths in 64 bits, never a binary float; the
// same unit as kiv::decimal::Decimal, which converts both ways without loss (see MillionthsDecimal).
#pragma once

#include <QAnyStringView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <variant>

namespace kiv::db {

// The field types of a table declaration, by the letters of the original engine:
// C text of a fixed width, N number with decimals, D date, L logical, M memo (text without a
// width), T date and time, I whole number.
enum class FieldType : char {
    text = 'C',
    number = 'N',
    date = 'D',
    logical = 'L',
    memo = 'M',
    date_time = 'T',
    integer = 'I',
};

// Exact decimal number: a signed count of millionths. Values come from integers, scaled
// integers or text, never from a binary float.
class Number
{
public:
    static constexpr int scale = 6;
    static constexpr std::int64_t one = 1'000'000;

    constexpr Number() = default;
    static constexpr Number from_units(std::int64_t millionths)
    {
        Number n;
        n.units_ = millionths;
        return n;
    }
    // A whole number; throws DbError when it does not fit.
    static Number from_whole(std::int64_t whole);
    // value * 10^-decimals (12345 with 2 decimals = 123.45); more than six decimals are rounded
    // half away from zero. Throws DbError when it does not fit.
    static Number from_scaled(std::int64_t value, int decimals);
    // "-1234,56", "1234.56", " 12 "; nothing for any other text (an empty one included).
    static std::optional<Number> parse(QAnyStringView text);

    constexpr std::int64_t units() const { return units_; }
    // The value as a count of 10^-decimals, rounded half away from zero.
    std::int64_t to_scaled(int decimals) const;
    // Rounded half away from zero to `decimals` places (0..6).
    Number rounded(int decimals) const;
    bool is_whole() const { return units_ % one == 0; }
    std::int64_t whole() const { return units_ / one; }
    bool is_zero() const { return units_ == 0; }
    // Whether the value can be written into a field N(width, decimals): sign, whole digits,
    // the point and the decimals together take at most `width` characters.
    bool fits(int width, int decimals) const;

    // "-12.5": point, as many decimals as needed (storage and logs).
    QString to_canonical() const;
    // Exactly `decimals` places with the given separator ("1234,50"); rounded half away.
    QString to_text(int decimals, QChar point = u',') const;

    friend constexpr bool operator==(Number, Number) = default;
    friend constexpr std::strong_ordering operator<=>(Number, Number) = default;

private:
    std::int64_t units_ = 0;
};

// A decimal type of a higher layer held in millionths (kiv::decimal::Decimal): it converts to and
// from Number without rounding, so Values take it and give it back directly.
template <class T>
concept MillionthsDecimal = requires(const T& t, std::int64_t u)
{
    {
        t.units()
        } -> std::convertible_to<std::int64_t>;
    {
        T::from_units(u)
        } -> std::same_as<T>;
}
&&(T::scale == 6);

// One value of a field or column. A default Value is null: tables never hold null (every field
// has its type's empty value), so a null only means "no value" (end of table, missing column) or
// a programming slip that a store refuses with the null cause.
class Value
{
public:
    enum class Kind { null, text, number, integer, date, date_time, logical };

    Value() = default;
    Value(const QString& text)
        : v_(text)
    {
    }
    Value(QStringView text)
        : v_(text.toString())
    {
    }
    Value(const char* utf8)
        : v_(QString::fromUtf8(utf8))
    {
    }
    Value(const char16_t* utf16)
        : v_(QString::fromUtf16(utf16))
    {
    }
    Value(Number n)
        : v_(n)
    {
    }
    // Exactly a bool: a pointer must never turn into a logical value.
    template <std::same_as<bool> B>
    Value(B b)
        : v_(bool(b))
    {
    }
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Value(T whole)
        : v_(static_cast<std::int64_t>(whole))
    {
    }
    Value(QDate date)
        : v_(date)
    {
    }
    Value(const QDateTime& when)
        : v_(when)
    {
    }
    template <MillionthsDecimal D>
    Value(const D& d)
        : v_(Number::from_units(d.units()))
    {
    }
    Value(double) = delete;
    Value(float) = delete;

    // The empty value of a field type: "", 0, the empty date, false.
    static Value empty_of(FieldType type);

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool is_null() const { return kind() == Kind::null; }
    // True for null and for the empty value of its kind ("" , 0, empty date, false).
    bool is_empty() const;

    // Text of a text value; other kinds give their canonical text (numbers with a point,
    // dates ISO, logical "1"/"0"), null gives "".
    QString text() const;
    // Number of a number or whole-number value (logical 1/0); text is parsed; else 0.
    Number number() const;
    // Whole number; a number is cut toward zero; logical 1/0; else 0.
    std::int64_t integer() const;
    // Date of a date value (or of an ISO text); the empty date is a null QDate.
    QDate date() const;
    QDateTime date_time() const;
    bool logical() const;
    template <MillionthsDecimal D> D decimal() const { return D::from_units(number().units()); }

    // Equal kinds and values; texts compare without their trailing blanks. A whole number and
    // an equal number are equal.
    friend bool operator==(const Value& a, const Value& b);

    // For messages and test output: the canonical text, "NULL" for null.
    QString debug_text() const;

private:
    std::variant<std::monostate, QString, Number, std::int64_t, QDate, QDateTime, bool> v_;
};

// Bound parameters of a query, in the order of the "?" placeholders.
using Params = QList<Value>;

} // namespace kiv::db
