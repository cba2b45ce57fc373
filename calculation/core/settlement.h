// The take-over of the annual tax settlement into the payslip ("Daň vyúčtov.", `danrok`): the
// settlement table `rvd` as far as the payroll reads it (one row per employee, `danvyr` the
// result: positive an overpayment returned to the employee, negative an underpayment), and the
// period in which its result was taken over (`obdprev`, "MMYYYY" like `vo`), so that taking the
// same settlement over in a second month is asked about first. Whole crowns.
#pragma once

#include "calculation/core/port.h"
#include "personnel/core/period.h"
#include "platform/db/session.h"
#include "platform/decimal/decimal.h"

#include <optional>

namespace kiv::calculation {

using kiv::decimal::Decimal;

kiv::db::TableDecl rvd_table();

struct Settlement
{
    std::int64_t record = 0;
    int cprac = 0;
    Decimal danvyr;
    QString obdprev; // the period in which `danvyr` entered a payslip, empty when never
};

// The employee's settlement row, or nothing.
std::optional<Settlement> read_settlement(kiv::db::Session& session, int cprac);

// `danrok`: the settlement's result with the opposite sign; 0 without a settlement.
Decimal settlement_danrok(const std::optional<Settlement>& s);

// Taken over already in another period than `period`.
bool taken_over_elsewhere(const Settlement& s, const kiv::personnel::Period& period);
// The question before a second take-over (Yes and No, No preselected).
Message second_takeover_question(const Settlement& s);

// Records that the settlement entered the payslip of `period`; inside the caller's transaction.
void mark_taken_over(
    kiv::db::Session& session, const Settlement& s, const kiv::personnel::Period& period);

} // namespace kiv::calculation
