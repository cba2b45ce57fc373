// The families of the catalogue's prints kept in files of their own, each a list of print
// declarations that the catalogue takes in by number; and the small pieces they share.
#pragma once

#include "prints/core/catalogue.h"

#include <vector>

namespace kiv::prints {

std::vector<PrintDecl> payment_list_prints(); // 16 to 19
std::vector<PrintDecl> year_to_date_prints(); // 20 to 22
std::vector<PrintDecl> recap_prints(); // 23, 24, 27, 29
std::vector<PrintDecl> list_prints(); // 25, 26, 28, 30

// Asks a Yes/No question under "Hlášení" with the information icon; true for Yes.
bool ask_yes_no(kiv::common::MessagePort& port, const QString& question);

inline const QString print17_current_only = QStringLiteral("Tato fukce jde jen na aktuální období");
inline const QString print22_current_only
    = QStringLiteral("Tato volba umožňuje jen tisk z aktuálního období");

// Builders of prints 16 to 30 for the tests of their rows (the questions of prints 21, 24 and
// 25 are steps and come after these).
Built build_transfers(kiv::db::Session& s, const PrintContext& c); // 16
Built build_deduction_orders(kiv::db::Session& s, const PrintContext& c); // 17
Built build_wage_orders(kiv::db::Session& s, const PrintContext& c); // 18
Built build_postal_orders(kiv::db::Session& s, const PrintContext& c); // 19
Built build_ytd_bases(kiv::db::Session& s, const PrintContext& c); // 20
Built build_net_incomes(kiv::db::Session& s, const PrintContext& c); // 21
Built build_accident_bases(kiv::db::Session& s, const PrintContext& c); // 22
Built build_gross_incomes(kiv::db::Session& s, const PrintContext& c); // 23
Built build_payroll_sheets(kiv::db::Session& s, const PrintContext& c); // 24
Built build_absence_recap(kiv::db::Session& s, const PrintContext& c); // 25
Built build_insurer_notices(kiv::db::Session& s, const PrintContext& c); // 26
Built build_name_recap(kiv::db::Session& s, const PrintContext& c); // 27
Built build_supplements(kiv::db::Session& s, const PrintContext& c); // 28
Built build_name_recap_tax(kiv::db::Session& s, const PrintContext& c); // 29
Built build_work_statement(kiv::db::Session& s, const PrintContext& c); // 30

} // namespace kiv::prints
