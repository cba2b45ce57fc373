// The yearly printouts of the year closing form's page "Tisk": net pay, the recapitulation of
// the sickness-insurance absences, the income of the year, the annual wage sheets, the union
// fees and the agreements to complete a job. They read the year archives (and some the open
// month), so they are printed before the year closing run empties them. Each is a declaration
// of the one print mechanism (prints/core) with its layout `truzav_N`; none writes a table.
#pragma once

#include "prints/core/print.h"

#include <vector>

namespace kiv::yearend {

using kiv::prints::Built;
using kiv::prints::PrintContext;
using kiv::prints::PrintDecl;

// The context of a print of the page: a fresh snapshot of the settings, the period as it
// stands ("132006" or the open December), every employee. The layouts read the snapshot's
// variables and the year `aktualrok`.
PrintContext year_print_context(kiv::db::Session& session, const QString& company);

// The six prints in the order of their buttons: "Čistá mzda", "Rekapitulace DNP", "Příjem za
// rok", "Mzdové listy", "ROH", "DPP za rok".
const std::vector<PrintDecl>& year_prints();
const PrintDecl* year_print(const QString& caption);

// The output name of the income of the year when it goes to a file.
inline const QString year_income_output_name = QStringLiteral("Uhrn_prijmu");

// The builders, for the tests of their rows.
// `c_tisk`: per employee of `kmen` with archived payslips, the year's net pay, sickness
// benefits, tax bonus and the count of months with net pay (`poc`); name from the last month.
Built build_year_net_pay(kiv::db::Session& s, const PrintContext& c);
// `c_tisk`: every archived liquidated absence of an employee of `kmen`, with his name.
Built build_year_absences(kiv::db::Session& s, const PrintContext& c);
// `C_VSE`: per employee of `kmen`, the income, insurance and tax of the year from the archived
// and the open month's payslips (every month with any amount) and the insurance of his other
// parts of employment, with his permanent address and the text of his dependants (`deti`).
Built build_year_income(kiv::db::Session& s, const PrintContext& c);
// `c_tisk`: per employee of `kmen`, his union fees of the open month and of the archives, and
// the sum in words (`r_slov`, whole crowns, "minus" before a negative sum).
Built build_year_union_fees(kiv::db::Session& s, const PrintContext& c);
// `c_tisk`: the year's payslips of DPP employees with income and every part of kind "DP",
// archived and of the open month, by employee and period.
Built build_year_dpp(kiv::db::Session& s, const PrintContext& c);

} // namespace kiv::yearend
