/*
 * Turns the raw texts and flags of the settings rows into typed answers. Most functions read one
 * column of one row; supplements are assembled from four columns of row "P2" through a table of
 * member pointers. Nothing is cached, so a changed row shows in the next call.
 */
#include "personnel/core/settings.h"

#include <stdexcept>

namespace kiv::personnel {

QString month_klic(int month)
{
    // Pads to two decimal digits: 3 gives "03", 12 gives "12".
    return QStringLiteral("%1").arg(month, 2, 10, QChar(u'0'));
}

std::optional<Period> Settings::period() const
{
    // from_vo() accepts exactly six characters, so surrounding blanks have to go first.
    return Period::from_vo(vo.trimmed());
}

MonthCalendar Settings::calendar(int month) const
{
    // The month must be 1 to 12: month 13 of a closed December makes the array access throw
    // std::out_of_range.
    const SettingsMonth& row = month_row(month);
    MonthCalendar c;
    c.working_days = row.obsah1.trimmed().toInt();
    c.holidays = row.obsah2;
    c.holiday_days = { row.sv1, row.sv2, row.sv3 };
    return c;
}

Decimal Settings::overtime_rate1() const
{
    return Decimal::from_text(row_p1.obsah1);
}

Decimal Settings::overtime_rate2() const
{
    return Decimal::from_text(row_p2.obsah1);
}

bool Settings::union_fee_on_sickness_benefits() const
{
    return row_p1.prum4 == u"A";
}

bool Settings::holiday_in_average() const
{
    return row_p1.prum5 == u"A";
}

bool Settings::benefits_computed() const
{
    return row_p2.ucet == u"A" || row_p2.ucet == u"a";
}

bool Settings::takes_part_in_survey() const
{
    return row_vo.kod1 == u"A";
}

SupplementMethod supplement_method(const QString& kod)
{
    // The text is compared untrimmed, so a single blank counts as NotComputed, not as PerHour.
    if (kod.isEmpty())
        return SupplementMethod::PerHour;
    if (kod == u"P")
        return SupplementMethod::ByAverage;
    if (kod == u"S")
        return SupplementMethod::ByMonthlyWage;
    return SupplementMethod::NotComputed;
}

namespace {

// The columns of row "P2" that make up supplement 1 to 7.
struct SupplementColumns
{
    QString SettingsP2::*name;
    Decimal SettingsP2::*rate;
    QString SettingsP2::*kod;
    QString SettingsP2::*prum;
};
using P2 = SettingsP2;
// Entry 0 is supplement 1. The name columns follow no numbering, so the pairing lives only here.
constexpr SupplementColumns supplement_columns[7] = {
    { &P2::banka, &P2::saz1, &P2::kod1, &P2::prum1 },
    { &P2::tiskarna, &P2::saz2, &P2::kod2, &P2::prum2 },
    { &P2::ulice, &P2::saz3, &P2::kod3, &P2::prum3 },
    { &P2::posta, &P2::saz4, &P2::kod4, &P2::prum4 },
    { &P2::text5, &P2::saz5, &P2::kod5, &P2::prum5 },
    { &P2::text6, &P2::saz6, &P2::kod6, &P2::prum6 },
    { &P2::text7, &P2::saz7, &P2::kod7, &P2::prum7 },
};

} // namespace

Supplement Settings::supplement(int number) const
{
    if (number < 1 || number > 7)
        throw std::out_of_range("supplement number outside 1..7");
    const SupplementColumns& c = supplement_columns[number - 1];
    Supplement s;
    s.number = number;
    s.name = row_p2.*c.name;
    s.rate = row_p2.*c.rate;
    s.kod = row_p2.*c.kod;
    s.method = supplement_method(s.kod);
    // Only "N" excludes a supplement; an empty flag counts it in, unlike the holiday flag, which
    // needs an "A".
    s.in_average = row_p2.*c.prum != u"N";
    return s;
}

std::array<Supplement, 7> Settings::supplements() const
{
    std::array<Supplement, 7> all;
    for (int i = 1; i <= 7; ++i)
        all[i - 1] = supplement(i);
    return all;
}

} // namespace kiv::personnel
