// The calculation context of one employee's month: the period, calendar and rates read from
// the settings (`nacti1`), the employee and his current part of employment (`nacti2`). One
// value per run; nothing in it survives into the next employee.
#pragma once

#include "calculation/core/employee.h"
#include "calculation/core/parts.h"
#include "personnel/core/period.h"
#include "personnel/core/settings.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

namespace kiv::calculation {

// Values of `nacti1`, named as the calculation names them.
struct Rates
{
    kiv::personnel::Period vyob = kiv::personnel::Period::of(1, 2000); // the period
    QString minfo;               // its month, "01" to "12"
    Decimal minzp;               // monthly minimum wage: minimum health base, bonus threshold
    Decimal minmes;              // monthly minimum wage for the top-up
    Decimal minhod;              // hourly minimum wage
    Decimal pr1, pr2;            // overtime rates as fractions (25 % is 0.25)
    Decimal limitph;             // yearly limit of overtime hours, 0 = none
    QString ohpr;                // "A": the union fee includes the benefits
    Decimal zpstat;              // health base paid by the state
    std::array<QString, 7> text; // names of supplements 1 to 7, trimmed
    std::array<Decimal, 7> saz;  // their rates
    std::array<QString, 7> kod;  // their methods, trimmed: "P", "S" or empty
    int svat = 0;                // paid holidays on working days of the month
    int pradni = 0;              // working days of the month, paid holidays not counted
    int sv1 = 0, sv2 = 0, sv3 = 0; // the days of those holidays, 0 = none
};

// Why a run cannot start on these settings (a missing row, a period that is not valid, a
// month without working days, which every divisor of the month's fund would be), in Czech;
// nothing when it can.
std::optional<QString> settings_refusal(const kiv::personnel::Settings& settings);

// `nacti1`: the rates of the current period. Missing rows read as empty and 0; a run checks
// them first with settings_refusal.
Rates nacti1(const kiv::personnel::Settings& settings);

struct Context
{
    Rates rates;
    Employee emp;
    QString jmeno;     // first name, a blank and surname, both trimmed
    Decimal zalmes;    // advance of the month: the master's when above 0, else 0
    // The current part: the one the screen stands on (identification copied to the payslip).
    Part part;
    // Days worked of the main parts: the days by which the insurance step divides.
    Decimal pocdni;
};

// `nacti2`: the employee and the part `current` of his parts (the first when out of range,
// defaults of a new part when he has none).
Context nacti2(const Rates& rates, const Employee& employee, std::span<const Part> parts,
               int current = 0);

// Defaults of a new part: kind "A0", the employee's cost centre, member mark and bonus
// percentage, all amounts 0.
Part new_part(const Employee& employee);

} // namespace kiv::calculation
