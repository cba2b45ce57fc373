#include "personnel/core/period.h"

#include <stdexcept>

namespace kiv::personnel {

namespace {

bool all_digits(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

// The digits of `value` right-aligned in `width` places padded by zeros; the month and the year
// of a period always fit (the wage run writes the period on every payslip).
void put_digits(QChar* at, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        at[i] = QChar(char16_t(u'0' + value % 10));
}

} // namespace

std::optional<Period> Period::from_vo(QStringView vo)
{
    if (vo.size() != 6 || !all_digits(vo))
        return std::nullopt;
    const int month = vo.left(2).toInt();
    const int year = vo.mid(2).toInt();
    if (month < 1 || month > 13)
        return std::nullopt;
    return Period(month, year);
}

Period Period::of(int month, int year)
{
    if (month < 1 || month > 13 || year < 0 || year > 9999)
        throw std::invalid_argument("payroll period out of range");
    return Period(month, year);
}

QString Period::vo() const
{
    QString t(6, Qt::Uninitialized);
    put_digits(t.data(), month_, 2);
    put_digits(t.data() + 2, year_, 4);
    return t;
}

QString Period::month_text() const
{
    QString t(2, Qt::Uninitialized);
    put_digits(t.data(), month_, 2);
    return t;
}

QString Period::year_text() const
{
    QString t(4, Qt::Uninitialized);
    put_digits(t.data(), year_, 4);
    return t;
}

QString Period::shown() const
{
    return month_text() + u'/' + year_text();
}

Period Period::next_month() const
{
    return Period(month_ < 13 ? month_ + 1 : 13, year_);
}

Period Period::january_of_next_year() const
{
    return Period(1, year_ + 1);
}

QString period_normal_form(QStringView typed)
{
    const QString month = typed.left(2).trimmed().toString().rightJustified(2, u'0');
    return month + typed.trimmed().right(4).toString();
}

std::variant<Period, QString> period_from_typed(QStringView typed)
{
    QString value = typed.toString();
    value.remove(u'/');
    // The year is checked as typed: taking the last four characters of "0324  " would turn
    // the year 24 into "0324".
    const QString year = value.mid(2).trimmed();
    const QString month = value.left(2).trimmed().rightJustified(2, u'0');
    if (year.size() == 4 && all_digits(year)) {
        if (const auto p = Period::from_vo(month + year))
            return *p;
    }
    return QString::fromUtf16(period_refusal);
}

} // namespace kiv::personnel
