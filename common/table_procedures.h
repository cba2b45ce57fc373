// The library's general procedures on tables of a set of open tables: counting rows by field
// values, emptying the current row, closing listed tables and rolling back every transaction.
// A filter is a list of field = value conditions: field names are checked against the table's
// declaration and quoted, values bound; no text of a caller becomes part of the SQL.
#pragma once

#include "platform/db/value.h"

#include <QList>
#include <QString>

namespace kiv::db {
class Cursor;
class Session;
} // namespace kiv::db

namespace kiv::common {

class MessagePort;

struct FieldCondition
{
    QString field;
    db::Value value; // of the field's type: a decimal::Decimal for an N field
};

// Live rows of the open table that meet every condition (all rows without any), and, unless
// `ignore_table_filter`, the table's own filter. A table that is not open, or a field it does
// not have, is told (warning, "Hlášení programu - CountRecords") and counts 0.
qint64 COUNTRECORDS(db::Session& session, const QString& table, const QList<FieldCondition>& filter,
    MessagePort& messages, bool ignore_table_filter = false);

// Empties every field of the current row by its type ("" , 0, the empty date, false) in the
// buffer; false when no table is open or no row is current.
bool CLEARRECORD(db::Cursor& table);

// Closes every open table of the set named in the comma-separated list (blanks around names
// and empty entries ignored); true.
bool ZAVRITABULKY(db::Session& session, const QString& tables);

// Rolls back every open transaction level of the set.
void EXITTRANS(db::Session& session);

} // namespace kiv::common
