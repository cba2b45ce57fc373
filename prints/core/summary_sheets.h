// The summary payroll sheets of the form `mzlist_sumar` ("Mzdové listy-výběr položek pro pp
// typu A"): every employee's archived payslips of a range of closed months summed into one
// sheet of 35 items, `C_ZOBRAZ`, with the find by employee number.
#pragma once

#include "platform/db/session.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <optional>
#include <vector>

namespace kiv::prints {

inline const QString summary_title = QStringLiteral("Mzdové listy-výběr položek pro pp typu A");
inline const QString no_period_from = QStringLiteral("Není zvoleno období od");
inline const QString period_from_after_to = QStringLiteral("Období od>do ");
inline const QString find_prompt = QStringLiteral("Zadejte číslo zaměstnance");
inline const QString find_title = QStringLiteral("Číslo zaměstnance");
inline const QString nothing_to_find = QStringLiteral("Není co hledat");
inline const QString print_question = QStringLiteral("Vytisknout aktuální záznam (ANO), vše (NE)");
inline const QString summary_layout = QStringLiteral("TMZLIST_SUMAR");
// "Zaměstnanec s číslem: 111 neexistuje ".
QString no_such_sheet(const QString& typed);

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

// The names of the seven supplements, `text1` to `text7`, from the settings row "P2", trimmed.
std::array<QString, 7> sheet_supplement_names(kiv::db::Session& session);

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

// What the layout gets besides the rows: the range "od", "do" as "03/2007" and the supplement
// names `text1` to `text7`.
QVariantMap sheet_variables(
    const QString& od, const QString& po, const std::array<QString, 7>& supplement_names);

// The sheets printed: only the row `current`, or every row with an employee number above 0.
kiv::db::ResultSet sheets_to_print(
    const kiv::db::ResultSet& sheets, int current, bool only_current);

} // namespace kiv::prints
