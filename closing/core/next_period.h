// The move to the next period (`nove_vo`), the last part of the real closing: it keeps the
// half-year bonus of May and November, adds the month's substitute periods, advances the
// period, recomputes the averages, archives the month's absences, parts and payslips into the
// year archives, adds the hours of agreements, zeroes the parts, fills the survey of average
// earnings at quarter ends, empties the payslips, resets the monthly fields of the employee
// master and adds a month of service length and of practice.
//
// Each of these is a named step of the closing's one transaction, so a failure anywhere leaves
// the month neither advanced nor archived nor emptied, and a table is emptied only after its
// rows were archived in the same transaction.
#pragma once

#include "closing/core/closing_run.h"

#include <vector>

namespace kiv::closing {

// The steps in their order.
std::vector<ClosingStep> next_period_steps();

// Service length `doba_c` (thousands = years, the rest days) after `days` more days of a month
// whose last day is `last_day`, with the carry into the years.
qint64 service_length_after(qint64 doba_c, qint64 days, int last_day);
// Practice `praxe` (hundreds = years, the rest months) after one more month.
qint64 practice_after(qint64 praxe);
// The days of the month from `first` to `last` on which someone who joined on `nastup` was
// employed (all of them when the joining date is empty).
qint64 employed_days(const QDate& nastup, const QDate& first, const QDate& last);

} // namespace kiv::closing
