// The summary payroll sheets of the form `mzlist_sumar` ("Mzdové listy-výběr položek pro pp
// typu A"): every employee's archived payslips of a range of closed months summed into one
// sheet of 35 items, `C_ZOBRAZ`, with the find by employee number.
#pragma once

#include "platform/db/session.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kiv::prints {

inline const QString summary_title = QStringLiteral("Mzdové listy-výběr položek pro pp typu A");
inline const QString no_period_from = QStringLiteral("Není zvoleno období od");
inline const QString period_from_after_to = QStringLiteral("Období od>do ");

// One item of the sheet: its column (`a1`..`a38`), its caption (empty for a supplement, whose
// name is `text<supplement>` of the settings) and the payslip fields added and subtracted.
struct SheetItem
{
    QString column;
    QString caption;
    QStringList plus;
    QStringList minus;
    int supplement = 0; // 1..7 for the supplements
};
const std::vector<SheetItem>& sheet_items();

// The refusal of a range of periods ("MMYYYY"), or nothing.
std::optional<QString> sheet_range_refusal(const QString& od, const QString& po);

// `C_ZOBRAZ`: one row per employee with an archived payslip whose period lies between `od`
// and `po` (as text, both included), by employee number; `jmeno` and `str` from his last
// archived payslip of the range, the items summed.
kiv::db::ResultSet build_summary_sheets(
    kiv::db::Session& session, const QString& od, const QString& po);

// The row of the typed employee number, read as a whole number and nothing else; -1 when the
// text is no number or no sheet has it.
int find_sheet(const kiv::db::ResultSet& sheets, const QString& typed);

// The sheets printed: only the row `current`, or every row with an employee number above 0.
kiv::db::ResultSet sheets_to_print(
    const kiv::db::ResultSet& sheets, int current, bool only_current);

} // namespace kiv::prints
