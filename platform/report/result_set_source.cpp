#include "platform/report/result_set_source.h"

namespace kiv::report {

Column column_of_field(const db::Field& field)
{
    Column column;
    column.name = field.name;
    switch (field.type) {
    case db::FieldType::text:
    case db::FieldType::memo:
        column.type = ColumnType::text;
        break;
    case db::FieldType::number:
        column.type = ColumnType::number;
        column.decimals = field.decimals;
        break;
    case db::FieldType::integer:
        column.type = ColumnType::integer;
        break;
    case db::FieldType::date:
        column.type = ColumnType::date;
        break;
    case db::FieldType::date_time:
        column.type = ColumnType::date_time;
        break;
    case db::FieldType::logical:
        column.type = ColumnType::logical;
        break;
    }
    return column;
}

QVariant report_value(const db::Value& value, ColumnType type)
{
    if (value.is_null())
        return {};
    // Converted by the column's type, so a whole number in a number column or a number in a
    // text column still reaches the layout in the form its column promises.
    switch (type) {
    case ColumnType::text:
        return value.text();
    case ColumnType::number:
        // The exact text: a double on the way would lose haléře in the sums.
        return value.number().to_canonical();
    case ColumnType::integer:
        return qlonglong(value.integer());
    case ColumnType::date: {
        const QDate date = value.date();
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case ColumnType::date_time: {
        const QDateTime when = value.date_time();
        return when.isValid() ? QVariant(when) : QVariant();
    }
    case ColumnType::logical:
        return value.logical();
    }
    return {};
}

ResultSetSource::ResultSetSource(const db::ResultSet& rows)
    : rows_(rows)
{
}

std::unique_ptr<ResultSetSource> ResultSetSource::owning(db::ResultSet rows)
{
    auto owned = std::make_shared<const db::ResultSet>(std::move(rows));
    auto source = std::make_unique<ResultSetSource>(*owned);
    source->owned_ = std::move(owned);
    return source;
}

std::unique_ptr<DataSource> ResultSetSource::frozen_copy() const
{
    // The result set's rows are shared copy-on-write: the copy costs nothing until one side
    // changes, and a change of the original does not reach it.
    std::unique_ptr<ResultSetSource> copy = owning(rows_);
    copy->set_prints_when_empty(prints_when_empty());
    return copy;
}

QString ResultSetSource::name() const
{
    return rows_.name();
}

int ResultSetSource::column_count() const
{
    return rows_.column_count();
}

Column ResultSetSource::column(int index) const
{
    if (index < 0 || index >= rows_.column_count())
        return {};
    return column_of_field(rows_.column(index));
}

int ResultSetSource::row_count() const
{
    return rows_.row_count();
}

QVariant ResultSetSource::value(int row, int column) const
{
    // Out of range is a null value here, where the database layer would throw.
    if (row < 0 || row >= rows_.row_count() || column < 0 || column >= rows_.column_count())
        return {};
    return report_value(rows_.value(row, column), column_of_field(rows_.column(column)).type);
}

} // namespace kiv::report
