// The small expression language of the posting rules: the amount expression `oznac` and the
// filter `podminka` that the users type. It is parsed to a syntax tree and evaluated on one
// row of a result set; it is never run as code. What it knows:
//   - columns of the level's result set, bare (`zmzda`) or qualified by the result set's name
//     (`c_nahraj1.zmzda`); any other name is refused when parsed;
//   - numbers written with a decimal point (`12.5`), texts in single or double quotes,
//     the logical constants .T. and .F.;
//   - + - * / on numbers (exact Decimal), unary minus;
//   - comparisons = == <> != # < <= > >= on two numbers or two texts (texts compare with
//     trailing blanks ignored, case counts);
//   - and, or, not (also written .and., .or., .not., !) and parentheses.
// There are no functions: a call such as `abs(x)` is refused, and so is a text nested deeper
// than 200 levels (brackets, signs, `not`, operators on the result of another).
#pragma once

#include "platform/decimal/decimal.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace kiv::payments {

enum class ValueKind { Number, Text, Logical };

struct ExprValue
{
    ValueKind kind = ValueKind::Number;
    decimal::Decimal number;
    QString text;
    bool logical = false;

    static ExprValue of(decimal::Decimal d) { return { ValueKind::Number, d, {}, false }; }
    static ExprValue of(const QString& t) { return { ValueKind::Text, {}, t, false }; }
    static ExprValue of_logical(bool b) { return { ValueKind::Logical, {}, {}, b }; }
};

// One column a rule may name: its name (lower case) and the kind of its values.
struct ExprColumn
{
    QString name;
    ValueKind kind = ValueKind::Number;
};

// An evaluation that cannot give a value (division by zero, an amount too large); the text is
// Czech and meant for the user.
class ExpressionError : public std::runtime_error
{
public:
    explicit ExpressionError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

struct ExprNode;

class Expression
{
public:
    // Parses `text` over the columns of the result set `set_name`, expecting a value of kind
    // `result`. On failure returns nothing and sets `error` to a Czech message (without the
    // rule's name; the caller adds it).
    static std::optional<Expression> parse(const QString& text, const QList<ExprColumn>& columns,
        const QString& set_name, ValueKind result, QString* error);

    // The value on one row; `row` holds the values in the order of the columns given to parse.
    // Throws ExpressionError.
    ExprValue evaluate(const QList<ExprValue>& row) const;

private:
    std::shared_ptr<const ExprNode> root_;
};

// Checks a text as a rule's expression without keeping the tree (for the rule editor's save).
// Empty result means valid.
QString check_expression(const QString& text, const QList<ExprColumn>& columns,
    const QString& set_name, ValueKind result);

} // namespace kiv::payments
