// The calendar jobs on the settings table: the calendar of a whole year written into the
// twelve month rows, and the storing of the calendar form (the period typed by hand and the
// edited month rows). Both write only values that change.
#pragma once

#include "personnel/core/settings.h"
#include "personnel/core/settings_store.h"
#include "platform/db/session.h"

#include <QString>
#include <QStringView>

namespace kiv::personnel {

inline constexpr const char16_t* novyrok_question
    = u"Tato operace nastaví kalendář na odpovídající data, POKRAČOVAT ? ";
inline constexpr const char16_t* novyrok_done = u"Nastaveno";
inline constexpr const char16_t* novyrok_bad_year
    = u"Rok kalendáře musí být v rozmezí 1900 až 9999, kalendář nebyl změněn.";

// Writes the calendar of `year` (working days, public holidays on working days and their days)
// into the month rows "01" to "12"; a missing month row is skipped. On success the message is
// "Nastaveno"; on a refused store nothing is written and the refusal is returned.
Outcome p_novyrok(kiv::db::Session& session, int year);

struct CalendarFormOutcome
{
    kiv::db::StoreResult store;
    // The Czech refusal when the typed period was not a valid period; the stored period then
    // stays as it was, while the calendar edits are stored.
    QString period_refused;
};

// Stores what the calendar form changed: the typed period (mask "99/9999" without its slash),
// when valid, in its normal form, and the edited month rows; only values that differ from
// `original` are written (see write_settings for conflicts and `force`).
CalendarFormOutcome store_calendar(kiv::db::Session& session, const Settings& original,
    Settings edited, QStringView typed_period, kiv::db::Force force = kiv::db::Force::no);

} // namespace kiv::personnel
