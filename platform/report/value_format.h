// Shows one value as a report prints it: Czech numbers with a decimal comma, amounts with
// " Kč", dates dd.mm.yyyy, logical values "Ano"/"Ne". Numbers round half away from zero.
#pragma once

#include "platform/decimal/decimal.h"
#include "platform/report/data_source.h"
#include "platform/report/layout.h"
#include "platform/report/page_model.h"

#include <QString>
#include <QVariant>
#include <optional>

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
FormattedValue format_number(decimal::Decimal value, int decimals, bool kc, bool grouping);

// A report value of a number column (see data_source.h) as an exact number: whole numbers,
// decimal texts, Decimals, doubles (rounded to six places), bool as 1/0; null and an empty
// text are zero. Nothing for a text that is not a number or a value of another kind.
std::optional<decimal::Decimal> number_of(const QVariant& value);

// Czech display: decimal comma, exactly `decimals` places (0..6, half away from zero),
// thousands separated by a no-break space when `grouping` ("-1 234,50").
QString czech_number_text(decimal::Decimal value, int decimals, bool grouping = false);
// Machine text for files: point, exactly `decimals` places ("-1234.50").
QString canonical_number_text(decimal::Decimal value, int decimals);

// The type a handed-over variable is shown as, by the kind of its value.
ColumnType variable_type(const QVariant& value);

} // namespace kiv::report
