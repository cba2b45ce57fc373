// The rows a report is rendered over: a named result set with typed columns. The database layer
// adapts its result sets to this interface; MemoryDataSource holds rows built by code and the
// snapshot the export takes of a result set.
//
// Values by column type: text -> QString; number -> a whole number (int, qlonglong), an exact
// decimal text with a point or a comma ("1234.56"), or a double (rounded to six places, for
// code-built sets only); integer -> int/qlonglong; date -> QDate (or ISO text; null = empty
// date); date_time -> QDateTime; logical -> bool. A null QVariant is the type's empty value.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <memory>

namespace kiv::report {

enum class ColumnType { text, number, integer, date, date_time, logical };

struct Column
{
    QString name;
    ColumnType type = ColumnType::text;
    // Decimal places a number column shows by default.
    int decimals = 0;
};

class DataSource
{
public:
    virtual ~DataSource() = default;

    // The result set's name (the layouts know their data by it; used in messages).
    virtual QString name() const = 0;
    virtual int column_count() const = 0;
    virtual Column column(int index) const = 0;
    virtual int row_count() const = 0;
    // 0-based row and column; out of range gives a null QVariant.
    virtual QVariant value(int row, int column) const = 0;

    // Index by name, letter case ignored; -1 when there is none.
    int column_index(QStringView name) const;
    // A print whose rows were all removed after its test for nothing to print still prints
    // its layout (headers and summary) with no rows; without this an empty source is
    // "nothing to print".
    bool prints_when_empty() const { return prints_when_empty_; }
    void set_prints_when_empty(bool yes) { prints_when_empty_ = yes; }
    // No rows and not to be printed so.
    bool nothing_to_print() const { return row_count() == 0 && !prints_when_empty_; }

    // A copy of the rows as they are now, which later changes of this source do not reach
    // (a MemoryDataSource snapshot unless the source can share its rows copy-on-write).
    virtual std::unique_ptr<DataSource> frozen_copy() const;

private:
    bool prints_when_empty_ = false;
};

class MemoryDataSource final : public DataSource
{
public:
    MemoryDataSource() = default;
    explicit MemoryDataSource(QString name, QList<Column> columns = {});

    // A copy of every column and row of `source` as it is now; later changes of the source do
    // not reach the copy.
    static MemoryDataSource snapshot(const DataSource& source);

    QString name() const override { return name_; }
    int column_count() const override { return int(columns_.size()); }
    Column column(int index) const override;
    int row_count() const override { return int(rows_.size()); }
    QVariant value(int row, int column) const override;

    void add_column(Column column);
    // Missing trailing values are null; surplus values are dropped.
    int append_row(QVariantList values);
    void set_value(int row, int column, QVariant value);
    void clear_rows() { rows_.clear(); }

private:
    QString name_;
    QList<Column> columns_;
    QList<QVariantList> rows_;
};

} // namespace kiv::report
