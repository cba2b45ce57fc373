// The month calendar: per month the working days without the public holidays that fall on
// working days, the number of such holidays and their days of the month (at most three are
// kept, which no month exceeds). Czech public holidays: 1 January, Good Friday (from 2016),
// Easter Monday, 1 and 8 May, 5 and 6 July, 28 September, 28 October, 17 November and
// 24 to 26 December.
#pragma once

#include <QDate>
#include <array>
#include <vector>

namespace kiv::personnel {

struct MonthCalendar
{
    int working_days = 0; // weekdays less the holidays among them
    int holidays = 0; // public holidays that fall on weekdays
    std::array<int, 3> holiday_days { 0, 0, 0 }; // their days of the month, 0 where none
    friend bool operator==(const MonthCalendar&, const MonthCalendar&) = default;
};

// Easter Sunday of a Gregorian year.
QDate easter_sunday(int year);
// The public holidays of a year in date order, weekends included.
std::vector<QDate> czech_public_holidays(int year);
// The calendar of one month (1..12) of a year.
MonthCalendar month_calendar(int year, int month);
// The calendars of January to December of a year.
std::array<MonthCalendar, 12> year_calendar(int year);

} // namespace kiv::personnel
