// Helpers for queries: typing of computed columns, and grouped queries that take a non-grouped
// column from the last row (by record number) of each group.
#pragma once

#include "platform/db/table.h"
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kiv::db {

// Column types for a query's result by column name. Columns read straight from a table field
// are typed from the field; a computed column ("sum(hruba) as hruba") needs a hint when it is
// not plain text or a plain whole number: number fields are held in millionths, so
// Field{"hruba", FieldType::number, 12, 2} makes the sum come back as the exact amount
// (sql::number_sum and sql::number_column of platform/db/number_sql.h write both).
using ColumnHints = QList<Field>;

// SELECT group_by..., aggregates..., last_row... FROM table WHERE live [AND where]
// GROUP BY group_by [ORDER BY order_by]
// where each last_row column is that of the live row with the highest record number of its
// group. Names and expressions are program text; values go only into `params`.
struct GroupedQuery
{
    QString table;
    QStringList group_by;
    QList<std::pair<QString, QString>> aggregates; // SQL expression, column name
    QStringList last_row; // fields taken from the group's last row
    QString where; // optional condition with "?" placeholders
    QString order_by; // optional, over the result's column names
    Params params;
    ColumnHints hints;

    QString to_sql() const;
};

// The select list that takes all fields of two joined tables, the first under the alias
// `alias_a`, the second under `alias_b`: a field that both tables have comes twice, the first
// table's copy named with "_a" appended and the second's with "_b" (a payslip joined with the
// employee master gives `cprac_a` and `cprac_b`); every other field keeps its name. Both tables
// must be declared in the catalogue.
QString join_all_fields(const Catalog& catalog, const QString& table_a, const QString& alias_a,
    const QString& table_b, const QString& alias_b);

} // namespace kiv::db
