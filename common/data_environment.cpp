/*
 * Copies the lock retries into the session defaults and returns one shared, constant settings
 * object.
 */
#include "common/data_environment.h"

#include "platform/db/session.h"

namespace kiv::common {

const DataEnvironment& SETDATAENVIRONMENT()
{
    static const DataEnvironment environment;
    db::default_session_options().lock_retries = environment.lock_retries;
    return environment;
}

} // namespace kiv::common
