// How the settings forms put a store of the settings table to the user, as the save routine
// does for a table buffer: a refusal sounds a beep and is reported with the table and row
// ("Změny nebudou uloženy."); a value that another user changed too since the form read it is
// asked about, row by row, and only Yes to every row writes this user's values over the other's.
// The stores themselves are core jobs, which write only the values the user changed.
#pragma once

#include "personnel/core/settings_store.h"
#include "platform/db/store_result.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace kiv::common {
class MessagePort;
}

namespace kiv::personnel::forms {

enum class SaveEnd {
    stored, // stored, or nothing to store
    declined, // the user answered No to another user's change: nothing written
    refused, // the store or the job refused (its message was shown): nothing written
};

// The label of the messages: "Tabulka: MINFO, záznam č. <recno>."
QString minfo_label(std::int64_t recno);

// Runs `store` unforced and settles its outcome with the user; after Yes to every conflicting
// row it runs `store` forced.
SaveEnd settle_settings_store(
    common::MessagePort& port, const std::function<Outcome(kiv::db::Force)>& store);

// Shows a refusal of `outcome` as settle_settings_store does (a refused store, or the job's
// own Czech message). Nothing when it succeeded.
void report_refusal(common::MessagePort& port, const Outcome& outcome);

} // namespace kiv::personnel::forms
