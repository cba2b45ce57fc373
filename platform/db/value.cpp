#include "platform/db/value.h"

#include "platform/db/error.h"
#include "platform/decimal/wide.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace kiv::db {

namespace {

constexpr std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

[[noreturn]] void too_big(QStringView what)
{
    throw DbError(QStringLiteral("Číslo %1 je příliš velké.").arg(what));
}

// a * b, or the refusal naming the number.
std::int64_t checked_product(std::int64_t a, std::int64_t b, QStringView what)
{
    try {
        return decimal::checked_mul(a, b);
    } catch (const std::overflow_error&) {
        too_big(what);
    }
}

// a / b rounded half away from zero (b > 0).
std::int64_t div_round(std::int64_t a, std::int64_t b)
{
    return decimal::mul_div_round(a, 1, b);
}

QStringView without_trailing_blanks(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

} // namespace

Number Number::from_whole(std::int64_t whole)
{
    return from_units(checked_product(whole, one, QString::number(whole)));
}

Number Number::from_scaled(std::int64_t value, int decimals)
{
    if (decimals <= scale) {
        if (decimals < -12)
            too_big(QString::number(value));
        // At most 10^18: fits in 64 bits.
        const std::int64_t factor = pow10(scale - decimals);
        return from_units(checked_product(value, factor, QString::number(value)));
    }
    if (decimals > 24)
        return {};
    std::int64_t div = 1;
    for (int i = scale; i < decimals; ++i)
        div *= 10;
    return from_units(div_round(value, div));
}

std::optional<Number> Number::parse(QAnyStringView any)
{
    const QString owned = any.toString();
    QStringView text = QStringView(owned).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    // Up to 19 digits fit in 64 unsigned bits.
    std::uint64_t whole = 0;
    int whole_digits = 0;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        whole = whole * 10 + std::uint64_t(text[i].unicode() - u'0');
        if (++whole_digits > 19)
            return std::nullopt;
    }
    std::uint64_t frac = 0;
    int frac_digits = 0;
    bool more_than_scale_half = false;
    bool seen_point = false;
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        seen_point = true;
        ++i;
        int extra = 0;
        for (; i < text.size() && text[i].isDigit(); ++i, ++extra) {
            const int d = text[i].unicode() - u'0';
            if (frac_digits < scale) {
                frac = frac * 10 + std::uint64_t(d);
                ++frac_digits;
            } else if (frac_digits == scale && extra == scale) {
                more_than_scale_half = d >= 5; // the first dropped digit decides the rounding
            }
        }
        if (extra == 0 && whole_digits == 0)
            return std::nullopt;
    }
    if (i != text.size() || (whole_digits == 0 && !seen_point))
        return std::nullopt;
    for (int k = frac_digits; k < scale; ++k)
        frac *= 10;
    const std::uint64_t top = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    if (whole > top / one + 1)
        return std::nullopt;
    // whole * one + frac + 1 stays below 2^64 after the check above.
    const std::uint64_t units = whole * one + frac + (more_than_scale_half ? 1 : 0);
    if (units > top + (negative ? 1 : 0))
        return std::nullopt;
    if (negative)
        return from_units(units == top + 1 ? std::numeric_limits<std::int64_t>::min()
                                           : -static_cast<std::int64_t>(units));
    return from_units(static_cast<std::int64_t>(units));
}

std::int64_t Number::to_scaled(int decimals) const
{
    if (decimals >= scale)
        return checked_product(units_, pow10(decimals - scale), to_canonical());
    return div_round(units_, pow10(scale - decimals));
}

Number Number::rounded(int decimals) const
{
    if (decimals >= scale)
        return *this;
    const std::int64_t f = pow10(scale - decimals);
    return from_units(checked_product(div_round(units_, f), f, to_canonical()));
}

bool Number::fits(int width, int decimals) const
{
    return to_text(decimals, u'.').size() <= width;
}

QString Number::to_canonical() const
{
    const bool negative = units_ < 0;
    const std::uint64_t a
        = negative ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
    QString s = QString::number(a / one);
    std::uint64_t frac = a % one;
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(scale, u'0');
        while (f.endsWith(u'0'))
            f.chop(1);
        s += u'.' + f;
    }
    return negative ? u'-' + s : s;
}

QString Number::to_text(int decimals, QChar point) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > scale)
        decimals = scale;
    const std::int64_t v = to_scaled(decimals);
    const bool negative = v < 0;
    const std::uint64_t a
        = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const std::uint64_t p = static_cast<std::uint64_t>(pow10(decimals));
    QString s = QString::number(a / p);
    if (decimals > 0)
        s += point + QString::number(a % p).rightJustified(decimals, u'0');
    return negative ? u'-' + s : s;
}

// ---------------------------------------------------------------------------------------------

