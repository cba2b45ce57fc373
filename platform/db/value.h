// Values of table fields and query columns: text, exact number, whole number, date, date and
// time, logical. Numbers are exact: a kiv::decimal::Decimal (a count of millionths in 64 bits),
// never a binary float.
#pragma once

#include "platform/decimal/decimal.h"

#include <QAnyStringView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <concepts>
#include <cstdint>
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
    Value(decimal::Decimal n)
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
    // The amount of a number or whole-number value (logical 1/0); text is parsed; else 0.
    decimal::Decimal number() const;
    // Whole number; a number is cut toward zero; logical 1/0; else 0.
    std::int64_t integer() const;
    // Date of a date value (or of an ISO text); the empty date is a null QDate.
    QDate date() const;
    QDateTime date_time() const;
    bool logical() const;

    // Equal kinds and values; texts compare without their trailing blanks. A whole number and
    // an equal number are equal.
    friend bool operator==(const Value& a, const Value& b);

    // For messages and test output: the canonical text, "NULL" for null.
    QString debug_text() const;

private:
    std::variant<std::monostate, QString, decimal::Decimal, std::int64_t, QDate, QDateTime, bool>
        v_;
};

// Bound parameters of a query, in the order of the "?" placeholders.
using Params = QList<Value>;

namespace detail {

// The layer's conversions of an amount: a number beyond the range is refused with DbError
// ("Číslo … je příliš velké."), as a store reports it to the clerk.
decimal::Decimal whole_number(std::int64_t whole);
// Rounded half away from zero to `decimals` places.
decimal::Decimal rounded(decimal::Decimal n, int decimals);

} // namespace detail

} // namespace kiv::db
