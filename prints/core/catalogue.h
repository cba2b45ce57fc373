// The print catalogue `t_mzdy` ("Sestavy-prohlížení a tisk"): its thirty prints as
// declarations, in their numbers' order, and its caption. The prints of the open or of one
// closed month read the current-month tables or the year archives by the context's mode.
// A print not in this version says so when chosen.
#pragma once

#include "prints/core/print.h"

namespace kiv::prints {

inline const QString catalogue_title = QStringLiteral("Sestavy-prohlížení a tisk");

// "Sestavy-prohlížení a tisk - Výplatní období: 05/2007" for the open period "052007".
QString catalogue_caption(const QString& vyub);

// The thirty prints, numbers 1 to 30 in order.
const std::vector<PrintDecl>& catalogue_prints();
// The print of a number, or null.
const PrintDecl* catalogue_print(int number);
// A print of the catalogue with its layouts (TKIVS<n> when none are named) and report file (the
// first layout's name in lower case); its caption is set from the catalogue's list.
PrintDecl catalogue_decl(int number, Builder build, QStringList layouts = {});

inline const QString print5_not_implemented
    = QStringLiteral("Tato sestava není prozatím implementována ");

// The builders of the prints of this version, for the tests of their rows.
Built build_advances(kiv::db::Session& session, const PrintContext& context); // 1
Built build_unprocessed(kiv::db::Session& session, const PrintContext& context); // 2
Built build_wages(kiv::db::Session& session, const PrintContext& context); // 3
Built build_payslips(kiv::db::Session& session, const PrintContext& context); // 4
Built build_item_recap(kiv::db::Session& session, const PrintContext& context); // 6
Built build_deductions(kiv::db::Session& session, const PrintContext& context); // 7
Built build_meal_allowance(kiv::db::Session& session, const PrintContext& context); // 9

// The totals of the payslip items that the month's prints give their layouts: the report
// variable and the payslip fields it adds up. Each print adds its own further totals.
using PayslipTotal = std::pair<const char*, QStringList>;
const std::vector<PayslipTotal>& payslip_item_totals();

// The select list of every field of a declared table under an alias.
QString all_fields(const kiv::db::Catalog& catalog, const QString& table, const QString& alias);

// The marital status word of the payroll sheets from `stav` and the sex `pohl` (1 man, 0 woman):
// "svobod.", "ženatý"/"vdaná", "rozved.", "ovdov."; any other value gives "".
QString marital_word(int stav, int pohl);

} // namespace kiv::prints
