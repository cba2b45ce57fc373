/*
 * Turns dates and second counts into texts and calendar values without reading the clock; a day
 * that does not exist stays a null QDate, which formats as an empty text.
 */
#include "common/date_procedures.h"

namespace kiv::common {

QString DTOCDDMMYY(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yy")) : QString();
}

QString DTOCDDMMYY(const QDateTime& moment)
{
    return DTOCDDMMYY(moment.date());
}

QDate GETDATE(int year, int month, int day)
{
    return QDate(year, month, day);
}

QDate GETMONTHDATEFIRST(int year, int month)
{
    return QDate(year, month, 1);
}

QDate GETMONTHDATELAST(int year, int month)
{
    const QDate first = GETMONTHDATEFIRST(year, month);
    // For February 2024 this is 1 March less one day, the 29th.
    return first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
}

int NUMBERWEEK(const QDate& date, const QDate& today)
{
    const QDate day = date.isValid() ? date : today;
    const int weekday_of_first = QDate(day.year(), day.month(), 1).dayOfWeek(); // Monday 1
    // Counts the empty places before the 1st: with the 1st on a Sunday (7), day 1 gives 6 / 7 + 1
    // = 1 and day 2 gives 7 / 7 + 1 = 2.
    return (day.day() + weekday_of_first - 2) / 7 + 1;
}

QString TIMEFROMSEC(const std::optional<decimal::Decimal>& seconds)
{
    if (!seconds)
        return QStringLiteral("??:??:??");
    const std::int64_t total = seconds->round_half_away(0).whole();
    // The sign is taken off before dividing, so no part carries a minus of its own: -59.5 rounds
    // to -60 and prints as "-00:01:00".
    const std::int64_t magnitude = total < 0 ? -total : total;
    return QStringLiteral("%1%2:%3:%4")
        .arg(total < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 3600, 2, 10, QLatin1Char('0'))
        .arg(magnitude / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

} // namespace kiv::common
