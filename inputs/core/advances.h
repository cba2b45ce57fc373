// The wage advances of the month (`zalohy`): the standing advance `zaltrv` of every employee
// (removed ones too) becomes the month's advance `zalmes`; single advances of the month are typed
// in the list; the lists of the advances to pay, for the bank and for the post, with the notes
// and coins each advance needs. Amounts in crowns; an advance is never negative.
#pragma once

#include "personnel/core/rights.h"
#include "platform/db/cursor.h"
#include "platform/db/result_set.h"
#include "platform/db/session.h"
#include "platform/decimal/decimal.h"

#include <QString>
#include <optional>

namespace kiv::inputs {

inline const QString advances_question = QStringLiteral("Zpracovat zálohy na tento měsíc ?");
inline const QString advances_done = QStringLiteral("Zpracování ok");
inline const QString advances_print_question
    = QStringLiteral("Tisknout seznam : ? \nBanka a ostatní (ANO)\nPosta (NE)");

// "Zprac. záloh": `zalmes` = `zaltrv` for every live row of `kmen`, into the cursor's buffer
// (table buffering); the caller stores them all at once. Without `gloprkiv` nothing is buffered
// and the Czech refusal is given.
std::optional<QString> process_advances(
    kiv::db::Cursor& kmen, const kiv::personnel::Rights& rights);

// The month's advance typed for the current row: refused (with the Czech reason) when negative
// or without `gloprkiv`; otherwise put into the buffer.
std::optional<QString> put_advance(
    kiv::db::Cursor& kmen, kiv::decimal::Decimal zalmes, const kiv::personnel::Rights& rights);

// Which list to print: the bank and the others (place of payment not "P"), or the post ("P").
enum class AdvanceList { bank_and_others, post };

// The list of advances to pay `c_tisk`: every field of `kmen` for the employees in the staff with
// the place of payment of the list (trimmed, in capitals) and an advance above 0, ordered by
// place of payment and surname. The print adds the counts of notes and coins of `zalmes`.
kiv::db::ResultSet advance_list(kiv::db::Session& session, AdvanceList list);
// The header of the post list `c_hlavicka`: `obsah1`, `ulice`, `posta`, `banka`, `ucet` of the
// settings row "VO".
kiv::db::ResultSet advance_list_header(kiv::db::Session& session);
// The period for the printed lists, "MM/YYYY" from the stored "MMYYYY".
QString advance_list_period(const QString& vo);
// The layouts of the two lists.
QString advance_list_layout(AdvanceList list);

} // namespace kiv::inputs
