// The settlement screen's jobs, GUI-free: the fill of one employee or of every employee with
// its progress text, the search by number, the addition, the check of an edited row's number.
// Each job that writes refuses without `gloprkiv`.
#pragma once

#include "yearend/core/annual_fill.h"

#include "personnel/core/rights.h"

#include <functional>

namespace kiv::yearend {

inline const QString fill_one_question = QStringLiteral(
    "Naplnit znova položky ?\nVeškerá data u zaměstnance v ročním zúčtování budou přepsána !");
inline const QString fill_all_question
    = QStringLiteral("Veškeré záznami budou vyplněny znovu .Pokračovat ?");
inline const QString addition_question = QStringLiteral("Připočíst položky ke stávajícím ?");
inline const QString find_prompt = QStringLiteral("Zadejte prosím číslo pracovníka");
inline const QString nothing_to_find = QStringLiteral("Není co hledat");
inline const QString fill_done_text = QStringLiteral("Hotovo 100 %");

// "hotovo 33,33 %": the position (1 for the first) times 100 over the count, at most two
// decimals with a decimal comma, no trailing zeros.
QString fill_progress_text(int position, int count);

// "Pracovník s číslem: 12x nenalezen"
QString not_found_text(const QString& typed);

// The monthly minimum wage the fills and recomputations use (`mm_mes` of the row "VO").
Decimal settlement_minimum_wage(kiv::db::Session& session);

// The fill of one employee, refused without the right.
FillResult fill_one(kiv::db::Session& session, int cprac, const kiv::personnel::Rights& rights);

struct FillAllResult
{
    bool ok = true;
    int filled = 0;
    QStringList refusals; // one per employee whose row was not filled, in order
};

// Fills every employee of the master in stored order, those removed from the staff too;
// `progress` receives each text before the employee's fill and "Hotovo 100 %" at the end.
// An employee's refusal is collected and the run goes on with the next one.
FillAllResult fill_all(kiv::db::Session& session, const kiv::personnel::Rights& rights,
    const std::function<void(const QString&)>& progress = {});

// The addition of other employers' amounts to the employee's row and its recomputation, stored.
// False (nothing changed) without the right or without a row.
bool add_to_settlement(kiv::db::Session& session, int cprac, const AnnualAddition& add,
    const kiv::personnel::Rights& rights);

// An edited row (`record`, 0 for none) may carry the number `cprac` only when no other live row
// of the table has it: the refusal text, or nothing.
std::optional<QString> edited_number_refusal(
    kiv::db::Session& session, std::int64_t record, int cprac);

} // namespace kiv::yearend
