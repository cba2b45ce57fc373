// The entry of the absences of the month (`pabs`) on the absence form: the settings and the
// employee's values the form reads, the working values of the absence being entered, the kind
// list, the date check that proposes the counts, the tests of New, Save and Find, and what Save
// and the start of an edit write into the row. Days are calendar or working days, hours two
// decimals; nothing here is rounded.
#pragma once

#include "inputs/core/absences.h"
#include "personnel/core/settings.h"
#include "platform/db/cursor.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <variant>

namespace kiv::inputs {

// The settings the form reads (`nacti1`).
struct AbsenceSettings
{
    QString vo; // the period's month, two characters
    QString rok; // its year, four characters
    QString vyob; // the whole period text
    Decimal maxdnp; // first limit of the daily base (row VO)
    Decimal dnppro; // per cent between the limits (row P1)
    Decimal maxdnp2; // second limit (row P2)
    QString davkynpano; // "A" when the employer pays the benefits (row P2, trimmed, capitals)
};
AbsenceSettings absence_settings(const kiv::personnel::Settings& settings);

// The employee's values the form reads of `kmen` (`nacti2` and the panel).
struct AbsenceEmployee
{
    int cprac = 0;
    QString prijmeni, jmeno;
    int ukon_pv = 0;
    int vyz_osoby = 0;
    Decimal prunahpz, prudnpz, vymzold, denuvaz, dovnar, dovcer, dovkra;
};
// The current row of a `kmen` cursor; the empty employee at either end.
AbsenceEmployee absence_employee(const kiv::db::Cursor& kmen);

// The working values of the absence being entered or shown.
struct AbsenceEntry
{
    int cprac = 0;
    QString typabs, nazabs;
    QDate datod, datdo;
    Decimal pocpra, pochod, kcsabs;
    int kaldny = 0;
    QString typrp;
};
// `napln`: the current row of a `pabs` cursor for the employee `cprac` (the empty entry when
// the cursor stands on no row).
AbsenceEntry absence_entry_of(const kiv::db::Cursor& pabs, int cprac);
// `smaz`: a new absence of the employee: no kind, the period month's first and last day, counts
// 0, part "A".
AbsenceEntry new_absence_entry(int cprac, const AbsenceSettings& settings);

// The kind list: "Typ evidence nepřítomnosti", then "D...Dovolená" to
// "Z...Základní(náhradní) vojenská služba". Line 0 chooses nothing.
const QStringList& absence_kind_lines();
// Choosing a line sets the kind and its name; line 0 (or a line out of range) changes nothing.
void choose_absence_kind(AbsenceEntry& entry, int line);

// The date check, run as the clerk leaves "Do": the refusal (two lines, the second
// "Nelze uložit tento záznam !!! "), or the counts it proposes: calendar days, working days
// (Monday to Friday) and hours (working days x daily hours). `stored` are the employee's stored
// absences, `edited` the record of the one being edited (0 for a new one), left out of the
// holiday sum.
struct DateCheck
{
    std::optional<QString> refusal;
    int kaldny = 0;
    Decimal pocpra, pochod;
    bool ok() const { return !refusal; }
};
DateCheck date_check(const AbsenceEntry& entry, const AbsenceSettings& settings,
    const AbsenceEmployee& employee, std::span<const Absence> stored, std::int64_t edited);
// Puts the proposed counts into the entry.
void take_counts(AbsenceEntry& entry, const DateCheck& check);

// What the last passing check (or the loaded row of an edit) was made on. Save checks again
// when the dates or the kind changed since, so the stored counts always belong to the stored
// dates; otherwise the counts typed over the proposed ones stand.
struct CheckedDates
{
    QDate datod, datdo;
    QString typabs;
    bool valid = false;
};
CheckedDates checked_dates_of(const AbsenceEntry& entry);
bool check_still_holds(const AbsenceEntry& entry, const CheckedDates& checked);

// " Pozor,zaměstnanec je vyjmutý nebo vyřazený ze stavu " for New of an employee not in the staff.
std::optional<QString> new_absence_refusal(const AbsenceEmployee& employee);
// "Není vyplněn typ evidence nepřítomnosti" for Save without a kind.
std::optional<QString> save_absence_refusal(const AbsenceEntry& entry);

// Save: the entry's values into the cursor's current row (a new row is appended first, for the
// entry's employee), with the liquidation cleared. Buffered; the caller stores.
void stage_absence(kiv::db::Cursor& pabs, const AbsenceEntry& entry, bool append);
// The start of an edit: the liquidation of the current row cleared (amount, mark, daily base and
// the nine band fields). Buffered; the caller stores at once.
void clear_liquidation(kiv::db::Cursor& pabs);
// Whether the current row is liquidated.
bool is_liquidated(const kiv::db::Cursor& pabs);

// The answer of Find ("Zadejte číslo zaměstnance: "): the number sought, nothing for 0 or an
// empty answer ("Není co hledat"), or the Czech refusal of a text that is not a number.
std::variant<std::optional<int>, QString> employee_number_answer(QStringView typed);
inline const QString nothing_to_find_text = QStringLiteral("Není co hledat");

} // namespace kiv::inputs
