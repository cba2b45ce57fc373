// The yearly printouts of the year closing form's page "Tisk": net pay, the recapitulation of
// the sickness-insurance absences, the income of the year, the annual wage sheets, the union
// fees and the agreements to complete a job. They read the year archives (and some the open
// month), so they are printed before the year closing run empties them. Each is a declaration
// of the one print mechanism (prints/core) with its layout `truzav_N`; none writes a table.
#pragma once

#include "prints/core/print.h"

#include <vector>

namespace kiv::yearend {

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

} // namespace kiv::yearend
