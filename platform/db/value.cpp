/*
 * Converts a dynamically typed database value to the type a caller asks for, and compares two such
 * values. The accessors switch on the stored kind and fall back to an empty result where no
 * conversion fits, so unreadable text does not raise an error; a whole number too big for Decimal
 * does, as DbError. Emptiness and equality share one helper that ignores trailing blanks in text.
 * In each branch std::get must name the type that belongs to the kind, or it throws.
 */
#include "platform/db/value.h"

#include "platform/db/error.h"

#include <stdexcept>

namespace kiv::db {

using decimal::Decimal;

namespace {

[[noreturn]] void too_big(QStringView what)
{
    throw DbError(QStringLiteral("Číslo %1 je příliš velké.").arg(what));
}

// Cuts spaces only, not tabs or line ends. The result views the caller's text, which must outlive
// it.
QStringView without_trailing_blanks(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

} // namespace

namespace detail {

Decimal whole_number(std::int64_t whole)
{
    // Turns std::overflow_error into the layer's DbError; too_big() never returns, so no value is
    // needed after the catch.
    try {
        return Decimal(whole);
    } catch (const std::overflow_error&) {
        too_big(QString::number(whole));
    }
}

Decimal rounded(Decimal n, int decimals)
{
    try {
        return n.round_half_away(decimals);
    } catch (const std::overflow_error&) {
        too_big(n.to_canonical());
    }
}

} // namespace detail

// ---------------------------------------------------------------------------------------------

Value Value::empty_of(FieldType type)
{
    // An empty value is a typed one, not null: zero, false, an empty string or an invalid date.
    switch (type) {
    case FieldType::text:
    case FieldType::memo:
        return Value(QString());
    case FieldType::number:
        return Value(Decimal());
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

// Broader than a null test: zero, false and a text of blanks count as empty too.
bool Value::is_empty() const
{
    switch (kind()) {
    case Kind::null:
        return true;
    case Kind::text:
        return without_trailing_blanks(std::get<QString>(v_)).isEmpty();
    case Kind::number:
        return std::get<Decimal>(v_).is_zero();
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
        return std::get<Decimal>(v_).to_canonical();
    case Kind::integer:
        return QString::number(std::get<std::int64_t>(v_));
    case Kind::date: {
        const QDate& d = std::get<QDate>(v_);
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    }
    case Kind::date_time: {
        const QDateTime& t = std::get<QDateTime>(v_);
        // Whole seconds only; milliseconds are not written.
        return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
    }
    case Kind::logical:
        return std::get<bool>(v_) ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

Decimal Value::number() const
{
    switch (kind()) {
    case Kind::number:
        return std::get<Decimal>(v_);
    case Kind::integer:
        return detail::whole_number(std::get<std::int64_t>(v_));
    case Kind::logical:
        return Decimal(std::get<bool>(v_) ? 1 : 0);
    case Kind::text:
        // Text that does not parse counts as a default Decimal, not as an error.
        return Decimal::parse(std::get<QString>(v_)).value_or(Decimal());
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
        return std::get<Decimal>(v_).whole();
    case Kind::logical:
        return std::get<bool>(v_) ? 1 : 0;
    case Kind::text:
        return Decimal::parse(std::get<QString>(v_)).value_or(Decimal()).whole();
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
        // The form yyyy-MM-dd is 10 characters long, so a time after it is cut off before parsing;
        // text that is no date gives an invalid QDate.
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
        // A date stands for midnight at its start.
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
        return !std::get<Decimal>(v_).is_zero();
    case Kind::text: {
        const QString t = std::get<QString>(v_).trimmed();
        // After trimming, only an empty text and 0 are false, so 0.0 and the word false read as
        // true.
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
    // Padding is no difference, so FieldConflict::differs_from_both() ignores texts that differ
    // only in trailing blanks.
    if (ka == K::text && kb == K::text)
        return without_trailing_blanks(std::get<QString>(a.v_))
            == without_trailing_blanks(std::get<QString>(b.v_));
    if ((ka == K::number || ka == K::integer) && (kb == K::number || kb == K::integer)) {
        // Two integers skip Decimal, where a very large one could throw DbError; a mixed pair is
        // compared as decimals, so integer 5 equals number 5.
        if (ka == K::integer && kb == K::integer)
            return std::get<std::int64_t>(a.v_) == std::get<std::int64_t>(b.v_);
        return a.number() == b.number();
    }
    // Outside the numeric pair the kinds must match: null differs from empty text, and logical
    // true from integer 1.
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
        // Two invalid date-times both mean empty, so they are equal.
        return (!x.isValid() && !y.isValid()) || x == y;
    }
    case K::logical:
        return std::get<bool>(a.v_) == std::get<bool>(b.v_);
    // Text and numeric kinds were settled above.
    default:
        return false;
    }
}

QString Value::debug_text() const
{
    if (is_null())
        return QStringLiteral("NULL");
    // Quotes keep the text NULL apart from a null, and the text 5 from the number 5.
    if (kind() == Kind::text)
        return u'"' + text() + u'"';
    return text();
}

} // namespace kiv::db
