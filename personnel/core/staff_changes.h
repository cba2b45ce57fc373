// Removal of an employee from the staff and his return to it. Removal sets the removal date
// `odchod` and the reason `ukon_pv` (0 "V evidenci" when none was chosen, so the payroll still
// counts him while the personnel lists show him as removed); return empties both and sets a new
// start date `nastup`. Nothing else of the row or of any other table changes.
#pragma once

#include "personnel/core/rights.h"
#include "platform/db/cursor.h"

#include <QDate>
#include <QString>

namespace kiv::personnel {

// The list of removed employees: the rows with a removal date.
void show_removed_only(kiv::db::Cursor& kmen);
// Whether the current row is of a removed employee.
bool is_removed(const kiv::db::Cursor& kmen);

struct Removal
{
    int cprac = 0; // 0: none chosen
    QDate odchod;
    int ukon_pv = 0; // 0 when no reason was chosen
};

struct Return
{
    int cprac = 0;
    QDate nastup;
};

enum class StaffProblem {
    none,
    no_right,
    no_employee, // removal: "Není zvolen pracovník k vyřazení"; return: no message
    no_date, // "Není zvolen datum odchodu k vyřazení" / "Není zvolen datum nástupu"
    not_found, // the chosen employee is not in the list any more
};

struct StaffCheck
{
    StaffProblem problem = StaffProblem::none;
    QString message; // Czech; empty where the form shows none
    bool ok() const { return problem == StaffProblem::none; }
};

inline constexpr const char16_t* removal_done = u"Zaměstnanec byl dočasně vyřazen";
inline constexpr const char16_t* return_done = u"Zaměstnanec byl zařazen zpět";

// Tests the removal and puts it into the buffer of the chosen employee's row of `kmen`, as the
// row is on the disk now; that row is current afterwards. The caller stores it by the save
// routine and confirms it with `removal_done` only when that stored it.
StaffCheck stage_removal(kiv::db::Cursor& kmen, const Removal& removal, const Rights& rights);
// The same for a return; `kmen` may be limited to the removed employees.
StaffCheck stage_return(kiv::db::Cursor& kmen, const Return& back, const Rights& rights);

} // namespace kiv::personnel
