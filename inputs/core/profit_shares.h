// The profit shares (`podilhv`): before a month in which profit shares are paid, the advances
// `zalhv` or the final payments `doplhv` of every employee (removed ones too) are cleared and the
// switch `prizhv` tells the next real closing how to book the month's share (1: as the new
// advance, 2: as the new final payment). Changing the employees' data needs `gloprkiv`.
#pragma once

#include "personnel/core/rights.h"
#include "platform/db/cursor.h"

#include <QString>
#include <optional>

namespace kiv::inputs {

enum class ProfitShareReset {
    advances, // "Zálohy podílů na HV": zalhv 0, prizhv 1
    final_payments, // "Doplatky podílů na HV": doplhv 0, prizhv 2
};

// The question of the button (Yes and No, information icon, Yes preselected, "Hlášení").
QString profit_share_question(ProfitShareReset reset);
inline const QString profit_shares_done = QStringLiteral("Vymazáno");

// Puts the new values of every live row of `kmen` into the cursor's buffer (table buffering);
// the caller stores them all at once. Nothing is buffered without `gloprkiv`: then the Czech
// refusal.
std::optional<QString> reset_profit_shares(
    kiv::db::Cursor& kmen, ProfitShareReset reset, const kiv::personnel::Rights& rights);

} // namespace kiv::inputs
