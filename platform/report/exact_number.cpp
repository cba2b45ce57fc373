/*
 * Converts between texts, variants and a 64-bit count of millionths without doing arithmetic in
 * floating point. Parsing collects whole and fractional digits separately and combines them at the
 * end. Output first reduces the count to the wanted decimals as an integer, then places separators
 * in its digits.
 */
#include "platform/report/exact_number.h"

#include <algorithm>
#include <limits>

namespace kiv::report {
namespace {

// The exponent stays within 0 to 6 because the public methods clamp their decimals before calling
// scaled. A negative exponent would skip the loop and give 1.
constexpr std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// units / 10^(6-decimals), half away from zero.
std::int64_t scaled(std::int64_t units, int decimals)
{
    // For -1.235 at two decimals, units are -1235000 and div is 10000, so q is -123 and r is
    // -5000. Twice 5000 reaches div, which moves the result away from zero to -124. At six
    // decimals div is 1, r is 0 and nothing is rounded.
    const std::int64_t div = pow10(6 - decimals);
    const std::int64_t q = units / div;
    const std::int64_t r = units % div;
    if (2 * (r < 0 ? -r : r) >= div)
        return units < 0 ? q - 1 : q + 1;
    return q;
}

QString digits_text(std::int64_t scaled_value, int decimals, QChar point, QChar group_sep)
{
    const bool negative = scaled_value < 0;
    // Work on the magnitude as unsigned so the most negative value does not overflow.
    std::uint64_t magnitude
        = negative ? std::uint64_t(0) - std::uint64_t(scaled_value) : std::uint64_t(scaled_value);
    QString digits = QString::number(magnitude);
    // At least one digit must remain before the point: 5 with two decimals becomes "005", split
    // into "0" and "05".
    if (digits.size() <= decimals)
        digits.prepend(QString(decimals - digits.size() + 1, u'0'));
    QString whole = digits.left(digits.size() - decimals);
    const QString fraction = digits.right(decimals);
    if (!group_sep.isNull()) {
        // Working from the right keeps the remaining positions valid: "1234567" takes separators
        // at 4 and then at 1.
        for (int pos = int(whole.size()) - 3; pos > 0; pos -= 3)
            whole.insert(pos, group_sep);
    }
    QString text = negative && magnitude != 0 ? QStringLiteral("-") : QString();
    text += whole;
    if (decimals > 0) {
        text += point;
        text += fraction;
    }
    return text;
}

} // namespace

std::optional<ExactNumber> ExactNumber::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == u'-' || text.front() == u'+') {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int fraction_digits = 0;
    bool round_up = false;
    bool seen_point = false;
    bool seen_digit = false;
    for (QChar ch : text) {
        if (ch == u'.' || ch == u',') {
            if (seen_point)
                return std::nullopt;
            seen_point = true;
            continue;
        }
        // isDigit also accepts digits of other scripts, which the subtraction of '0' below could
        // not convert; the second test leaves only ASCII.
        if (!ch.isDigit() || ch.unicode() > '9')
            return std::nullopt;
        seen_digit = true;
        const int d = ch.unicode() - '0';
        if (!seen_point) {
            // Tested before the digit is added, so that whole * one plus the fraction still fits
            // 64 bits. The largest whole part accepted is 9223372036849.
            if (whole > (std::numeric_limits<std::int64_t>::max() / one - 9) / 10)
                return std::nullopt;
            whole = whole * 10 + d;
        } else if (fraction_digits < 6) {
            fraction = fraction * 10 + d;
            ++fraction_digits;
        } else if (fraction_digits == 6) {
            // The seventh decimal alone decides the rounding; later ones must still be digits but
            // have no effect.
            round_up = d >= 5;
            ++fraction_digits;
        }
    }
    if (!seen_digit)
        return std::nullopt;
    // "1,5" has fraction 5 with one digit, so 5 * 100000 is added to 1000000. The counter can
    // reach 7, hence the min.
    std::int64_t units = whole * one + fraction * pow10(6 - std::min(fraction_digits, 6));
    // Rounding happens on the magnitude, before the sign is applied, and may carry: 0.9999995
    // becomes 1.
    if (round_up)
        ++units;
    return from_units(negative ? -units : units);
}

std::optional<ExactNumber> ExactNumber::from_variant(const QVariant& value)
{
    if (value.isNull())
        return ExactNumber();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return from_whole(value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        if (value.toULongLong() > std::uint64_t(std::numeric_limits<std::int64_t>::max() / one))
            return std::nullopt;
        return from_whole(std::int64_t(value.toULongLong()));
    case QMetaType::Bool:
        return from_whole(value.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float:
        // Going through a six-place text drops binary noise, so 0.1 + 0.2 gives exactly 0.3.
        // Infinity and NaN become words that parse refuses.
        return parse(QString::number(value.toDouble(), 'f', 6));
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString();
        if (text.trimmed().isEmpty())
            return ExactNumber();
        return parse(text);
    }
    default:
        return std::nullopt;
    }
}

ExactNumber ExactNumber::rounded(int decimals) const
{
    decimals = std::clamp(decimals, 0, 6);
    return from_units(scaled(units_, decimals) * pow10(6 - decimals));
}

QString ExactNumber::to_czech(int decimals, bool grouping) const
{
    decimals = std::clamp(decimals, 0, 6);
    return digits_text(
        scaled(units_, decimals), decimals, u',', grouping ? QChar(0x00A0) : QChar());
}

QString ExactNumber::to_canonical(int decimals) const
{
    decimals = std::clamp(decimals, 0, 6);
    return digits_text(scaled(units_, decimals), decimals, u'.', QChar());
}

} // namespace kiv::report
