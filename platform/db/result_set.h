// A named temporary result set: typed columns and rows held in memory, built from a query or by
// code, navigable like a cursor and changeable by code. The report engine renders one by its
// column names; Session::publish() makes it readable by SQL under its name.
#pragma once

#include "platform/db/table.h"
#include "platform/db/value.h"

#include <QAnyStringView>
#include <QList>
#include <QString>

namespace kiv::db {

struct SortKey
{
    QString column;
    Order order = Order::machine; // texts: by character codes or by the Czech alphabet
    bool descending = false;
};

class ResultSet
{
public:
    ResultSet() = default;
    ResultSet(QString name, QList<Field> columns);

    const QString& name() const { return name_; }
    void set_name(QString name) { name_ = std::move(name); }

    // --- columns -----------------------------------------------------------------------------
    int column_count() const { return int(columns_.size()); }
    const QList<Field>& columns() const { return columns_; }
    const Field& column(int index) const { return columns_.at(index); }
    // Index by name (case-insensitive), -1 when there is none.
    int column_index(QAnyStringView name) const;
    // Adds a column at the end; every row gets its empty value.
    void add_column(const Field& column);

    // --- rows (0-based) ----------------------------------------------------------------------
    int row_count() const { return int(rows_.size()); }
    bool is_empty() const { return rows_.isEmpty(); }
    // Throws DbError for a row or column out of range.
    Value value(int row, int column) const;
    Value value(int row, QAnyStringView column) const;
    // Converts like Cursor::replace (text cut to the column width, numbers to its decimals).
    void set_value(int row, int column, const Value& v);
    void set_value(int row, QAnyStringView column, const Value& v);
    // Appends a row of empty values (or of the given ones, converted) and makes it current.
    int append_row();
    int append_row(const QList<Value>& values);
    void remove_row(int row);
    void clear_rows();
    const QList<Value>& row_values(int row) const { return rows_.at(row); }

    // Stable sort of the rows; the first row becomes current.
    void sort(const QList<SortKey>& keys);

    // --- navigation like a cursor -------------------------------------------------------------
    bool first();
    bool last();
    bool next(); // after the last row: eof
    bool prev(); // before the first row: bof
    bool go_to(int row);
    bool bof() const { return bof_; }
    bool eof() const { return current_ >= row_count(); }
    int current() const { return current_; }
    // Values of the current row; at bof/eof the column's empty value.
    Value value(QAnyStringView column) const;
    void replace(QAnyStringView column, const Value& v);

private:
    friend class Session;
    QString name_;
    QList<Field> columns_;
    QList<QList<Value>> rows_;
    int current_ = 0;
    bool bof_ = false;
};

} // namespace kiv::db
