// The completeness check `provaz` of both closings: the calculated wages against the staff. A
// removed employee must have no calculated wage, an active employee of the kinds ticked on the
// closing form must have one. Each finding is put to the clerk; a deletion he accepts is
// written at once (inside the real closing's transaction, where one is open), a refusal adds
// an error line and stops the closing. Besides the parts of employment the check walks the
// payslips of employees who have no part, so a removed employee's payslip without a part is
// found too.
#pragma once

#include "common/message_port.h"
#include "platform/db/session.h"

#include <QString>

namespace kiv::closing {

// The kinds of employment whose missing wages are reported ("KONROLA NA NEVYPOČTENÉ
// ZÁZNAMY"): kinds 1 to 4, agreements 7, agreements 8, officers 0.
struct CheckedKinds
{
    bool k_hv = true;
    bool k_pp = false;
    bool k_pc = false;
    bool k_fc = false;
};

struct CompletenessResult
{
    bool prizup = true; // false: an empty payslip table or a finding left unresolved
    bool no_payslips = false;
    int payslips_deleted = 0;
    int parts_cleared = 0;
    int parts_deleted = 0;
};

// Runs the check; appends the error lines to `hlchyb`, one a line.
CompletenessResult provaz(kiv::db::Session& session, common::MessagePort& messages,
    const CheckedKinds& kinds, QString& hlchyb);

// Clears the month input of a part of employment (`cprap` row `recno`): the amounts, hours and
// bases typed or computed for the month become 0 and `prizakt` a blank; the row stays as the
// template of the next month.
void clear_month_input(kiv::db::Session& session, qint64 recno);
// The fields clear_month_input() sets to zero.
const QStringList& month_input_fields();

} // namespace kiv::closing
