// Sums and comparisons of N fields in SQL text. N fields are held as whole millionths: a sum
// read back without a hint is a count of millionths, and a number written into the text is
// taken as millionths too (the layer refuses one that meets an N field). These fragments and
// values say it once.
#pragma once

#include "platform/db/table.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringView>

namespace kiv::db::sql {

// "coalesce(sum(<field>), 0)": the exact sum of an N field (or of an expression over N
// fields), 0 over no rows. Read the column back with number_column() as its hint.
QString number_sum(QStringView field);

// The hint that reads a computed number column (a number_sum) back as an amount.
Field number_column(const QString& name, int decimals = 2, int width = 14);

// A comparison of an N field with a number: `sql` ("<field> <op> ?") goes into the text and
// `value` (a Decimal, never a plain whole number) into the parameters at its place.
struct NumberCompare
{
    QString sql;
    Value value;
};
NumberCompare number_eq(QStringView field, decimal::Decimal value);
NumberCompare number_eq(QStringView field, std::int64_t whole);
// op: one of = <> < <= > >=
NumberCompare number_compare(QStringView field, QStringView op, decimal::Decimal value);
NumberCompare number_compare(QStringView field, QStringView op, std::int64_t whole);

} // namespace kiv::db::sql
