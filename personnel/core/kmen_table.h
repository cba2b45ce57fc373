// The employee master `kmen`: one row per employee, key `cprac` (1 to 9999). One declaration
// for every reader and writer: the personnel part, the staff state, the carried values and the
// payroll part, 108 fields in all. The tag `cprac` is unique over live rows, so two PCs cannot
// store the same employee number.
#pragma once

#include "platform/db/table.h"

#include <QStringList>

namespace kiv::personnel {

inline constexpr int cprac_min = 1;
inline constexpr int cprac_max = 9999;

kiv::db::TableDecl kmen_table();

// The field groups of the row, in declaration order.
// Personnel part (the employee record form's pages), from `cprac` to `praccykl`.
const QStringList& kmen_personnel_fields();
// Staff state: `odchod`, `ukon_pv`.
const QStringList& kmen_staff_fields();
// Values carried by the closings and the profit shares, without a control on the record form.
const QStringList& kmen_carried_fields();
// Payroll part, edited by the payroll-data form, the advances and the closings; `denuvaz` is
// in the personnel part. `celkmzdy`, `hod_dpc` and `hod_end` come last.
const QStringList& kmen_payroll_fields();
// The fields the employee record form never writes: `celkmzdy`, `hod_dpc`, `hod_end`.
const QStringList& kmen_fields_outside_record_form();

} // namespace kiv::personnel
