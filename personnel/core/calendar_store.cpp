/*
 * Fills the month rows of the settings from the computed calendar, or takes them from the calendar
 * form, and hands the original and the edited settings together to write_settings. The original
 * has to stay untouched beside the edited copy, since changes are found by comparing the two.
 */
#include "personnel/core/calendar_store.h"

#include "personnel/core/calendar.h"

namespace kiv::personnel {

Outcome p_novyrok(kiv::db::Session& session, int year)
{
    Outcome out;
    // Tested before the settings are read, so a refused year touches nothing.
    if (year < 1900 || year > 9999) {
        out.ok = false;
        out.message = QString::fromUtf16(novyrok_bad_year);
        return out;
    }
    const Settings original = read_settings(session);
    Settings edited = original;
    const auto calendar = year_calendar(year);
    for (int m = 1; m <= 12; ++m) {
        const MonthCalendar& c = calendar[m - 1];
        SettingsMonth& row = edited.month_row(m);
        // Text of at least two digits, padded with a zero: 9 would become 09, 21 stays 21.
        row.obsah1 = QStringLiteral("%1").arg(c.working_days, 2, 10, QChar(u'0'));
        row.obsah2 = c.holidays;
        row.sv1 = c.holiday_days[0];
        row.sv2 = c.holiday_days[1];
        row.sv3 = c.holiday_days[2];
    }
    out.store = write_settings(session, original, edited);
    out.ok = out.store.ok();
    if (out.ok)
        out.message = QString::fromUtf16(novyrok_done);
    return out;
}

CalendarFormOutcome store_calendar(kiv::db::Session& session, const Settings& original,
    Settings edited, QStringView typed_period, kiv::db::Force force)
{
    CalendarFormOutcome out;
    const auto period = period_from_typed(typed_period);
    if (const Period* p = std::get_if<Period>(&period)) {
        edited.vo = p->vo();
    } else {
        // The edited copy may carry another period; the original one is put back so that it counts
        // as unchanged.
        edited.vo = original.vo;
        out.period_refused = std::get<QString>(period);
    }
    out.store = write_settings(session, original, edited, force);
    return out;
}

} // namespace kiv::personnel
