// The prints of the closing form's page "Tisk": the open month's lists, payslips, insurance,
// recapitulations, absences and bank payment orders, each a declaration of the one print
// mechanism (prints/core) over the current-month tables, with its layout `tmuzav_N`. None of
// them writes a table. The form runs a declaration through `prepare_print` and prints each of
// its layouts in turn; "Nezprac" prints the error text of the form's last closing run.
#pragma once

#include "prints/core/print.h"

#include <vector>

namespace kiv::closing_prints {

using kiv::prints::Built;
using kiv::prints::PrintContext;
using kiv::prints::PrintDecl;

// The context of a print of the page: a fresh snapshot of the settings, the open month and
// every employee.
PrintContext tisk_context(kiv::db::Session& session, const QString& company);

// The 23 prints of the page in the order of their buttons, caption and tool tip as shown.
const std::vector<PrintDecl>& tisk_prints();
// The print of a button caption ("Prikaz"), or null.
const PrintDecl* tisk_print(const QString& caption);

// "Nezprac": the error text of the last run as the one row of its layout; nothing to print
// while the text is empty.
PrintDecl nezprac_print(const QString& hlchyb);

// "Trval" warns before it prints and goes on whatever the answer.
inline const QString trval_warning = QStringLiteral(
    "Upozornění:\n pokud se nic neměnilo lze vytisknout, jinak se data přepočítají až v měsíční "
    "uzávěrce !!!\n DOPORUČENÍ - TISK AŽ PO SKONČENÍ OSTRÉ UZÁVĚRKY ");
// The order question of "Mvl" and "Vyplaty": Yes by number, No by surname.
inline const QString order_question = QStringLiteral("Třídit dle  Čísla (Ano) / Příjmení (NE) ");
// "Trvprik" lists the creditors' faulty accounts and prints all the same.
inline const QString faulty_creditor_accounts
    = QStringLiteral("Chybné účty příjemců trvalých srážek (příkaz se přesto vytiskne):");
// The header note of "Pojiura" when a covered month lies in the previous year, whose secondary
// parts are not archived.
inline const QString previous_year_parts_missing = QStringLiteral(
    "Vedlejší pracovní poměry minulého roku nejsou archivovány, jejich základy chybí.");

// The builders, for the tests of their rows.
Built build_bezhotovost(kiv::db::Session& s, const PrintContext& c);
Built build_hlaseni(kiv::db::Session& s, const PrintContext& c);
Built build_mvl(kiv::db::Session& s, const PrintContext& c);
Built build_nahrady(kiv::db::Session& s, const PrintContext& c);
Built build_neprit(kiv::db::Session& s, const PrintContext& c);
Built build_pojiura(kiv::db::Session& s, const PrintContext& c);
Built build_polrekap(kiv::db::Session& s, const PrintContext& c);
Built build_pojistne(kiv::db::Session& s, const PrintContext& c);
Built build_postpo(kiv::db::Session& s, const PrintContext& c);
Built build_pracvyk(kiv::db::Session& s, const PrintContext& c);
Built build_prehled(kiv::db::Session& s, const PrintContext& c);
Built build_prikaz(kiv::db::Session& s, const PrintContext& c);
Built build_prrekap(kiv::db::Session& s, const PrintContext& c);
Built build_rejstrik(kiv::db::Session& s, const PrintContext& c);
Built build_rekapii(kiv::db::Session& s, const PrintContext& c);
Built build_rozuct(kiv::db::Session& s, const PrintContext& c);
Built build_stravne(kiv::db::Session& s, const PrintContext& c);
Built build_trval(kiv::db::Session& s, const PrintContext& c);
Built build_trvprik(kiv::db::Session& s, const PrintContext& c);
Built build_vyplaty(kiv::db::Session& s, const PrintContext& c);
Built build_exekuce(kiv::db::Session& s, const PrintContext& c);

// The three periods of "Pojiura" for the open period "MMYYYY": two months before, one month
// before, the open one; a month before January lies in December or November of the year before.
std::array<QString, 3> pojiura_periods(const QString& vyub);

} // namespace kiv::closing_prints
