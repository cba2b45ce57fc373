// The error log `main_error` of the program folder, written through a session of its own, so
// that a row stays when the failing code's transaction is later rolled back. No other session
// may open main_error: a transaction there would lock the log's file against the handler.
#pragma once

#include "platform/db/cursor.h"
#include "common/error_handler.h"

#include <QString>
#include <memory>

namespace kiv::db {
class Catalog;
class Session;
} // namespace kiv::db

namespace kiv::common {

class MainErrorLog : public ErrorLogSink
{
public:
    // `catalog` must declare main_error; null: the program's catalog.
    explicit MainErrorLog(QString program_folder = {}, const db::Catalog* catalog = nullptr);
    ~MainErrorLog() override;

    void set_program_folder(const QString& folder);
    // Opens the log's own session (creating the table when missing). Throws db::DbError.
    void open();
    // The log's own work area (opened when needed); the table the administrator's browse
    // shows before any form opens. Throws db::DbError.
    db::Cursor cursor();
    // Appends the row and stores it at once; false when it could not be written.
    bool append(const ErrorRow& row) override;
    void close();

private:
    struct State;
    QString folder_;
    const db::Catalog* catalog_;
    std::unique_ptr<State> state_;
};

} // namespace kiv::common
