/*
 * Counts the working days and weekday holidays of a month from computed dates. The movable
 * holidays are derived from Easter Sunday and joined with the fixed ones into one list for the
 * year, in which each weekday of the month is then looked up.
 */
#include "personnel/core/calendar.h"

#include <algorithm>

namespace kiv::personnel {

// For 2024, a is 10, h is 4, l is 5 and m is 0, so h + l - 7 * m + 114 is 123; 123 / 31 gives
// month 3 and 123 % 31 + 1 gives day 31, thus 31 March.
QDate easter_sunday(int year)
{
    // Anonymous Gregorian algorithm (Meeus/Jones/Butcher).
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = ((h + l - 7 * m + 114) % 31) + 1;
    return QDate(year, month, day);
}

std::vector<QDate> czech_public_holidays(int year)
{
    std::vector<QDate> days = {
        QDate(year, 1, 1),
        QDate(year, 5, 1),
        QDate(year, 5, 8),
        QDate(year, 7, 5),
        QDate(year, 7, 6),
        QDate(year, 9, 28),
        QDate(year, 10, 28),
        QDate(year, 11, 17),
        QDate(year, 12, 24),
        QDate(year, 12, 25),
        QDate(year, 12, 26),
    };
    const QDate easter = easter_sunday(year);
    days.push_back(easter.addDays(1));
    if (year >= 2016)
        days.push_back(easter.addDays(-2));
    std::sort(days.begin(), days.end());
    return days;
}

MonthCalendar month_calendar(int year, int month)
{
    const std::vector<QDate> holidays = czech_public_holidays(year);
    MonthCalendar cal;
    const QDate first(year, month, 1);
    for (QDate d = first; d.month() == month; d = d.addDays(1)) {
        // Weekends are passed over before the holiday test, so a holiday on a Saturday or Sunday
        // counts nowhere. May 2024 has 23 weekdays; the 1st and 8th are holidays, which leaves 21
        // working days.
        if (d.dayOfWeek() >= 6)
            continue;
        if (std::find(holidays.begin(), holidays.end(), d) != holidays.end()) {
            // The guard protects only the array; the count goes on.
            if (cal.holidays < static_cast<int>(cal.holiday_days.size()))
                cal.holiday_days[cal.holidays] = d.day();
            ++cal.holidays;
        } else {
            ++cal.working_days;
        }
    }
    return cal;
}

std::array<MonthCalendar, 12> year_calendar(int year)
{
    std::array<MonthCalendar, 12> cal;
    for (int m = 1; m <= 12; ++m)
        cal[m - 1] = month_calendar(year, m);
    return cal;
}

} // namespace kiv::personnel
