// The layer's exception: a Czech message a clerk can read, with SQLite's code when the engine
// raised it. Refusals of a store are no exceptions (see StoreResult).
#pragma once

#include <QString>
#include <source_location>
#include <stdexcept>

namespace kiv::db {

class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& message, int engine_code = 0, QString engine_text = {},
        std::source_location where = std::source_location::current());

    const QString& message() const { return message_; }
    int engine_code() const { return engine_code_; }
    const QString& engine_text() const { return engine_text_; }
    // Where it was raised, for the error log.
    const std::source_location& where() const { return where_; }

private:
    QString message_;
    int engine_code_;
    QString engine_text_;
    std::source_location where_;
};

// The clerk's words for what SQLite refused with `engine_code` (its extended code): another
// user holding the data, a full disk, a file that cannot be read or written, a damaged file.
// Empty for the other codes, whose text only the error log needs.
QString engine_refusal_text(int engine_code);

} // namespace kiv::db
