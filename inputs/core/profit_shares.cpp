/*
 * Sets one of two profit-share amounts to zero in each row the cursor walks and records in
 * `prizhv` which one, 1 for advances and 2 otherwise. The confirming question is only worded here;
 * asking it is left to the caller.
 */
#include "inputs/core/profit_shares.h"

#include "platform/db/value.h"

namespace kiv::inputs {

using kiv::decimal::Decimal;

QString profit_share_question(ProfitShareReset reset)
{
    return reset == ProfitShareReset::advances
        ? QStringLiteral("Chcete opravdu vymazat zálohy podílů na HV ?")
        : QStringLiteral("Chcete opravdu vymazat doplatky podílů na HV ?");
}

std::optional<QString> reset_profit_shares(
    kiv::db::Cursor& kmen, ProfitShareReset reset, const kiv::personnel::Rights& rights)
{
    if (!rights.gloprkiv)
        return QString::fromUtf16(kiv::personnel::no_right_text);
    const bool advances = reset == ProfitShareReset::advances;
    // With no rows the loop is skipped and the result is still success. The cursor is not returned
    // to its earlier row.
    for (bool on = kmen.first(); on; on = kmen.next()) {
        kmen.replace(advances ? u"zalhv" : u"doplhv", Decimal(0));
        kmen.replace(u"prizhv", Decimal(advances ? 1 : 2));
    }
    return std::nullopt;
}

} // namespace kiv::inputs
