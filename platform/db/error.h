// The layer's exception: a Czech message a clerk can read, with SQLite's code when the engine
// raised it. Refusals of a store are no exceptions (see StoreResult).
#pragma once

#include <QString>
#include <stdexcept>

namespace kiv::db {

class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& message, int engine_code = 0, QString engine_text = {});

    const QString& message() const { return message_; }
    int engine_code() const { return engine_code_; }
    const QString& engine_text() const { return engine_text_; }

private:
    QString message_;
    int engine_code_;
    QString engine_text_;
};

} // namespace kiv::db