Value Value::empty_of(FieldType type)
{
    switch (type) {
    case FieldType::text:
    case FieldType::memo:
        return Value(QString());
    case FieldType::number:
        return Value(Number());
    case FieldType::integer:
        return Value(std::int64_t(0));
    case FieldType::date:
        return Value(QDate());
    case FieldType::date_time:
        return Value(QDateTime());
    case FieldType::logical:
        return Value(false);
    }
    return {};
}

bool Value::is_empty() const
{
    switch (kind()) {
    case Kind::null:
        return true;
    case Kind::text:
        return without_trailing_blanks(std::get<QString>(v_)).isEmpty();
    case Kind::number:
        return std::get<Number>(v_).is_zero();
    case Kind::integer:
        return std::get<std::int64_t>(v_) == 0;
    case Kind::date:
        return !std::get<QDate>(v_).isValid();
    case Kind::date_time:
        return !std::get<QDateTime>(v_).isValid();
    case Kind::logical:
        return !std::get<bool>(v_);
    }
    return true;
}

QString Value::text() const
{
    switch (kind()) {
    case Kind::null:
        return {};
    case Kind::text:
        return std::get<QString>(v_);
    case Kind::number:
        return std::get<Number>(v_).to_canonical();
    case Kind::integer:
        return QString::number(std::get<std::int64_t>(v_));
    case Kind::date: {
        const QDate& d = std::get<QDate>(v_);
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    }
    case Kind::date_time: {
        const QDateTime& t = std::get<QDateTime>(v_);
        return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
    }
    case Kind::logical:
        return std::get<bool>(v_) ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

Number Value::number() const
{
    switch (kind()) {
    case Kind::number:
        return std::get<Number>(v_);
    case Kind::integer:
        return Number::from_whole(std::get<std::int64_t>(v_));
    case Kind::logical:
        return Number::from_whole(std::get<bool>(v_) ? 1 : 0);
    case Kind::text:
        return Number::parse(std::get<QString>(v_)).value_or(Number());
    default:
        return {};
    }
}

std::int64_t Value::integer() const
{
    switch (kind()) {
    case Kind::integer:
        return std::get<std::int64_t>(v_);
    case Kind::number:
        return std::get<Number>(v_).whole();
    case Kind::logical:
        return std::get<bool>(v_) ? 1 : 0;
    case Kind::text:
        return Number::parse(std::get<QString>(v_)).value_or(Number()).whole();
    default:
        return 0;
    }
}

QDate Value::date() const
{
    switch (kind()) {
    case Kind::date:
        return std::get<QDate>(v_);
    case Kind::date_time:
        return std::get<QDateTime>(v_).date();
    case Kind::text:
        return QDate::fromString(std::get<QString>(v_).left(10), Qt::ISODate);
    default:
        return {};
    }
}

QDateTime Value::date_time() const
{
    switch (kind()) {
    case Kind::date_time:
        return std::get<QDateTime>(v_);
    case Kind::date: {
        const QDate& d = std::get<QDate>(v_);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    case Kind::text:
        return QDateTime::fromString(std::get<QString>(v_), Qt::ISODate);
    default:
        return {};
    }
}

bool Value::logical() const
{
    switch (kind()) {
    case Kind::logical:
        return std::get<bool>(v_);
    case Kind::integer:
        return std::get<std::int64_t>(v_) != 0;
    case Kind::number:
        return !std::get<Number>(v_).is_zero();
    case Kind::text: {
        const QString t = std::get<QString>(v_).trimmed();
        return !t.isEmpty() && t != QStringLiteral("0");
    }
    default:
        return false;
    }
}

bool operator==(const Value& a, const Value& b)
{
    using K = Value::Kind;
    const K ka = a.kind();
    const K kb = b.kind();
    if (ka == K::text && kb == K::text)
        return without_trailing_blanks(std::get<QString>(a.v_))
            == without_trailing_blanks(std::get<QString>(b.v_));
    if ((ka == K::number || ka == K::integer) && (kb == K::number || kb == K::integer)) {
        if (ka == K::integer && kb == K::integer)
            return std::get<std::int64_t>(a.v_) == std::get<std::int64_t>(b.v_);
        return a.number() == b.number();
    }
    if (ka != kb)
        return false;
    switch (ka) {
    case K::null:
        return true;
    case K::date:
        return std::get<QDate>(a.v_) == std::get<QDate>(b.v_);
    case K::date_time: {
        const QDateTime& x = std::get<QDateTime>(a.v_);
        const QDateTime& y = std::get<QDateTime>(b.v_);
        return (!x.isValid() && !y.isValid()) || x == y;
    }
    case K::logical:
        return std::get<bool>(a.v_) == std::get<bool>(b.v_);
    default:
        return false;
    }
}

QString Value::debug_text() const
{
    if (is_null())
        return QStringLiteral("NULL");
    if (kind() == Kind::text)
        return u'"' + text() + u'"';
    return text();
}

} // namespace kiv::db
