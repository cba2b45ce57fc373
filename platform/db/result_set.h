// A named temporary result set: typed columns and rows held in memory, built from a query or by
// code, navigable like a cursor and changeable by code. The report engine renders one by its
// column names; Session::publish() makes it readable by SQL under its name.
//
// The rows are held by column in a compact form (numbers as small scaled integers, dates as day
// numbers, texts in one buffer a column with repeated ones kept once, nulls as bits): a print of
// every payslip of a large month holds hundreds of fields for each employee. Copies share the
// rows until one of them changes.
#pragma once

#include "platform/db/table.h"
#include "platform/db/value.h"

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <memory>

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
    int row_count() const;
    bool is_empty() const { return row_count() == 0; }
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
    // The values of a row; throws DbError for a row out of range.
    QList<Value> row_values(int row) const;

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
    struct Store; // result_set.cpp

    // For Session::query: a row of values as read, kept as they are.
    void append_read(const QList<Value>& values);
    // For Session::query: a computed column without a declared type takes its type from its
    // values (text when any is a text or none is a number, else a number or a whole number),
    // and its values are converted to it.
    void settle_computed(int column);
    // The rows for a change: a copy of its own when another result set shares them.
    Store& store();
    void check_cell(int row, int column) const;

    QString name_;
    QList<Field> columns_;
    std::shared_ptr<Store> store_;
    int current_ = 0;
    bool bof_ = false;
};

} // namespace kiv::db
