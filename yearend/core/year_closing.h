// The year closing run `ruzaverka`: closes the payroll year once the monthly closing has
// carried the period to month "13". It reuses the monthly closing's machinery: the data set is
// held for writing from the clerk's confirmation to the end, checked, backed up consistently
// into "ruzaverka_<year>.zip" in `zaloha` beside the data folder (a failed backup stops before
// any change), and the ordered named steps run in one transaction. Any error in a step rolls
// everything back and names the step; the period stays "13". Killing the process at any moment
// leaves the data set exactly before or exactly after the run.
#pragma once

#include "closing/core/closing_run.h"
#include "common/message_port.h"
#include "platform/db/session.h"
#include "platform/decimal/decimal.h"

#include <QString>
#include <optional>
#include <vector>

namespace kiv::yearend {

using kiv::decimal::Decimal;

// "<parent of the data folder>/zaloha/ruzaverka_<year>.zip".
QString year_backup_path(const QString& data_folder, const QString& year);

// The days of new holiday as typed, the comma the decimal separator; blank or anything else is
// no number.
std::optional<Decimal> parse_new_holiday(const QString& typed);
// Said when the box of the new holiday is left empty or cancelled.
inline constexpr const char16_t* no_new_holiday_text
    = u"Počet dní nové dovolené nebyl zadán.\nRoční uzávěrka nebyla provedena, data zůstala beze "
      u"změny.";

// Where the year closing fills the annual tax settlement and the pension-insurance records:
// the work of those subsystems plugs its step in here (an empty function leaves it out).
struct YearClosingHooks
{
    std::function<void(closing::ClosingRun&)> tax_settlement;
    std::function<void(closing::ClosingRun&)> pension_records;
};

// The real fills, for the closed year, on the run's session and inside its transaction: the
// annual tax settlement of every employee, then every pension-insurance record rebuilt.
YearClosingHooks default_year_closing_hooks();

// The steps of the year closing, in their order; `new_days` is the new holiday entitlement.
std::vector<closing::ClosingStep> year_closing_steps(
    const Decimal& new_days, const YearClosingHooks& hooks = {});

struct YearClosingRequest
{
    bool gloprkiv = false;
    YearClosingHooks hooks = default_year_closing_hooks();
    // Points reported as for the monthly closing: "backup_done", "step:<id>",
    // "holiday:<cprac>", "before_commit", "committed".
    closing::ClosingHook hook;
    // Empty: year_closing_steps(); tests inject a failing step.
    std::function<std::vector<closing::ClosingStep>(const Decimal&)> steps;
};

struct YearClosingOutcome
{
    QString hlchyb;
    bool closed = false;
    QString backup_file;
    QString failed_step;
};

// `vypocet` of the year closing; every question and message goes through `messages`.
YearClosingOutcome ruzaverka(
    kiv::db::Session& session, common::MessagePort& messages, const YearClosingRequest& request);

// The page "Hlášení" after a run.
QString year_closing_report(const QString& hlchyb);

} // namespace kiv::yearend
