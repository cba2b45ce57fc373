// The options of the sessions the fixtures open: the given catalogue, `computer` standing also
// for the user, no further tries after a refused lock and a short wait for SQLite's locks, so
// that a test meets another PC's lock at once.
#pragma once

#include "platform/db/session.h"

#include <QString>

namespace kiv::testing {

inline db::SessionOptions session_options(
    const db::Catalog& catalog, const QString& computer, int busy_timeout_ms = 200)
{
    db::SessionOptions o;
    o.catalog = &catalog;
    o.computer = computer;
    o.user = computer;
    o.lock_retries = 0;
    o.lock_retry_delay_ms = 1;
    o.busy_timeout_ms = busy_timeout_ms;
    o.create_data_set = true; // the fixtures make their data sets
    return o;
}

} // namespace kiv::testing
