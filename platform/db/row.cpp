/*
 * Builds a row from its parts and looks values up by field name; the table declaration supplies
 * the index, so the values must stand in the order of its declared fields.
 */
#include "platform/db/row.h"

#include "platform/db/error.h"

namespace kiv::db {

Row::Row(
    std::shared_ptr<const TableDecl> table, std::int64_t recno, bool deleted, QList<Value> values)
    : table_(std::move(table))
    , recno_(recno)
    , deleted_(deleted)
    , values_(std::move(values))
{
}

const Value& Row::value(QAnyStringView field) const
{
    if (!table_)
        throw DbError(QStringLiteral("Žádný záznam: pole %1 nelze číst.").arg(field.toString()));
    const int i = table_->field_index(field);
    // Must throw, or the index -1 would reach at() below.
    if (i < 0)
        table_->field_named(field); // throws, naming the table and the field
    return values_.at(i);
}

} // namespace kiv::db
