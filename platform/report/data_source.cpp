/*
 * Implements name lookup over any source and the in-memory table that also serves as the default
 * frozen copy. The table keeps each row exactly as long as the column list; adding columns,
 * appending rows and taking snapshots all maintain this, and cell writes rely on it.
 */
#include "platform/report/data_source.h"

namespace kiv::report {

int DataSource::column_index(QStringView name) const
{
    // When two columns share a name, the one with the lower index is found.
    for (int i = 0; i < column_count(); ++i) {
        if (column(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

MemoryDataSource::MemoryDataSource(QString name, QList<Column> columns)
    : name_(std::move(name))
    , columns_(std::move(columns))
{
}

std::unique_ptr<DataSource> DataSource::frozen_copy() const
{
    return std::make_unique<MemoryDataSource>(MemoryDataSource::snapshot(*this));
}

MemoryDataSource MemoryDataSource::snapshot(const DataSource& source)
{
    MemoryDataSource copy(source.name());
    // This flag is not part of the rows; without copying it, an emptied source would count as
    // nothing to print once frozen.
    copy.set_prints_when_empty(source.prints_when_empty());
    const int columns = source.column_count();
    for (int c = 0; c < columns; ++c)
        copy.columns_.append(source.column(c));
    const int rows = source.row_count();
    copy.rows_.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(source.value(r, c));
        copy.rows_.append(std::move(row));
    }
    return copy;
}

Column MemoryDataSource::column(int index) const
{
    return index >= 0 && index < columns_.size() ? columns_.at(index) : Column {};
}

QVariant MemoryDataSource::value(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        return {};
    return rows_.at(row).value(column);
}

void MemoryDataSource::add_column(Column column)
{
    columns_.append(std::move(column));
    // Existing rows grow by a null, so that set_value can index the new column in them.
    for (auto& row : rows_)
        row.append(QVariant());
}

int MemoryDataSource::append_row(QVariantList values)
{
    // With three columns, two values gain a null and four lose the last.
    values.resize(columns_.size());
    rows_.append(std::move(values));
    return int(rows_.size()) - 1;
}

void MemoryDataSource::set_value(int row, int column, QVariant value)
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        return;
    rows_[row][column] = std::move(value);
}

} // namespace kiv::report
