/*
 * Builds a form's named settings and lets one of them be changed for a limited time.
 * EnvironmentSettings::load tries the shared data environment first and falls back to the own list
 * on an error; both lists start from fill_common. RSET works on a finished settings object by
 * reference, so that object must outlive it.
 */
#include "libs/environment_settings.h"

#include "common/error_handler.h"

#include <optional>

namespace kiv::libs {

namespace {

void fill_common(EnvironmentSettings& s, const common::DataEnvironment& e)
{
    using namespace setting;
    s.set(asserts, true);
    s.set(echo, false);
    s.set(console, false);
    s.set(exclusive, false);
    s.set(multilocks, true);
    s.set(deleted, true);
    s.set(refresh, e.refresh_seconds);
    s.set(reprocess, e.lock_retries);
    s.set(ansi, true);
    s.set(exact, true);
    s.set(near, true);
    s.set(safety, false);
    s.set(confirm, e.confirm_full_text_box);
    s.set(date, QStringLiteral("dmy"));
    s.set(century, true);
    s.set(hours, 24);
    s.set(clock, true);
    s.set(collate, QStringLiteral("czech"));
    s.set(escape, false);
    s.set(memowidth, 75);
    s.set(point, QStringLiteral(","));
}

} // namespace

EnvironmentSettings EnvironmentSettings::from_data_environment(
    const common::DataEnvironment& environment)
{
    EnvironmentSettings s;
    fill_common(s, environment);
    s.set(setting::currency, QStringLiteral(" Kč"));
    s.set(setting::fixed, false);
    s.set(setting::lenient_grouping, true);
    s.shared_applied_ = true;
    return s;
}

EnvironmentSettings EnvironmentSettings::own_list()
{
    EnvironmentSettings s;
    fill_common(s, common::DataEnvironment {});
    return s;
}

EnvironmentSettings EnvironmentSettings::load(
    std::function<const common::DataEnvironment&()> source, common::ErrorHandler* errors)
{
    if (!source)
        source = []() -> const common::DataEnvironment& { return common::SETDATAENVIRONMENT(); };
    // Declared outside the try so that the trap is still in place when the catch block hands the
    // exception to `errors`.
    std::optional<common::ErrorHandler::Trap> trap;
    if (errors)
        trap.emplace(*errors);
    bool noted = false;
    std::optional<EnvironmentSettings> applied;
    try {
        applied = from_data_environment(source());
    } catch (...) {
        noted = true;
        if (errors)
            errors->handle_current_exception(QStringLiteral("Load"));
    }
    if (noted || !applied)
        return own_list();
    return *applied;
}

// The old value and its presence are read before the body overwrites them. An on/off setting given
// the number 1 is stored as true.
RSET::RSET(EnvironmentSettings& settings, const QString& name, const QVariant& value, bool is_value)
    : settings_(settings)
    , cset(name)
    , cvalue(settings.value(name))
    , had_value_(settings.has(name))
    , isto(is_value)
{
    settings_.set(cset, isto ? value : QVariant(value.toBool()));
}

RSET::~RSET()
{
    // A setting that was absent is removed again rather than stored as an invalid value, so has()
    // answers as before.
    if (had_value_)
        settings_.set(cset, cvalue);
    else
        settings_.remove(cset);
}

} // namespace kiv::libs
