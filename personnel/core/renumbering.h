// The change of an employee's number. It rewrites `cprac` in every live row of the employee in
// every declared table keyed by employee number (employee_tables: `kmen`, the employee-keyed
// tables in the order of renumber_tables, the payments tables that name him, `kmen_deleni` and
// `stalpla`, and any table declared later), all in one transaction: a refusal in any
// table leaves every table as it was. The survey statistics `mp` keep the old number. The new
// number must be a whole number from 1 to 9999 that no row of any of these tables holds,
// deleted rows included, so no data of an earlier or deleted employee passes to this one.
#pragma once

#include "personnel/core/rights.h"
#include "platform/db/session.h"
#include "platform/db/store_result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kiv::personnel {

// The tables rewritten, in their order: employee_tables(catalog, renumbering).
QStringList renumbered_tables(const kiv::db::Catalog& catalog);

enum class RenumberProblem {
    none,
    no_right,
    no_new_number, // "Není zvolено nové číslo "
    no_old_number, // "Není zvoleno původní číslo "
    out_of_range, // "Nové číslo není v předepsaném intervalu (1-9999) "
    number_in_use, // a live employee has it: "Toto číslo již v databázi zaměstnanců existuje :"
    number_used_before, // only deleted rows or other tables hold it
    employee_gone, // the chosen employee is no longer in `kmen`
    refused, // a store was refused: see `table`, `store`
};

struct RenumberCheck
{
    RenumberProblem problem = RenumberProblem::none;
    QString message; // Czech
    bool ok() const { return problem == RenumberProblem::none; }
};

// The tests before the question, in order: the new number, the employee, the interval, the new
// number unused. `ncislo` is the number as typed (0: none).
RenumberCheck check_renumbering(
    kiv::db::Session& session, int oldcislo, kiv::decimal::Decimal ncislo);

// "Opravdu provést přečíslování ?" with both numbers.
QString renumbering_question(int oldcislo, int ncislo);

struct RenumberResult
{
    RenumberCheck check;
    QString table; // the table whose store was refused
    kiv::db::StoreResult store;
    QList<std::pair<QString, int>> rows; // rows rewritten per table, in order
    bool ok() const { return check.ok(); }
};

// Renumbers the employee after the tests (run again inside the transaction, as another PC may
// have taken the number meanwhile). On success gives "Záznam byl změněn " as the message.
RenumberResult renumber_employee(
    kiv::db::Session& session, int oldcislo, kiv::decimal::Decimal ncislo, const Rights& rights);

inline constexpr const char16_t* renumbering_done = u"Záznam byl změněn ";

} // namespace kiv::personnel
