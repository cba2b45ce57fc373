#include "common/birth_number.h"

#include <optional>

namespace kiv::common {

namespace {

struct Parsed
{
    int year = 0;
    int month = 0;
    int day = 0;
    bool woman = false;
    bool foreigner = false;
};

bool is_digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Two digits at the 0-based position, or -1 when either is not a digit.
int two_digits(const QString& s, int pos)
{
    if (pos + 1 >= s.size() || !is_digit(s[pos]) || !is_digit(s[pos + 1]))
        return -1;
    return (s[pos].unicode() - u'0') * 10 + (s[pos + 1].unicode() - u'0');
}

bool digits_at(const QString& s, int from, int to)
{
    if (to >= s.size())
        return false;
    for (int i = from; i <= to; ++i)
        if (!is_digit(s[i]))
            return false;
    return true;
}

// Checks the number and gives its date parts; nothing when it is not valid. Positions are
// counted in the number as it stands, leading blanks included, while the length is counted
// without surrounding blanks: a blank before or inside the digits makes the number invalid.
std::optional<Parsed> parse(QStringView number)
{
    QString s = number.toString();
    s.remove(u'/');
    const qsizetype count = s.trimmed().size();
    if (count != 9 && count != 10)
        return std::nullopt;

    const int yy = two_digits(s, 0);
    if (yy < 0)
        return std::nullopt;
    Parsed p;
    p.year = (count == 10 && yy < 54) ? 2000 + yy : 1900 + yy;

    int mm = two_digits(s, 2);
    if (mm < 0)
        return std::nullopt;
    // Numbers issued since 2004 may raise the month by 20 (man) or 70 (woman) once the
    // series of a day is used up; they exist only in the ten-digit form.
    const bool new_series = count == 10 && p.year >= 2004;
    if (mm > 70 && new_series) {
        mm -= 70;
        p.woman = true;
    } else if (mm > 50) {
        mm -= 50;
        p.woman = true;
    } else if (mm > 20 && new_series) {
        mm -= 20;
    }
    if (mm < 1 || mm > 12)
        return std::nullopt;
    p.month = mm;

    int dd = two_digits(s, 4);
    if (dd < 0)
        return std::nullopt;
    if (dd > 50) {
        dd -= 50;
        p.foreigner = true;
    }
    if (dd < 1 || dd > QDate(p.year, p.month, 1).daysInMonth())
        return std::nullopt;
    p.day = dd;
    // Nobody is born in the future, and nine-digit numbers were issued only up to 1953.
    if (QDate(p.year, p.month, p.day) > QDate::currentDate())
        return std::nullopt;
    if (count == 9 && p.year >= 1954)
        return std::nullopt;

    if (count == 9)
        return digits_at(s, 6, 8) ? std::optional(p) : std::nullopt;

    if (!digits_at(s, 6, 9))
        return std::nullopt;
    const qint64 whole = s.left(10).toLongLong();
    if (whole % 11 == 0)
        return p;
    // Before 1986 a number whose first nine digits leave 10 by 11 was given the check digit 0.
    const qint64 first_nine = whole / 10;
    if (p.year < 1986 && first_nine % 11 == 10 && whole % 10 == 0)
        return p;
    return std::nullopt;
}

} // namespace

QString birth_number_from_mask(QStringView masked)
{
    QString s = masked.toString();
    s.remove(u'/');
    if (s.size() > birth_number_positions)
        s.truncate(birth_number_positions);
    return s.leftJustified(birth_number_positions, u' ');
}

QString birth_number_to_mask(QStringView value)
{
    QString s = value.toString();
    s.remove(u'/');
    s = s.leftJustified(birth_number_positions, u' ', true);
    return s.left(6) + u'/' + s.mid(6);
}

bool validrc(QStringView number)
{
    return parse(number).has_value();
}

QString getpohlavi(QStringView number)
{
    const auto p = parse(number);
    if (!p)
        return QString();
    return p->woman ? QStringLiteral("Z") : QStringLiteral("M");
}

QDate getdatumnar(QStringView number)
{
    const auto p = parse(number);
    return p ? QDate(p->year, p->month, p->day) : QDate();
}

bool getcizinec(QStringView number)
{
    const auto p = parse(number);
    return p && p->foreigner;
}

BirthNumberLeave rodcis_valid(QStringView value, bool read_only, bool ltestrc, bool lonlywarn)
{
    BirthNumberLeave r;
    if (read_only || !ltestrc || validrc(value))
        return r;
    if (lonlywarn) {
        r.action = BirthNumberLeave::Action::AskContinue;
        r.text = QString::fromUtf16(birth_number_question);
        r.title = QString::fromUtf16(birth_number_question_title);
    } else {
        r.action = BirthNumberLeave::Action::Refuse;
        r.text = QString::fromUtf16(birth_number_refusal);
        r.title = QString::fromUtf16(birth_number_refusal_title);
        r.timeout_seconds = 5;
    }
    return r;
}

} // namespace kiv::common
