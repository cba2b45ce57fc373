// The rows the last prints of this run rendered, by layout: the report editor previews a layout
// over the rows its print really had. Only the latest few layouts are kept, in memory only.
#pragma once

#include "platform/report/data_source.h"
#include "platform/report/renderer.h"

#include <QString>

namespace kiv::report_output {

struct PrintedRows
{
    report::MemoryDataSource rows;
    report::Variables variables;
};

// Keeps a copy of `data` and `variables` for the layout `layout_name` (the standard name, with
// or without ".frx", letter case ignored).
void remember_printed_rows(
    const QString& layout_name, const report::DataSource& data, const report::Variables& variables);

// The rows of the layout's last print in this run; null when it has not printed.
const PrintedRows* printed_rows(const QString& layout_name);

void forget_printed_rows();

} // namespace kiv::report_output
