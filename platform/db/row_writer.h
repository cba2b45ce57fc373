// Whole-row writes of one declared table for jobs inside a transaction, straight into the
// table's storage with statements the session keeps compiled: the same effect as INSERT,
// UPDATE and DELETE on the table through SQL (texts cut to their width and stored without
// trailing blanks, a missing value stored as its type's empty value, deleting marks the row
// deleted), without the work of the table's view on every row. Like Session::exec it skips
// buffers, rules and record locks; constraint errors (a unique tag) throw DbError with the
// engine's code.
#pragma once

#include "platform/db/table.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kiv::db {

class Session;
struct SessionImpl;

class RowWriter
{
public:
    // The fields written by insert() and update(), in the order of their values.
    RowWriter(Session& session, const QString& table, const QStringList& fields);

    // Appends a live row holding the values (the other fields empty); gives its record number.
    std::int64_t insert(const Params& values);
    // Writes the values over the live row of the record number; false when it is not live.
    bool update(std::int64_t recno, const Params& values);
    // Writes the values over every live row of the table; gives the number of rows written.
    qint64 update_all(const Params& values);
    // Appends to `target` a copy of the live rows of `source` that `condition` (SQL over the
    // source's fields, values as parameters) selects, in stored order, every field both tables
    // declare. When each such field is declared alike in both (type, width, decimals), the
    // rows go straight into the target's storage, for a stored value is already in its stored
    // form; otherwise through the target's view, which converts them. Gives the number of rows
    // appended.
    static qint64 copy_rows(Session& session, const QString& source, const QString& target,
        const QString& condition = QStringLiteral("1"), const Params& params = {});

    // Marks every live row of the table deleted, as DELETE over the whole table does, in one
    // statement over its storage; gives the number of rows marked.
    static qint64 delete_all(Session& session, const QString& table);

    // Marks the live row deleted; false when it is not live.
    bool mark_deleted(std::int64_t recno);

private:
    void bind_row(void* statement, const Params& values) const;
    std::weak_ptr<SessionImpl> session_;
    QString table_;
    QList<Field> fields_;
    QString insert_sql_, update_sql_, update_all_sql_, delete_sql_;
};

} // namespace kiv::db
