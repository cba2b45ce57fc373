// Reading and writing the settings table `minfo` as a Settings value, and the rows of a new
// data set. Rows are found by their key (the first row whose trimmed key matches), never by
// their place. The writer writes only the values that differ between the settings the user
// started from and the edited ones, so an unchanged value never overwrites what another PC
// stored meanwhile (a period advanced by a monthly closing, say).
#pragma once

#include "personnel/core/period.h"
#include "personnel/core/settings.h"
#include "platform/db/session.h"
#include "platform/db/store_result.h"

#include <QString>

namespace kiv::personnel {

// What a job reports: success, or the refusal of its store or a Czech message saying why
// nothing was done. `message` is the text to show on success too, when the job has one.
struct Outcome
{
    bool ok = true;
    QString message;
    kiv::db::StoreResult store; // the refused store when `ok` is false and it was the cause
};

Settings read_settings(kiv::db::Session& session);

// Writes into the stored rows every value in which `edited` differs from `original` (both
// read by read_settings), in one transaction. A value that another user changed since
// `original` was read and that this user changed too is a conflict: nothing is written and
// the result lists the rows (cause conflict) unless `force` is yes, which writes this user's
// values over the other's. Missing rows are skipped. Nothing to write gives a stored result.
kiv::db::StoreResult write_settings(kiv::db::Session& session, const Settings& original,
    const Settings& edited, kiv::db::Force force = kiv::db::Force::no);

// The fifteen rows of a new data set in their required order, every column empty or zero
// except the keys and the period in "VO". Refused when the table already holds rows.
Outcome create_minfo_rows(kiv::db::Session& session, const Period& period);

inline constexpr const char16_t* minfo_not_empty
    = u"Tabulka nastavení (minfo) již obsahuje údaje, nové řádky nebyly vytvořeny.";

} // namespace kiv::personnel
