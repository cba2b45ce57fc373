// One row of a table as read or as buffered: its record number, its deletion mark and the values
// of the declared fields.
#pragma once

#include "platform/db/table.h"
#include "platform/db/value.h"

#include <memory>

namespace kiv::db {

class Row
{
public:
    Row() = default;
    Row(std::shared_ptr<const TableDecl> table, std::int64_t recno, bool deleted,
        QList<Value> values);

    bool is_valid() const { return table_ != nullptr; }
    // Record number: positive for a stored row, negative for a row appended to a buffer and not
    // yet stored, 0 for no row.
    std::int64_t recno() const { return recno_; }
    bool deleted() const { return deleted_; }
    const TableDecl& table() const { return *table_; }
    // Throws DbError for a field the table does not declare.
    const Value& value(QAnyStringView field) const;
    const Value& value(int index) const { return values_.at(index); }
    const QList<Value>& values() const { return values_; }

    void set(int index, Value v) { values_[index] = std::move(v); }
    void set_deleted(bool d) { deleted_ = d; }
    void set_recno(std::int64_t r) { recno_ = r; }

private:
    std::shared_ptr<const TableDecl> table_;
    std::int64_t recno_ = 0;
    bool deleted_ = false;
    QList<Value> values_;
};

} // namespace kiv::db
