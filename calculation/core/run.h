// "Výpočet mzdy" of one employee: from his inputs of the month to his payslip, computed whole
// in memory. The gross step, the zeroing of the whole-wage deduction, steps 1 to 4
// (`hromadny`) and the whole-wage transfer, in this order; questions and messages go through
// the port. Storing the result is apart (calculation/core/store.h), in one transaction.
#pragma once

#include "calculation/core/calculation.h"
#include "calculation/core/port.h"
#include "inputs/core/absences.h"
#include "inputs/core/deductions.h"
#include "personnel/core/settings.h"

#include <vector>

namespace kiv::calculation {

// The inputs of one employee's month.
struct EmployeeMonth
{
    Employee employee;
    std::vector<Part> parts;                                // his `cprap` rows, stored order
    int current_part = 0;                                   // the part the screen stands on
    std::vector<kiv::inputs::Absence> absences;             // his `pabs` rows
    std::vector<kiv::inputs::StandingDeduction> deductions; // his `ptrv` rows
};

enum class RunOutcome {
    Computed,         // calc holds the new payslip and the changed deductions
    NothingToCompute, // no part of employment: nothing changes, an old payslip stays
    Refused,          // the settings, the parts check or the clerk stopped the run: the old
                      // payslip goes and no new one is written
};

struct RunResult
{
    RunOutcome outcome = RunOutcome::Refused;
    QString refusal;  // the Czech text of the stop, as shown
    Calculation calc;
};

// `hromadny`: steps 1 to 4 in their run form on a payslip the gross step built.
void hromadny(Calculation& calc, CalculationPort& port);

// The whole calculation of one employee.
RunResult vypocet_mzdy(const kiv::personnel::Settings& settings, const EmployeeMonth& month,
                       bool roh_poz, CalculationPort& port);

// The working state of an employee whose payslip is stored, for corrections and single steps:
// the context, the absence totals and the sums of his parts as a run builds them (without its
// messages), the flags of step 1 as the stored gross gives them, and the stored payslip.
// Nothing when the settings refuse a run (the Czech text in `refusal`).
std::optional<Calculation> resume_calculation(const kiv::personnel::Settings& settings,
                                              const EmployeeMonth& month, const Payslip& stored,
                                              bool roh_poz, QString* refusal = nullptr);

// The month's amounts the calculation changed, as (row number, new amount).
struct DeductionChange
{
    std::int64_t record = 0;
    Decimal mes;
    friend bool operator==(const DeductionChange&, const DeductionChange&) = default;
};
std::vector<DeductionChange> changed_deductions(
    std::span<const kiv::inputs::StandingDeduction> before,
    std::span<const kiv::inputs::StandingDeduction> after);

Message nothing_to_compute_message();

} // namespace kiv::calculation
