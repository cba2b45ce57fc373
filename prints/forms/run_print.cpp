/*
 * Takes a print declaration from preparation to output in one pass, stopping at the first
 * obstacle: an exception, then a status other than ready. Only a ready run reaches the report
 * output.
 */
#include "prints/forms/run_print.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "platform/report/result_set_source.h"
#include "libs/report_output/print_report.h"

namespace kiv::prints::forms {

void run_print(QWidget* caller, common::AppContext& context, const PrintDecl& print,
    const PrintContext& print_context, const QString& where)
{
    PrintRun run;
    // The handler reports the exception under where, so a failure ends in this function and the
    // calling form stays usable.
    try {
        run = prepare_print(print, *context.session, print_context, context.messages);
    } catch (...) {
        context.errors.handle_current_exception(where);
        return;
    }
    if (run.status != PrintRun::Status::ready) {
        // A step that told its own reason leaves the text empty.
        if (!run.message.text.isEmpty())
            context.messages.message(run.message.text, QStringLiteral("Hlášení"), run.message.icon);
        return;
    }
    kiv::report::ResultSetSource rows(run.data.rows);
    // Lets the print itself decide whether a result without rows still gives a page.
    rows.set_prints_when_empty(run.print_empty);
    report_output::PrintContext output { caller, run.variables, {} };
    report_output::print_report(output, rows, run.layout, print.output_name,
        print.output == Output::paper_or_file ? report_output::ReportOffer::paper_or_file
                                              : report_output::ReportOffer::paper_only);
}

} // namespace kiv::prints::forms
