// The rows the last prints of this run rendered, by layout: the report editor previews a layout
// over the rows its print really had. Only the latest few layouts are kept, in memory only, and
// no more than a bounded number of values in all: of a print larger than that only its first
// rows are kept.
#pragma once

#include "platform/report/data_source.h"
#include "platform/report/renderer.h"

#include <QString>

namespace kiv::report_output {

struct PrintedRows
{
    report::MemoryDataSource rows;
    report::Variables variables;
    int printed_rows = 0; // the rows the print had; `rows` may hold only the first of them
};

// The values kept in all, over every layout (rows times columns).
inline constexpr qsizetype kept_values = 1'000'000;

// Keeps a copy of `data` and `variables` for the layout `layout_name` (the standard name, with
// or without ".frx", letter case ignored).
void remember_printed_rows(
    const QString& layout_name, const report::DataSource& data, const report::Variables& variables);

// A copy of `data` and `variables` bounded as the kept rows are: of more than `kept_values`
// values only the first rows.
PrintedRows bounded_copy(const report::DataSource& data, const report::Variables& variables);

// The rows of the layout's last print in this run; null when it has not printed.
const PrintedRows* printed_rows(const QString& layout_name);

void forget_printed_rows();

} // namespace kiv::report_output
