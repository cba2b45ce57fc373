// `nactidnp`: the employee's absences of the month turned into the totals the rest of the
// calculation uses: hours, working days, calendar days and amounts by group of kinds, the paid
// holidays inside absences and before entry, and the holidays paid by the hour. Hours and
// amounts as stored, no rounding.
#pragma once

#include "calculation/core/context.h"
#include "calculation/core/port.h"
#include "inputs/core/absences.h"

#include <QDate>

#include <span>

namespace kiv::calculation {

struct AbsenceTotals
{
    Decimal B1;   // hours of holiday D, main part
    Decimal B2;   // hours of sickness and injury N, U, main part
    Decimal B3;   // hours of care O, main part
    Decimal B4;   // hours of unexcused absence A, main part
    Decimal B5;   // hours of the other obstacles S T Q Y R & Z and military exercise C
    Decimal B6;   // hours of maternity and parental kinds M # P
    Decimal B7;   // hours of unpaid leave V
    Decimal B8;   // working days of every main-part row counted above
    Decimal B9;   // calendar days of A and of whole-day V, main part
    Decimal C1;   // amount of holiday D, main part
    Decimal C2;   // amount of S T Q Y R & Z C, main part
    Decimal C3;   // amount of military exercise C, main part (also inside C2)
    Decimal D1;   // working days of holiday D, main part
    Decimal DN;   // amount of N U O M # P E of every part
    Decimal BPOM; // hours of N U O, main part, not liquidated, ending by the period month
    Decimal PP6;  // calendar days of N O U M C Y P, main part, ending in or after the month
    Decimal PP7;  // calendar days of N O U M P, same rows
    int PRIZ = 0;    // paid holidays inside main-part absences, at most svat
    int PNASTUP = 0; // paid holidays before the date of entry; PRIZ + PNASTUP <= svat
    int KOEF = 0;    // holidays paid as the paid-holiday amount
    QDate DATUM1;    // first day of the period month
    int row_count = 0;
};

// The hours of every main-part absence of the month that takes working time (B1 to B7).
Decimal absence_hours(const AbsenceTotals& totals);

// The totals of the employee's absences (his rows of `pabs`, in stored order).
AbsenceTotals absence_totals(const Context& ctx, std::span<const kiv::inputs::Absence> absences);

// The decisive-quarter warning is due: a quarter's last month with sickness or care hours not
// yet liquidated.
bool decisive_quarter_warning(const Context& ctx, const AbsenceTotals& totals);
Message decisive_quarter_message();

// `nactidnp`: the totals, and the decisive-quarter warning shown when due (the run goes on).
AbsenceTotals nactidnp(const Context& ctx, std::span<const kiv::inputs::Absence> absences,
                       CalculationPort& port);

} // namespace kiv::calculation
