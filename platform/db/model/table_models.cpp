#include "platform/db/model/table_models.h"

#include "platform/db/error.h"

namespace kiv::db {

QString display_text(const Field& field, const Value& value)
{
    if (value.is_null())
        return {};
    switch (field.type) {
    case FieldType::number:
        return value.number().to_text(field.decimals, u',');
    case FieldType::integer:
        return QString::number(value.integer());
    case FieldType::date: {
        const QDate d = value.date();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    case FieldType::date_time: {
        const QDateTime t = value.date_time();
        return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
    }
    case FieldType::logical:
        return {};
    default:
        return value.text();
    }
}

const Field* column_field(const TableDecl& table, const GridColumn& column, Field& expression)
{
    if (!column.expression)
        return table.find_field(column.field);
    expression = Field { column.field, column.type, 0, column.decimals };
    return &expression;
}

Value column_value(const GridColumn& column, const Row& row)
{
    return column.expression ? column.expression(row) : row.value(column.field);
}

namespace {

QVariant cell(const Field& f, const Value& v, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return display_text(f, v);
    case Qt::CheckStateRole:
        if (f.type == FieldType::logical)
            return v.logical() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (f.type == FieldType::number || f.type == FieldType::integer)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

} // namespace

CursorModel::CursorModel(Cursor cursor, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , cursor_(std::move(cursor))
    , columns_(std::move(columns))
{
    const TableDecl& t = cursor_.declaration();
    if (columns_.isEmpty())
        for (const Field& f : t.fields())
            columns_.append(GridColumn { f.name, {} });
    for (const GridColumn& c : columns_) {
        const int i = c.expression ? -1 : t.field_index(c.field);
        if (i < 0 && !c.expression)
            t.field_named(c.field); // throws, naming the field
        field_index_.append(i);
    }
    rows_ = cursor_.rows();
}

void CursorModel::refresh()
{
    beginResetModel();
    rows_ = cursor_.rows();
    endResetModel();
}

std::int64_t CursorModel::recno_at(int row) const
{
    return row >= 0 && row < rows_.size() ? rows_[row].recno() : 0;
}

int CursorModel::row_of(std::int64_t recno) const
{
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].recno() == recno)
            return i;
    return -1;
}

int CursorModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int CursorModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant CursorModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size())
        return {};
    const Row& r = rows_[index.row()];
    if (role == Qt::UserRole)
        return QVariant::fromValue<qlonglong>(r.recno());
    const int f = field_index_[index.column()];
    if (f < 0) {
        const GridColumn& c = columns_[index.column()];
        return cell(Field { c.field, c.type, 0, c.decimals }, c.expression(r), role);
    }
    return cell(r.table().fields()[f], r.value(f), role);
}

QVariant CursorModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& c = columns_[section];
    return c.header.isEmpty() ? c.field : c.header;
}

// ---------------------------------------------------------------------------------------------

ResultSetModel::ResultSetModel(const ResultSet* set, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , set_(set)
    , columns_(std::move(columns))
{
    if (columns_.isEmpty())
        for (const Field& f : set_->columns())
            columns_.append(GridColumn { f.name, {} });
    for (const GridColumn& c : columns_) {
        const int i = set_->column_index(c.field);
        if (i < 0)
            throw DbError(
                QStringLiteral("Výsledek dotazu %1 nemá sloupec %2.").arg(set_->name(), c.field));
        column_index_.append(i);
    }
}

void ResultSetModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int ResultSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : set_->row_count();
}

int ResultSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ResultSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= set_->row_count() || index.column() >= columns_.size())
        return {};
    if (role == Qt::UserRole)
        return index.row();
    const int c = column_index_[index.column()];
    return cell(set_->column(c), set_->value(index.row(), c), role);
}

QVariant ResultSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& c = columns_[section];
    return c.header.isEmpty() ? c.field : c.header;
}

} // namespace kiv::db
