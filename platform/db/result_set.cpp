#include "platform/db/result_set.h"

#include "platform/db/error.h"
#include "platform/db/sql.h"
#include "platform/text/collation.h"

#include <algorithm>

namespace kiv::db {

ResultSet::ResultSet(QString name, QList<Field> columns)
    : name_(std::move(name))
    , columns_(std::move(columns))
{
}

int ResultSet::column_index(QAnyStringView name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (QAnyStringView::compare(columns_[i].name, name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

[[noreturn]] void no_column(const QString& set, QAnyStringView column)
{
    throw DbError(
        QStringLiteral("Výsledek dotazu %1 nemá sloupec %2.").arg(set, column.toString()));
}

} // namespace

void ResultSet::add_column(const Field& column)
{
    if (column_index(column.name) >= 0)
        throw DbError(
            QStringLiteral("Výsledek dotazu %1 už má sloupec %2.").arg(name_, column.name));
    columns_.append(column);
    for (auto& row : rows_)
        row.append(Value::empty_of(column.type));
}

Value ResultSet::value(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        throw DbError(QStringLiteral("Výsledek dotazu %1 nemá řádek %2, sloupec %3.")
                          .arg(name_)
                          .arg(row)
                          .arg(column));
    return rows_[row][column];
}

Value ResultSet::value(int row, QAnyStringView column) const
{
    const int c = column_index(column);
    if (c < 0)
        no_column(name_, column);
    return value(row, c);
}

void ResultSet::set_value(int row, int column, const Value& v)
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        throw DbError(QStringLiteral("Výsledek dotazu %1 nemá řádek %2, sloupec %3.")
                          .arg(name_)
                          .arg(row)
                          .arg(column));
    rows_[row][column] = detail::normalize(columns_[column], v);
}

void ResultSet::set_value(int row, QAnyStringView column, const Value& v)
{
    const int c = column_index(column);
    if (c < 0)
        no_column(name_, column);
    set_value(row, c, v);
}

int ResultSet::append_row()
{
    QList<Value> row;
    for (const Field& f : columns_)
        row.append(Value::empty_of(f.type));
    rows_.append(std::move(row));
    current_ = int(rows_.size()) - 1;
    bof_ = false;
    return current_;
}

int ResultSet::append_row(const QList<Value>& values)
{
    if (values.size() > columns_.size())
        throw DbError(QStringLiteral("Výsledek dotazu %1 má jen %2 sloupců.")
                          .arg(name_)
                          .arg(columns_.size()));
    const int r = append_row();
    for (int i = 0; i < values.size(); ++i)
        rows_[r][i] = detail::normalize(columns_[i], values[i]);
    return r;
}

void ResultSet::remove_row(int row)
{
    if (row < 0 || row >= rows_.size())
        throw DbError(QStringLiteral("Výsledek dotazu %1 nemá řádek %2.").arg(name_).arg(row));
    rows_.removeAt(row);
    if (current_ > row)
        --current_;
}

void ResultSet::clear_rows()
{
    rows_.clear();
    current_ = 0;
    bof_ = false;
}

void ResultSet::sort(const QList<SortKey>& keys)
{
    QList<std::pair<int, const SortKey*>> cols;
    for (const SortKey& k : keys) {
        const int c = column_index(k.column);
        if (c < 0)
            no_column(name_, k.column);
        cols.append({ c, &k });
    }
    auto compare = [&](const QList<Value>& a, const QList<Value>& b) {
        for (const auto& [c, k] : cols) {
            const Value& x = a[c];
            const Value& y = b[c];
            int r = 0;
            const FieldType t = columns_[c].type;
            if (t == FieldType::text || t == FieldType::memo) {
                QString sx = x.text(), sy = y.text();
                while (sx.endsWith(u' '))
                    sx.chop(1);
                while (sy.endsWith(u' '))
                    sy.chop(1);
                r = k->order == Order::czech ? kiv::text::compare_czech(sx, sy) : sx.compare(sy);
            } else if (t == FieldType::number || t == FieldType::integer) {
                const decimal::Decimal nx = x.number(), ny = y.number();
                r = nx < ny ? -1 : (ny < nx ? 1 : 0);
            } else if (t == FieldType::logical) {
                r = int(x.logical()) - int(y.logical());
            } else {
                const QString sx = x.text(), sy = y.text(); // ISO texts order as dates
                r = sx.compare(sy);
            }
            if (r != 0)
                return k->descending ? r > 0 : r < 0;
        }
        return false;
    };
    std::stable_sort(rows_.begin(), rows_.end(), compare);
    current_ = 0;
    bof_ = false;
}

bool ResultSet::first()
{
    current_ = 0;
    bof_ = false;
    return !eof();
}

bool ResultSet::last()
{
    bof_ = false;
    current_ = rows_.isEmpty() ? 0 : int(rows_.size()) - 1;
    return !eof();
}

bool ResultSet::next()
{
    if (bof_)
        return first();
    if (eof())
        return false;
    ++current_;
    return !eof();
}

bool ResultSet::prev()
{
    if (bof_)
        return false;
    if (current_ == 0) {
        bof_ = true;
        return false;
    }
    --current_;
    return true;
}

bool ResultSet::go_to(int row)
{
    if (row < 0 || row >= rows_.size())
        return false;
    current_ = row;
    bof_ = false;
    return true;
}

Value ResultSet::value(QAnyStringView column) const
{
    const int c = column_index(column);
    if (c < 0)
        no_column(name_, column);
    if (bof_ || eof())
        return Value::empty_of(columns_[c].type);
    return rows_[current_][c];
}

void ResultSet::replace(QAnyStringView column, const Value& v)
{
    if (bof_ || eof())
        throw DbError(QStringLiteral("Výsledek dotazu %1 nestojí na žádném řádku.").arg(name_));
    set_value(current_, column, v);
}

} // namespace kiv::db
