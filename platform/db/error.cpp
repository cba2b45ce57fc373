#include "platform/db/error.h"

namespace kiv::db {

DbError::DbError(
    const QString& message, int engine_code, QString engine_text, std::source_location where)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , engine_code_(engine_code)
    , engine_text_(std::move(engine_text))
    , where_(where)
{
}

} // namespace kiv::db
