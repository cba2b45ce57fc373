// Prepared statements of the calculation's reads and writes, kept for the life of one session's
// use: compiling a statement over the views of wide tables costs far more than running it, and
// the database layer prepares every statement anew. They run on the session's own connection,
// so the session's transactions cover them; values are bound and read in the layer's storage
// form (numbers in millionths, dates as ISO text, logical 0/1), through the views that keep the
// deleted rows hidden and the texts in their stored form.
#pragma once

#include "platform/db/session.h"
#include "prog/shared/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct sqlite3_stmt;

namespace kiv::calculation {

// The current row of a select, read straight in the storage form of its columns.
class RowReader
{
public:
    explicit RowReader(sqlite3_stmt* statement) : st_(statement) { }
    std::int64_t integer(int column) const;
    kiv::shared::Decimal decimal(int column) const; // an N column
    QString text(int column) const;
    QDate date(int column) const;
    bool logical(int column) const;

private:
    sqlite3_stmt* st_;
};

class PreparedStatements
{
public:
    explicit PreparedStatements(kiv::db::Session& session);
    ~PreparedStatements();
    PreparedStatements(const PreparedStatements&) = delete;
    PreparedStatements& operator=(const PreparedStatements&) = delete;

    kiv::db::Session& session() const { return *session_; }

    // The rows of a select over `columns` of `table` (program text, never data) with the
    // condition `where` and its parameters; each value typed by the table's declaration
    // ("_recno" as a whole number). The statement is prepared on first use of its text.
    QList<QList<kiv::db::Value>> select(const QString& table, const QStringList& columns,
                                        const QString& where, const kiv::db::Params& params);
    // The same select, each row handed to `row` as it is read.
    void each(const QString& table, const QStringList& columns, const QString& where,
              const kiv::db::Params& params, const std::function<void(const RowReader&)>& row);
    // Runs a statement that changes data (prepared on first use of its text); gives the
    // number of rows changed.
    int exec(const QString& sql, const kiv::db::Params& params);
    // The payroll database's change counter as this connection sees it: it moves whenever
    // another connection commits a change to the file.
    std::int64_t data_version();

private:
    struct Cache;
    kiv::db::Session* session_;
    std::unique_ptr<Cache> cache_;
};

} // namespace kiv::calculation
