// The gross step of a calculation (`vypocet1`): the parts of employment and the month's
// absences summed into a new payslip, the checks of the overtime limit, of the parts and of
// the working-time fund, and the amounts computed in proportion. Also the amount of one wage
// supplement from its hours (`spoctipr`) and the pre-computation of a main part
// (`nastav_okno`). Crowns and hours; each function states its rounding.
#pragma once

#include "calculation/core/calculation.h"
#include "calculation/core/port.h"

#include <span>

namespace kiv::calculation {

// --- one supplement ---
// `spoctipr`: supplement n (1..7) for `hours` by its method, rounded to whole crowns half away
// from zero: "P" hours x average x rate / 100; "S" hours x rate x (monthly wage + personal
// evaluation + special supplement) / (month's hours x 100); empty hours x rate. Any other
// method, hours of 0 or less, or method "S" in a month of 0 hours leave `amount` as it is.
Decimal spoctipr(const Context& ctx, int n, Decimal hours, Decimal amount);

// --- pre-computation of a part being entered ---
// `nastav_okno`: a main part's worked days (working days + holidays inside absences - absence
// working days, not below 0), hours (days x daily hours) and basic wage (hours x hourly rate,
// or the monthly wage for the paid time of the month, rounded half away to whole crowns;
// 0 when the month has no hours); agreement parts lose their overtime; an agreement to
// perform work takes its standing monthly hours.
Part nastav_okno(const Context& ctx, const AbsenceTotals& totals, Part part);

// --- sums and checks ---
// The employee's rows added up by kind, in the order of the rows.
PartSums sum_parts(int cprac, std::span<const Part> parts);
// The month's hours: (working days + paid holidays) x daily hours.
Decimal month_hours(const Context& ctx);
// Hours of the paid holidays not inside absences and not before entry.
Decimal free_holiday_hours(const Context& ctx, const AbsenceTotals& totals);
// FOND: (working days + holidays inside absences) x daily hours.
Decimal working_time_fund(const Context& ctx, const AbsenceTotals& totals);
// The year's overtime hours with this month's exceed the yearly limit (0 = no limit).
bool overtime_limit_exceeded(const Context& ctx, const PartSums& sums);
// More than one main part and no hours worked: the run cannot divide the costs.
bool parts_without_hours(const PartSums& sums);
// Worked and absence hours differ from the fund, for an employee the fund binds.
bool fund_mismatch(const Context& ctx, const AbsenceTotals& totals, const PartSums& sums);

// --- the amounts of the gross step ---
// `svathod`: (svat - PRIZ - PNASTUP) x daily hours for kinds 1 to 6 when above 0, else 0.
Decimal svathod(const Context& ctx, const AbsenceTotals& totals);
// `ostod`: the special supplement when worked and holiday hours reach working days x daily
// hours; nothing otherwise.
Decimal ostod(const Context& ctx, const AbsenceTotals& totals, const PartSums& sums);
// `osoh`: (personal evaluation + management + special supplement) x (hours worked + free
// holiday hours) / month's hours, rounded half away to the heller; 0 without days worked in the
// main parts, outside the standard cycle or without daily hours.
Decimal osoh(const Context& ctx, const AbsenceTotals& totals, const Decimal& odpr);
// The prorated minimum wage X: monthly paid (min. wage / 8) x daily hours x (hours worked +
// free holiday hours) / month's hours; hourly paid (min. hourly wage / 8) x daily hours x
// hours worked. Nothing for a monthly-paid employee in a month of 0 hours.
std::optional<Decimal> prorated_minimum_wage(const Context& ctx, const AbsenceTotals& totals,
                                             const Decimal& odpr);
// `minmzda`: X rounded half away to whole crowns less basic wage, bonus and `osoh` when they
// fall short of it; never negative.
Decimal minmzda(const Context& ctx, const AbsenceTotals& totals, const Payslip& pvl);
// Whether the paid-holiday amount applies: not category 3, paid by the hour, standard cycle,
// kind 1 to 6; or `plasva` "A".
bool paid_holiday_applies(const Context& ctx);
// `placsvat`: average hourly earnings x KOEF x daily hours, rounded half away to the heller.
Decimal placsvat(const Context& ctx, const AbsenceTotals& totals);

Message overtime_limit_message();
Message parts_without_hours_message();
Message fund_mismatch_question();
Message missing_average_message();

// `vypocet1`: fills calc.sums and a new calc.pvl. False when the run must stop (the parts
// check, or No to the fund question); the payslip is then not to be stored.
bool vypocet1(Calculation& calc, std::span<const Part> parts, CalculationPort& port);

} // namespace kiv::calculation
