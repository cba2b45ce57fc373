// New employee numbers. A new employee gets one more than the highest number ever used: rows
// marked deleted count, and so do the rows of every employee-keyed table, so the rows of a
// deleted or renumbered employee never pass to a new one. The number is given out inside the
// transaction that stores the new row, and the unique tag `cprac` of `kmen` (live rows) stops
// two PCs from storing the same number.
#pragma once

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/store_result.h"

#include <QList>
#include <QString>
#include <optional>

namespace kiv::personnel {

inline constexpr const char16_t* cprac_exhausted
    = u"Nelze přidělit nové číslo zaměstnance: čísla 1 až 9999 jsou vyčerpána.";

// The highest employee number held by any row, deleted ones included, of `kmen` and of the
// employee-keyed tables that the session's catalog declares; 0 when there is none.
int highest_cprac_ever(kiv::db::Session& session);

// A row that holds an employee number: its table and record number.
struct NumberedRow
{
    QString table;
    std::int64_t recno = 0;
    bool deleted = false;
    friend bool operator==(const NumberedRow& a, const NumberedRow& b)
    {
        return a.table == b.table && a.recno == b.recno;
    }
};

// Every row, deleted ones included, of `kmen`, of the employee-keyed tables and of the tables
// outside them that carry an employee number (`kmen_deleni`, `stalpla`, `mp`), that holds the
// number `cprac`; tables the session's catalog does not declare are skipped.
QList<NumberedRow> cprac_uses(kiv::db::Session& session, int cprac);

// The number the next new employee would get now, or nothing when it would exceed 9999.
// Forms may show it; the number actually given is decided when the row is stored.
std::optional<int> next_cprac(kiv::db::Session& session);

struct NewEmployeeStore
{
    kiv::db::StoreResult store;
    int cprac = 0; // the number given, 0 when nothing was stored
    QString message; // Czech reason when no number could be given
    bool ok() const { return cprac != 0 && store.ok(); }
};

// Stores the appended row on which `kmen` stands (a cursor on `kmen`, row or table buffering)
// with the next number, in one transaction of `session` (the cursor's session). On a refusal
// the buffer is left as it was, with `cprac` back at its earlier value.
NewEmployeeStore store_new_employee(kiv::db::Session& session, kiv::db::Cursor& kmen);

// The same, but the row gets `preferred` (the number the entry was started with) when no row
// holds it except the rows `own` (those stored for this very entry); otherwise the next number.
NewEmployeeStore store_new_employee(kiv::db::Session& session, kiv::db::Cursor& kmen,
    int preferred, const QList<NumberedRow>& own);

} // namespace kiv::personnel
