/*
 * Runs a settings store at most twice: unforced first, then forced once the user has agreed to
 * overwrite. The caller's store function must therefore be callable again with the same values.
 */
#include "personnel/forms/settings_save.h"

#include "libs/save_routine.h"
#include "common/message_port.h"

namespace kiv::personnel::forms {

using kiv::db::Force;
using kiv::db::StoreCause;
using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;

QString minfo_label(std::int64_t recno)
{
    return libs::store_label(QStringLiteral("MINFO"), recno);
}

void report_refusal(common::MessagePort& port, const Outcome& outcome)
{
    if (outcome.ok)
        return;
    if (outcome.store.ok()) {
        // The job refused before storing anything; its message says why.
        port.message(outcome.message, QStringLiteral("Hlášení"), MessageIcon::information);
        return;
    }
    libs::report_refused_store(port, minfo_label(outcome.store.recno), outcome.store);
}

SaveEnd settle_settings_store(common::MessagePort& port, const std::function<Outcome(Force)>& store)
{
    const Outcome first = store(Force::no);
    if (first.ok)
        return SaveEnd::stored;
    // Only a conflict can be put to the user. Any other failure, including a job refusal whose
    // store status is ok, is reported and ends here.
    if (first.store.cause != StoreCause::conflict) {
        report_refusal(port, first);
        return SaveEnd::refused;
    }
    port.beep();
    // The first No returns before the forced store: with three conflicts answered Yes, No, the
    // third is never asked about.
    for (const kiv::db::RowConflict& row : first.store.conflicts) {
        if (!port.confirm_destructive(minfo_label(row.recno)
                    + QStringLiteral("\n\nData byla během Vaší editace změněna jiným uživatelem, "
                                     "přesto si přejete provedené změny uložit?"),
                QStringLiteral("Změna záznamu jiným uživatelem"), MessageIcon::warning))
            return SaveEnd::declined;
    }
    const Outcome forced = store(Force::yes);
    if (forced.ok)
        return SaveEnd::stored;
    // The forced run is not followed by another question; whatever its cause, this failure is
    // reported.
    report_refusal(port, forced);
    return SaveEnd::refused;
}

} // namespace kiv::personnel::forms
