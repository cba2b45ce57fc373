// What the settings forms may store, with the user's right checked here and not only by a
// disabled button: the employer's settings of the configuration form, the period and the month
// calendar of the calendar form, and the calendar of the current period's year. Each writes only
// the values the user changed (see write_settings), so another PC's change of any other value,
// the period advanced by a monthly closing above all, stays as that PC left it.
#pragma once

#include "personnel/core/calendar_store.h"
#include "personnel/core/rights.h"
#include "personnel/core/settings.h"
#include "personnel/core/settings_store.h"
#include "platform/db/session.h"

#include <QString>
#include <optional>

namespace kiv::personnel {

// The configuration form's part of `edited`: the employer's values of the rows "VO", "P1", "P2"
// and "01"; the period, the survey flag and the month calendar are those of `original`.
Settings konfigurace_values(const Settings& original, const Settings& edited);

// Stores the configuration form's edit. Without `gloprkiv` nothing is written and the message
// says so (only when the edit changes something; an unchanged edit is no store at all).
Outcome store_konfigurace(kiv::db::Session& session, const Rights& rights, const Settings& original,
    const Settings& edited, kiv::db::Force force = kiv::db::Force::no);

struct CalendarEditOutcome
{
    Outcome outcome; // the store, or the refusal for want of the right
    QString period_refused; // the Czech refusal of a typed period; the old period stays
};

// Stores the calendar form's edit: the month rows of `edited` and, when the user typed one
// (`typed_period`, the mask "99/9999" without its slash; nothing when the box was left as it
// was filled), the period in its normal form, only when valid. Without `gloprkiv` nothing is
// written.
CalendarEditOutcome store_mkalendar(kiv::db::Session& session, const Rights& rights,
    const Settings& original, const Settings& edited, const std::optional<QString>& typed_period,
    kiv::db::Force force = kiv::db::Force::no);

inline constexpr const char16_t* novyrok_no_period
    = u"Aktuální výplatní období není platné, a tak nelze určit rok kalendáře. Opravte "
      u"období ve formuláři Kalendář svátků. Kalendář nebyl změněn.";

// The calendar of the year of the current period written into the month rows (p_novyrok);
// refused with the message above when the stored period is no valid period.
Outcome p_novyrok_of_period(kiv::db::Session& session);

} // namespace kiv::personnel
