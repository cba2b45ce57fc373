// Writing parts of employment through a cursor of `cprap` (the screen stores them with its save
// routine), the zeroing of a part, and the deletion of an employee's payslip that every change of
// his parts brings, so that a payslip never outlives the parts it was computed from.
#pragma once

#include "calculation/core/parts.h"
#include "calculation/core/port.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

#include <optional>

namespace kiv::calculation {

// Puts every field of the part into the cursor's current row (buffered; the caller stores).
void write_part(kiv::db::Cursor& cprap, const Part& part);
// The current row of a `cprap` cursor as a part.
Part part_of_row(const kiv::db::Cursor& cprap);

// What a zeroing clears: every amount, hour, day and premium, and `prizakt`. Zeroing one part
// from the parts list also empties the agreement dates and its DP hours; "Vym. mzdy" keeps them.
enum class ZeroScope { Part, CalculatedWage };
Part zeroed_part(Part part, ZeroScope scope);

// Deletes the employee's payslip rows of the open period, in one transaction of its own (a
// savepoint when one is open). Refused, deleting nothing, when another user holds a lock on one
// of them; the Czech text says so.
std::optional<Message> drop_payslip(kiv::db::Session& session, int cprac);

// The message of a zeroing or deletion that failed and was rolled back.
Message operation_failed_message();

} // namespace kiv::calculation
