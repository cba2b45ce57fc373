// A query read row by row in place: each row's values are decoded straight from the engine's
// statement when asked for, without building a result set. For jobs that walk whole tables in
// an order (several streams side by side, merged by a key); values only as parameters, like
// Session::query. While a stream is open its statement is in use: the same text run again gets
// a statement of its own.
#pragma once

#include "platform/db/value.h"

#include <memory>

namespace kiv::db {

class Session;

class RowStream
{
public:
    RowStream(RowStream&&) noexcept;
    RowStream& operator=(RowStream&&) noexcept;
    ~RowStream();

    // Steps to the next row; false after the last one.
    bool next();
    // A column of the current row, typed by the field it reads (as Session::query types it).
    Value value(int column) const;
    // The same, decoded straight into the type of the field the column reads (no Value): an N
    // field's exact number, a C/M text, a D date (the empty date a null QDate), an L logical.
    decimal::Decimal number(int column) const;
    QString text(int column) const;
    QDate date(int column) const;
    bool logical(int column) const;
    int column_count() const;

private:
    friend class Session;
    struct Impl;
    explicit RowStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace kiv::db
