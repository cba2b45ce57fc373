// Qt item models for the grids of the forms: one over a cursor (its visible rows in its order,
// buffered values included) and one over a result set. Read-only; the grid moves the cursor by
// recno_at(). Texts are shown as the forms show them: decimal comma with the field's decimals,
// dates day first with the century.
#pragma once

#include "platform/db/cursor.h"
#include "platform/db/result_set.h"

#include <QAbstractTableModel>
#include <QHash>
#include <functional>
#include <QStringList>

namespace kiv::db {

struct GridColumn
{
    QString field; // field or column name
    QString header; // heading; empty: the field name
    // A column bound to an expression of the row instead of a field (of a cursor's grid): the
    // value it shows, of this type and these decimals.
    std::function<Value(const Row&)> expression = {};
    FieldType type = FieldType::text;
    int decimals = 0;
};

// What a cursor grid's column shows of a row: the field's value or the expression's, and the
// field (or, for an expression, its type) that the value is shown by. Null when the table has
// no such field.
const Field* column_field(const TableDecl& table, const GridColumn& column, Field& expression);
Value column_value(const GridColumn& column, const Row& row);

// The display text of a value of a field type (number: its decimals and a decimal comma; date:
// dd.MM.yyyy, empty date blank; logical: "Ano"/"Ne" is left to a check box, so blank).
QString display_text(const Field& field, const Value& value);

// Holds the record numbers of the visible rows only; the shown columns of a row are read when
// the view asks for them, a block of rows at a time, and kept until the next refresh. So a grid
// over a large table opens, refreshes and scrolls without reading every row.
class CursorModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // No columns given: every field of the table.
    explicit CursorModel(Cursor cursor, QList<GridColumn> columns = {}, QObject* parent = nullptr);

    // Reads the rows again (the grid's refresh; another user's changes become visible), unless
    // nothing changed since the last one (changed()). When only this session wrote rows of the
    // table since, and each of them stays where the grid lists it (or stays out of it), only
    // those rows are read again (dataChanged); otherwise the whole list (a model reset).
    void refresh();
    // Whether the table may show something else since the last refresh (Cursor::data_state).
    bool changed() const;
    // Reads the rows again only when changed(); true when it did.
    bool refresh_if_changed();
    std::int64_t recno_at(int row) const;
    int row_of(std::int64_t recno) const; // -1 when not shown
    const Cursor& cursor() const { return cursor_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: display_text; CheckStateRole for logical fields; Qt::UserRole: the record
    // number of the row; TextAlignmentRole: numbers to the right.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void read_recnos();
    bool reread_written_rows(const Cursor::DataState& now);
    const QList<Value>& values_at(int row) const;
    Cursor cursor_;
    QList<GridColumn> columns_;
    QList<int> field_index_;
    QList<Field> fields_;
    bool with_expressions_ = false;
    QList<std::int64_t> recnos_;
    Cursor::DataState state_;
    // Shown columns of the rows read so far, by row.
    mutable QHash<int, QList<Value>> values_;
};

class ResultSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The model keeps a pointer: the set must outlive it. refresh() after changing the set.
    explicit ResultSetModel(
        const ResultSet* set, QList<GridColumn> columns = {}, QObject* parent = nullptr);
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ResultSet* set_;
    QList<GridColumn> columns_;
    QList<int> column_index_;
};

} // namespace kiv::db
