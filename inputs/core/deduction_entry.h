// The entry of a standing deduction on the standing deductions form (`trv_srazky`): the working
// values of the deduction being entered (`smaz` clears them, `napln` loads them from a row), the
// kind and distraint lists, which boxes each kind opens, the checks of Save and what Save writes
// into `ptrv`. The start month is typed as "MM/YYYY" and stored as "MMYYYY"; amounts in whole
// crowns, at most five digits for the month's amount and six for the balance.
#pragma once

#include "inputs/core/deductions.h"
#include "personnel/core/rights.h"
#include "platform/db/cursor.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kiv::common {
class MessagePort;
}

namespace kiv::inputs {

struct DeductionEntry
{
    StandingDeduction values; // `cprac` is the employee of a new row
    QString exekuce_t; // the text of the kind of distraint
    QString datod_text; // the start month as typed ("MM/YYYY"); `values.datod` is not used
    friend bool operator==(const DeductionEntry&, const DeductionEntry&) = default;
};

// `smaz`: everything empty, amounts 0, both check boxes off.
DeductionEntry empty_deduction_entry(int cprac);
// `napln`: the current row of `ptrv`, texts without surrounding blanks (the empty entry when
// the cursor stands on no row).
DeductionEntry deduction_entry_of(const kiv::db::Cursor& ptrv);

// The kind list: "Typ trvalých srážek", then the thirteen kinds; line 0 changes nothing.
const QStringList& deduction_kind_lines();
void choose_deduction_kind(DeductionEntry& entry, int line);
// The distraint list: "Typ exekuce", "Fixní", "Přednostní", "Nepřednostní"; line 0 changes nothing.
const QStringList& distraint_lines();
void choose_distraint(DeductionEntry& entry, int line);

// Which boxes the kind opens: the balance for F, N and E; the distraint for E only.
bool balance_open(QStringView typsr);
bool distraint_open(QStringView typsr);

// The start month as shown ("MM/YYYY", empty when none stored).
QString datod_shown(QStringView stored);
// The typed start month as stored ("MMYYYY", "" for nothing typed) or the Czech refusal: one or
// two digits of a month 01 to 12, a slash, four digits of a year.
struct TypedDatod
{
    QString stored;
    std::optional<QString> refusal;
};
TypedDatod datod_of_typed(QStringView typed);
inline constexpr int mes_digits = 5;
inline constexpr int zbyvapu_digits = 6;

// The checks of Save before its question, in order: the kind ("Není vyplněn typ trvalé srážky"),
// the start month, the amounts, the account. Nothing when they pass.
// `with_account` false leaves the account to deduction_account_passes().
std::optional<QString> deduction_save_refusal(
    const DeductionEntry& entry, bool with_account = true);
// The payee's account, when one is typed, by the bank-account check (prefix and number by the
// weights of the Czech account rule, bank code present): each fault is shown as a warning, then
// "Nelze pokračovat , počet chyb: " with their number. True when it passes or is empty.
bool deduction_account_passes(const DeductionEntry& entry, const QString& jmeno,
    const QString& prijmeni, kiv::common::MessagePort& port);

// Whether Save asks "Není vyplněna částka trvalé srážky pokračovat ?": amount 0 without the
// whole-wage box.
bool asks_for_amount(const DeductionEntry& entry);
inline const QString amount_question
    = QStringLiteral("Není vyplněna částka trvalé srážky pokračovat ?");

// Nothing when the user may add, change and delete standing deductions (`gloprkiv`), else the
// Czech refusal.
std::optional<QString> deduction_change_refusal(const kiv::personnel::Rights& rights);

// Save: a new row appended for the entry's employee (`novy`), or the row `recno` changed; the
// kind's fields written as the form writes them (the balance for F, N, E, the distraint for E;
// other kinds keep what the row had). Buffered, the row current; the caller stores. Refused
// without `gloprkiv`, when a check fails or the edited row is gone.
std::optional<QString> put_deduction(kiv::db::Cursor& ptrv, const DeductionEntry& entry, bool novy,
    std::int64_t recno, const kiv::personnel::Rights& rights);

} // namespace kiv::inputs
