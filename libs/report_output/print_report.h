// What every print of every subsystem calls: one call takes the prepared rows, the layout's
// standard name and the default name of a report file, and does the rest:
//   - no rows: "Není co tisknout" (information, "Hlášení"); nothing is asked or printed;
//   - paper only: the layout (the user's copy "w" + name + ".frx" when there is one, looked up
//     anew each time) rendered and shown in the preview, from which the user prints;
//   - paper or a file: the question `dotaz` first; "Tisk" prints as above, "Tisk do souboru"
//     or closing the question opens the export dialog `export` with the default name.
//
//   using namespace kiv::report_output;
//   print_report({ this }, result_set, QStringLiteral("tmuzav2_8"), QStringLiteral("Soc_MO"),
//       ReportOffer::paper_or_file);
//
// A print of several layouts calls the steps below in the same order.
#pragma once

#include "platform/report/data_source.h"
#include "platform/report/renderer.h"

#include <QString>

class QWidget;

namespace kiv::db {
class ResultSet;
}

namespace kiv::report_output {

class export_form;

enum class ReportOffer {
    paper_only, // print with preview
    paper_or_file, // ask: print with preview, or a report file through the export dialog
};

struct PrintContext
{
    // The calling form; the question, the preview and the export dialog open over it.
    QWidget* caller = nullptr;
    // Values the layout shows besides the rows; the frame's own (frame_variables()) are added.
    report::Variables variables;
    // The default output name when the user's copy of the layout is exported; empty: the same
    // as for the standard layout.
    QString user_copy_output_name;
};

enum class PrintOutcome {
    nothing_to_print, // no rows: told, nothing asked
    failed, // the layout could not be rendered over the rows: told why
    printed, // printed from the preview
    not_printed, // the preview was closed without printing
    export_opened, // the export dialog is open; the caller is done
};

// `default_output_name` is the report file's name without folder and extension; a paper-only
// print passes an empty one.
PrintOutcome print_report(const PrintContext& ctx, const report::DataSource& data,
    const QString& layout_name, const QString& default_output_name, ReportOffer offer);
PrintOutcome print_report(const PrintContext& ctx, const db::ResultSet& data,
    const QString& layout_name, const QString& default_output_name, ReportOffer offer);

// --- the steps ---------------------------------------------------------------------------

// Tells "Není co tisknout" when `data` has no rows; true then.
bool tell_nothing_to_print(const report::DataSource& data);

// The question `dotaz`: true = print on paper, false = a report file.
bool ask_print_or_file(QWidget* caller);

// The layout (user copy rule) rendered over the rows and shown in the preview.
PrintOutcome print_on_paper(
    const PrintContext& ctx, const report::DataSource& data, const QString& layout_name);

// Opens the export dialog for the layout (user copy rule) over a copy of the rows, with the
// default output name, and returns at once. Null when there are no rows (told).
export_form* open_export(const PrintContext& ctx, const report::DataSource& data,
    const QString& layout_name, const QString& default_output_name);

// The values a layout gets: the frame's, then the caller's over them.
report::Variables layout_variables(const PrintContext& ctx);

} // namespace kiv::report_output
