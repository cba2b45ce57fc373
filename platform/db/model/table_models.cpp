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

namespace {

// Rows read at a time when the view asks for one not read yet; more are dropped at once.
constexpr int block_rows = 64;
constexpr int kept_rows = 4096;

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
        fields_.append(
            i < 0 ? Field { c.field, c.type, 0, c.decimals } : t.fields()[i]);
        with_expressions_ = with_expressions_ || i < 0;
    }
    read_recnos();
}

void CursorModel::read_recnos()
{
    state_ = cursor_.data_state();
    recnos_ = cursor_.recnos();
    values_.clear();
}

void CursorModel::refresh()
{
    // Reading the same rows again would show the same: a refresh after a store into another
    // table, or a timer's refresh with nothing changed, reads nothing.
    const Cursor::DataState now = cursor_.data_state();
    if (now == state_)
        return;
    if (now.version == state_.version && now.edits == state_.edits && reread_written_rows(now))
        return;
    beginResetModel();
    read_recnos();
    endResetModel();
}

// A store of this session (a form saving its row, a job updating a few rows) need not make the
// grid read its whole list again: a written row that is still listed between the same
// neighbours, or still not listed, keeps the list as it is, and only its values are read again.
bool CursorModel::reread_written_rows(const Cursor::DataState& now)
{
    constexpr qsizetype max_rows = 32; // more: reading the list again costs less
    const auto written = cursor_.own_writes_since(state_.own_writes);
    if (!written || written->size() > max_rows)
        return false;
    QList<int> rows;
    try {
        for (const std::int64_t recno : *written) {
            const int row = row_of(recno);
            if (row >= 0 && rows.contains(row))
                continue;
            QList<std::int64_t> around;
            if (row > 0 && recnos_[row - 1] > 0)
                around << recnos_[row - 1];
            around << recno;
            if (row >= 0 && row + 1 < recnos_.size() && recnos_[row + 1] > 0)
                around << recnos_[row + 1];
            const QList<std::int64_t> listed = cursor_.listed_in_order(around);
            if (row < 0 ? !listed.isEmpty() : listed != around)
                return false;
            if (row >= 0)
                rows << row;
        }
    } catch (const DbError&) {
        return false;
    }
    state_ = now;
    for (const int row : rows) {
        values_.remove(row);
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
    }
    return true;
}

bool CursorModel::changed() const
{
    return cursor_.data_state() != state_;
}

bool CursorModel::refresh_if_changed()
{
    if (!changed())
        return false;
    refresh();
    return true;
}

std::int64_t CursorModel::recno_at(int row) const
{
    return row >= 0 && row < recnos_.size() ? recnos_[row] : 0;
}

int CursorModel::row_of(std::int64_t recno) const
{
    return int(recnos_.indexOf(recno));
}

int CursorModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(recnos_.size());
}

int CursorModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

const QList<Value>& CursorModel::values_at(int row) const
{
    if (auto it = values_.constFind(row); it != values_.cend())
        return *it;
    if (values_.size() > kept_rows)
        values_.clear();
    const int from = row - row % block_rows;
    const int to = std::min(int(recnos_.size()), from + block_rows);
    QList<std::int64_t> wanted;
    QList<int> rows;
    for (int r = from; r < to; ++r)
        if (!values_.contains(r)) {
            wanted.append(recnos_[r]);
            rows.append(r);
        }
    QList<QList<Value>> read;
    try {
        if (!with_expressions_) {
            read = cursor_.read_fields(wanted, field_index_);
        } else {
            // An expression takes the whole row.
            for (std::int64_t r : wanted) {
                const Row row = cursor_.read(r);
                QList<Value> values;
                if (row.is_valid())
                    for (int c = 0; c < columns_.size(); ++c)
                        values.append(field_index_[c] < 0 ? columns_[c].expression(row)
                                                          : row.value(field_index_[c]));
                read.append(std::move(values));
            }
        }
    } catch (const DbError&) {
        // The table cannot be read now (its session ended): the rows show empty.
        read.resize(wanted.size());
    }
    for (int i = 0; i < rows.size(); ++i)
        values_.insert(rows[i], read[i]);
    return values_[row];
}

QVariant CursorModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= recnos_.size() || index.column() >= columns_.size())
        return {};
    if (role == Qt::UserRole)
        return QVariant::fromValue<qlonglong>(recnos_[index.row()]);
    if (role != Qt::DisplayRole && role != Qt::CheckStateRole && role != Qt::TextAlignmentRole)
        return {};
    const Field& field = fields_[index.column()];
    if (role == Qt::TextAlignmentRole)
        return cell(field, Value(), role);
    const QList<Value>& values = values_at(index.row());
    // A row gone from the table since the refresh shows empty until the next one.
    const Value v = index.column() < values.size() ? values[index.column()]
                                                   : Value::empty_of(field.type);
    return cell(field, v, role);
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
