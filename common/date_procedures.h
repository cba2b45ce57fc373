// The library's general date and time procedures: a date with a two-digit year, the first and
// last day of a month, the week of the month and a number of seconds as hours, minutes and
// seconds.
#pragma once

#include "platform/decimal/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace kiv::common {

// "dd.mm.yy"; an empty date gives an empty text. A date and time is cut to its date.
QString DTOCDDMMYY(const QDate& date);
QString DTOCDDMMYY(const QDateTime& moment);

// The date of that day; an invalid (null) date when there is no such day.
QDate GETDATE(int year, int month, int day);
QDate GETMONTHDATEFIRST(int year, int month);
// The first day of the next month less one day.
QDate GETMONTHDATELAST(int year, int month);

// The week of the month, weeks running Monday to Sunday, the week of the 1st being week 1.
// A date that is not valid counts as `today`.
int NUMBERWEEK(const QDate& date, const QDate& today);

// Seconds, rounded half away from zero to whole seconds, as "HH:MM:SS" (hours at least two
// digits, "-" before a negative value); no number gives "??:??:??".
QString TIMEFROMSEC(const std::optional<decimal::Decimal>& seconds);

} // namespace kiv::common
