/*
 * Checks the user's right, narrows an edited settings value to the part one form owns, and passes
 * it on to the store. Both form stores build that value from a copy of `original`, so whatever the
 * form doesn't own shows no difference and isn't written. The year's calendar is filled from the
 * stored period instead.
 */
#include "personnel/core/settings_edits.h"

namespace kiv::personnel {

namespace {

Outcome no_right()
{
    Outcome out;
    out.ok = false;
    out.message = QString::fromUtf16(no_right_text);
    return out;
}

Outcome from_store(const kiv::db::StoreResult& store)
{
    Outcome out;
    out.store = store;
    out.ok = store.ok();
    return out;
}

} // namespace

Settings konfigurace_values(const Settings& original, const Settings& edited)
{
    Settings out = original;
    out.row_vo = edited.row_vo;
    // The survey flag belongs to the survey form.
    out.row_vo.kod1 = original.row_vo.kod1;
    out.row_p1 = edited.row_p1;
    out.row_p2 = edited.row_p2;
    out.row_01 = edited.row_01;
    return out;
}

Outcome store_konfigurace(kiv::db::Session& session, const Rights& rights, const Settings& original,
    const Settings& edited, kiv::db::Force force)
{
    const Settings values = konfigurace_values(original, edited);
    // Compared after the narrowing: a user without the right who saves the form unchanged gets
    // success, not a refusal.
    if (values == original)
        return {};
    if (!rights.gloprkiv)
        return no_right();
    return from_store(write_settings(session, original, values, force));
}

CalendarEditOutcome store_mkalendar(kiv::db::Session& session, const Rights& rights,
    const Settings& original, const Settings& edited, const std::optional<QString>& typed_period,
    kiv::db::Force force)
{
    CalendarEditOutcome out;
    Settings values = original;
    values.months = edited.months;
    if (!typed_period) {
        if (values == original)
            return out;
        if (!rights.gloprkiv) {
            out.outcome = no_right();
            return out;
        }
        out.outcome = from_store(write_settings(session, original, values, force));
        return out;
    }
    // A typed period counts as an edit even when the months are unchanged, so the right is tested
    // without a comparison first.
    if (!rights.gloprkiv) {
        out.outcome = no_right();
        return out;
    }
    const CalendarFormOutcome stored
        = store_calendar(session, original, values, *typed_period, force);
    out.outcome = from_store(stored.store);
    out.period_refused = stored.period_refused;
    return out;
}

Outcome p_novyrok_of_period(kiv::db::Session& session)
{
    // The period is read from the table at this moment, so an unsaved one in a form has no effect
    // on the year.
    const std::optional<Period> period = read_settings(session).period();
    if (!period) {
        Outcome out;
        out.ok = false;
        out.message = QString::fromUtf16(novyrok_no_period);
        return out;
    }
    return p_novyrok(session, period->year());
}

} // namespace kiv::personnel
