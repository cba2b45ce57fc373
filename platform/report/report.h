// What a print calls: the user copy rule, loading and rendering in one step.
//
//   if (data.row_count() == 0) -> show nothing_to_print_text() and stop (before any question)
//   RenderResult r = render_report(reports_folder, "tmuzav2_8", data, variables);
//   r.status: ok -> r.document to the preview (report/ui) or to an export (platform/export);
//             nothing_to_print / failed -> show r.message.
#pragma once

#include "platform/report/data_source.h"
#include "platform/report/layout_choice.h"
#include "platform/report/renderer.h"

namespace kiv::report {

struct ReportResult : RenderResult
{
    LayoutChoice layout; // which file was rendered (the user's copy or the standard layout)
};

// Renders the layout `standard_name` (its user copy when there is one) from `reports_folder`.
ReportResult render_report(const QString& reports_folder, const QString& standard_name,
    const DataSource& data, const Variables& variables = {}, const Progress& progress = {});

// Renders the layout file `file_name` (a bare name, as the user copy rule chose it) from
// `reports_folder`, as the export does.
RenderResult render_layout_file(const QString& reports_folder, const QString& file_name,
    const DataSource& data, const Variables& variables = {}, const Progress& progress = {});
// The same, each page handed to `sink` as it is done (see `render` with a sink).
RenderResult render_layout_file(const QString& reports_folder, const QString& file_name,
    const DataSource& data, const Variables& variables, const Progress& progress, PageSink& sink);

} // namespace kiv::report
