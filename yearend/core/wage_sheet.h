// The annual wage sheet (layout `truzav_3`): for every employee with archived payslips in the
// year, a block of the 81 rows of the row list (amounts, hours, days), each with a column per
// month from his archived payslip of that month and the amounts of his other parts archived in
// it, the year's total `celkem` (empty on the rows of wage rates), and a header with his
// personal data, marital status and dependants. Rows that are 0 in all twelve months are left
// out; an employee whose rows are all 0 has no sheet. The open month is never part of the sheet.
#pragma once

#include "prints/core/print.h"

#include <array>
#include <functional>

namespace kiv::yearend {

using kiv::decimal::Decimal;

inline constexpr int wage_sheet_row_count = 81;

// The captions of the row list in its order; the supplement rows carry "Přípl.:" and the
// supplement's name (`text1`..`text7` of the settings snapshot, trimmed), cut at 40 characters.
QStringList wage_sheet_captions(const std::array<QString, 7>& supplement_names);

// Whether row `index` holds a rate (the monthly and the hourly wage) rather than an amount of
// the month, so that its year has no total.
bool wage_sheet_row_is_rate(int index);

// The value of row `index` (0-based, in the list's order) of one month row.
Decimal wage_sheet_value(int index, const kiv::db::ResultSet& month_rows, int row);

// The month rows: every archived payslip of an employee of `kmen`, by employee and in the
// order of archiving, with his master data, the dependants text `vosoby`, the month's amounts
// of his other parts (`danzakl_d`, `spzakl_d`, `zpzakl_d`, `sppojist_d`, `zppojist_d`) and the
// marital status word `stavp`.
kiv::db::ResultSet wage_sheet_month_rows(kiv::db::Session& session);

// `nacti_m`: the sheets of every employee of `kmen` in ascending order as `c_tisk`, reporting
// "hotovo 33,33 %" before each employee.
kiv::db::ResultSet nacti_m(kiv::db::Session& session, const kiv::db::ResultSet& month_rows,
    const std::array<QString, 7>& supplement_names,
    const std::function<void(const QString&)>& progress = {});

// The print "Mzdové listy": preview and printer, an empty result goes to the preview too.
kiv::prints::PrintDecl wage_sheet_print();

} // namespace kiv::yearend
