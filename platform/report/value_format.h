// Shows one value as a report prints it: Czech numbers with a decimal comma, amounts with
// " Kč", dates dd.mm.yyyy, logical values "Ano"/"Ne". Numbers round half away from zero.
#pragma once

#include "platform/report/data_source.h"
#include "platform/report/exact_number.h"
#include "platform/report/layout.h"
#include "platform/report/page_model.h"

#include <QString>
#include <QVariant>

namespace kiv::report {

struct FormattedValue
{
    QString text;
    CellKind kind = CellKind::text;
    QString raw;
    int decimals = 0;
    bool kc = false;
    bool grouping = false;
};

// `column_decimals` < 0: as many decimals as the value needs. Returns false and a Czech
// `error` when a number or date format meets a value that is not one.
bool format_value(const QVariant& value, ColumnType type, int column_decimals,
    const ValueFormat& format, FormattedValue& out, QString& error);

// A number as the given format shows it (number or amount).
FormattedValue format_number(ExactNumber value, int decimals, bool kc, bool grouping);

// The type a handed-over variable is shown as, by the kind of its value.
ColumnType variable_type(const QVariant& value);

} // namespace kiv::report
