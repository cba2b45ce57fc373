// New employee numbers. A new employee gets one more than the highest number ever used: rows
// marked deleted count, and so do the rows of every employee-keyed table, so the rows of a
// deleted or renumbered employee never pass to a new one. The number is given out inside the
// transaction that stores the new row, and the unique tag `cprac` of `kmen` (live rows) stops
// two PCs from storing the same number.
#pragma once

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/store_result.h"

#include <QString>
#include <optional>

namespace kiv::personnel {

inline constexpr const char16_t* cprac_exhausted
    = u"Nelze přidělit nové číslo zaměstnance: čísla 1 až 9999 jsou vyčerpána.";

// The highest employee number held by any row, deleted ones included, of `kmen` and of the
// employee-keyed tables that the session's catalog declares; 0 when there is none.
int highest_cprac_ever(kiv::db::Session& session);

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

} // namespace kiv::personnel
