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
    // Marks the live row deleted; false when it is not live.
    bool mark_deleted(std::int64_t recno);

private:
    void bind_row(void* statement, const Params& values) const;
    std::weak_ptr<SessionImpl> session_;
    QString table_;
    QList<Field> fields_;
    QString insert_sql_, update_sql_, delete_sql_;
};

} // namespace kiv::db
