// A result set of the database layer read as a report's data source, without copying it: the
// result set must outlive the source (a print that goes on after the call, as the export
// dialog does, takes a frozen_copy() of it, which shares the rows until either side changes).
//
// Column types: C and M text; N number with the field's decimals; I integer; D date; T date
// and time; L logical. Values: texts as stored; numbers as their exact canonical text
// ("-1234.5", point, no float on the way); whole numbers as qlonglong; dates as QDate and
// date-times as QDateTime, the empty date as a null value; logical values as bool.
#pragma once

#include "platform/db/result_set.h"
#include "platform/report/data_source.h"

namespace kiv::report {

// The report column a field of the database layer becomes.
Column column_of_field(const db::Field& field);
// A value of the database layer as a report value of a column of `type`.
QVariant report_value(const db::Value& value, ColumnType type);

class ResultSetSource final : public DataSource
{
public:
    explicit ResultSetSource(const db::ResultSet& rows);
    // A source that keeps its own (implicitly shared) copy of `rows`.
    static std::unique_ptr<ResultSetSource> owning(db::ResultSet rows);

    QString name() const override;
    int column_count() const override;
    Column column(int index) const override;
    int row_count() const override;
    QVariant value(int row, int column) const override;
    std::unique_ptr<DataSource> frozen_copy() const override;

private:
    std::shared_ptr<const db::ResultSet> owned_;
    const db::ResultSet& rows_;
};

} // namespace kiv::report
