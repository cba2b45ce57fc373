/*
 * Converts numbers, dates and times to the texts the user sees and reads typed texts back. Numbers
 * are written by Decimal::to_text with a decimal comma, and parse_number accepts the grouping that
 * format_number_grouped adds. A null date is written as an empty text, and parse_date reads an
 * empty text as a null date. The parsers return nothing for a refused text, so callers can tell a
 * mistake from an empty field.
 */
#include "common/format.h"

#include <algorithm>

#include <QStringList>
#include <QTime>

namespace kiv::common {

QString format_number(Decimal value, int places)
{
    return value.to_text(places);
}

QString format_number_grouped(Decimal value, int places)
{
    QString t = value.to_text(places);
    qsizetype end = t.indexOf(u',');
    if (end < 0)
        end = t.size();
    const qsizetype begin = t.startsWith(u'-') ? 1 : 0;
    // Works from the right, so an insertion does not shift the places still to come: "1234567,50"
    // is split at 4 and then at 1. Stopping above `begin` keeps a separator from landing at the
    // front or right after the minus: "-123456" is split only at 4.
    for (qsizetype at = end - 3; at > begin; at -= 3)
        t.insert(at, QChar(0x00A0));
    return t;
}

QString format_amount_kc(Decimal value, int places)
{
    return value.to_text(places) + QStringLiteral(" Kč");
}

QString format_date(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString format_time(const QTime& time)
{
    if (!time.isValid())
        return QString();
    return time.toString(QStringLiteral("HH:mm:ss"));
}

namespace {

// Accepts a plain, a no-break and a narrow no-break space; the second is the one
// format_number_grouped inserts.
bool is_group_separator(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// The whole part without its thousands separators, or nothing when they stand wrongly.
std::optional<QString> ungrouped(QStringView whole)
{
    QString digits;
    qsizetype group = 0;
    bool grouped = false;
    for (const QChar c : whole) {
        if (is_group_separator(c)) {
            // The first group holds one to three digits, every later one exactly three.
            if (group == 0 || group > 3 || (grouped && group != 3))
                return std::nullopt;
            grouped = true;
            group = 0;
            continue;
        }
        digits += c;
        ++group;
    }
    // The last group has no separator after it to trigger the check in the loop: "12 34" is
    // refused here, while "1234" without separators passes at any length.
    if (grouped && group != 3)
        return std::nullopt;
    return digits;
}

} // namespace

std::optional<Decimal> parse_number(QStringView text, int decimals, QString* error)
{
    // Fills `error` only when the caller gave one; on success it is left untouched.
    auto refuse = [error](const char16_t* why) -> std::optional<Decimal> {
        if (error)
            *error = QString::fromUtf16(why);
        return std::nullopt;
    };
    QStringView t = text.trimmed();
    QString sign;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        sign = t.front();
        t = t.mid(1);
    }
    qsizetype point = t.indexOf(u',');
    if (point < 0)
        point = t.indexOf(u'.');
    const QStringView whole = point < 0 ? t : t.left(point);
    QStringView fraction = point < 0 ? QStringView() : t.mid(point + 1);
    const std::optional<QString> digits = ungrouped(whole);
    if (!digits)
        return refuse(number_not_a_number);
    // Trailing zeros do not count as decimals: "2,500" passes with a limit of one.
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const int limit = decimals < 0 ? Decimal::scale : decimals;
    // Rebuilt without separators and with a comma whichever mark was typed: "-1 234.50" is parsed
    // as "-1234,5".
    const std::optional<Decimal> value
        = Decimal::parse(sign + *digits + (point < 0 ? QString() : u',' + fraction.toString()));
    if (!value)
        return refuse(number_not_a_number);
    // Checked only once the text has parsed, so a text wrong in both ways is reported as not a
    // number.
    if (fraction.size() > limit)
        return refuse(number_too_many_decimals);
    return value;
}

std::optional<QDate> parse_date(QStringView text)
{
    const QString t = text.trimmed().toString();
    QString digits_only = t;
    digits_only.remove(u'.').remove(u' ');
    // A mask left unfilled, with nothing but dots and blanks, counts as an empty date and not as a
    // mistake.
    if (digits_only.isEmpty())
        return QDate();
    // Eight digits typed without dots are the day, the month and the year in that order.
    const auto ascii_digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // The digit test matters because "1.3.2024" is eight characters long too and must go on to the
    // dotted form. "05032024" is read as 5 March 2024.
    if (t.size() == 8 && std::all_of(t.cbegin(), t.cend(), ascii_digit)) {
        const QDate d(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
        if (!d.isValid())
            return std::nullopt;
        return d;
    }
    const QStringList parts = t.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString p = parts[i].trimmed();
        if (p.isEmpty() || p.size() > (i == 2 ? 4 : 2))
            return std::nullopt;
        bool ok = false;
        values[i] = p.toInt(&ok);
        // toInt also reads a minus sign, so a negative part has to be refused separately.
        if (!ok || values[i] < 0)
            return std::nullopt;
        // A year needs all four digits: "24" is refused instead of being taken as the year 24.
        if (i == 2 && p.size() != 4)
            return std::nullopt;
    }
    const QDate d(values[2], values[1], values[0]);
    // Parts of the right length can still name no day, such as 31.02.2024.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

int typed_number(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    // Nine digits at most, so the value fits an int: "1234567890" gives 123456789. isDigit also
    // accepts digits of other scripts, hence the limit to ASCII. "12abc" gives 12; "abc" and "-5"
    // give 0.
    while (n < t.size() && n < 9 && t.at(n).isDigit() && t.at(n).unicode() < 128)
        ++n;
    return n == 0 ? 0 : t.left(n).toInt();
}

} // namespace kiv::common
