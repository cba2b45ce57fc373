/*
 * Takes a result set to paper or to the export dialog. print_report() turns away an empty set,
 * asks which way to go if the offer leaves that open, and passes on to print_on_paper() or
 * open_export(). The paper way renders the layout behind a progress window and waits for the print
 * service, while the file way fills a setup, opens a modeless dialog and returns at once. Both
 * ways repeat the check for an empty set, so they can also be called on their own.
 */
#include "libs/report_output/print_report.h"

#include "libs/form_context.h"
#include "platform/report/layout_choice.h"
#include "platform/report/report.h"
#include "platform/report/result_set_source.h"
#include "libs/report_output/dotaz.h"
#include "libs/report_output/export_form.h"
#include "libs/report_output/output_services.h"
#include "libs/report_output/printed_rows.h"
#include "libs/report_output/progress_window.h"
#include "common/message_port.h"

#include <QMainWindow>

namespace kiv::report_output {
namespace {

// A print shorter than this shows no progress window.
constexpr int paper_progress_delay_ms = 500;

QWidget* window_of(QWidget* caller)
{
    if (caller)
        return caller->window();
    // This may be null when there is no main window; the windows opened over it then have no
    // parent.
    return libs::main_window();
}

} // namespace

report::Variables layout_variables(const PrintContext& ctx)
{
    report::Variables values = frame_variables();
    // The caller's values go in second, and insert() replaces an existing key, so a caller's
    // gcappname wins over the frame's.
    for (auto it = ctx.variables.cbegin(); it != ctx.variables.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// Check and message in one: true means the user has already been told, so the calling method just
// stops.
bool tell_nothing_to_print(const report::DataSource& data)
{
    if (!data.nothing_to_print())
        return false;
    libs::messages().message(report::nothing_to_print_text(), report::nothing_to_print_title(),
        common::MessageIcon::information);
    return true;
}

bool ask_print_or_file(QWidget* caller)
{
    return dotaz::ask(window_of(caller));
}

PrintOutcome print_on_paper(
    const PrintContext& ctx, const report::DataSource& data, const QString& layout_name)
{
    if (tell_nothing_to_print(data))
        return PrintOutcome::nothing_to_print;
    const report::Variables values = layout_variables(ctx);
    // Comes before rendering, so it also happens for a print that then fails or is given up in the
    // preview.
    remember_printed_rows(layout_name, data, values);
    report::ReportResult rendered;
    {
        // The inner block destroys the progress window before a message or the preview can appear.
        ProgressWindow progress(window_of(ctx.caller), paper_progress_delay_ms);
        rendered = report::render_report(
            reports_folder(), layout_name, data, values, progress.progress());
        progress.end();
    }
    // Tested ahead of ok(), so an empty report gets its own outcome and is not told as a failure.
    if (rendered.status == report::RenderStatus::nothing_to_print) {
        tell_nothing_to_print(data);
        return PrintOutcome::nothing_to_print;
    }
    if (!rendered.ok()) {
        libs::messages().message(rendered.message + QStringLiteral(" Sestavu nelze vytisknout."),
            QStringLiteral("Hlášení"), common::MessageIcon::stop);
        return PrintOutcome::failed;
    }
    return print_document_on_paper(rendered.document, window_of(ctx.caller))
        ? PrintOutcome::printed
        : PrintOutcome::not_printed;
}

export_form* open_export(const PrintContext& ctx, const report::DataSource& data,
    const QString& layout_name, const QString& default_output_name)
{
    if (tell_nothing_to_print(data))
        return nullptr;
    // Read once, so that the layout is chosen from the same folder the dialog is given.
    const QString folder = reports_folder();
    // e_r: the user's copy when there is one, else the standard layout's file name.
    const report::LayoutChoice layout = report::choose_layout(folder, layout_name);
    exportkit::ExportSetup setup;
    setup.reports_folder = folder;
    setup.e_report = layout.file_name;
    // The caller's special name needs both a user copy and a name that is not empty. With a user
    // copy and "moje" the dialog starts with "moje"; with the standard layout, or an empty name,
    // it starts with the default.
    setup.e_nazev = layout.user_copy && !ctx.user_copy_output_name.isEmpty()
        ? ctx.user_copy_output_name
        : default_output_name;
    setup.folder_of = [](exportkit::Format format) { return export_folder(format); };
    // The address is settled now, so this object must outlive the dialog. The folder above is
    // looked up whenever the dialog asks for it.
    setup.associations = &associations();
    setup.variables = layout_variables(ctx);
    // Must stay ahead of the dialog's construction, which moves setup away together with its
    // variables.
    remember_printed_rows(layout_name, data, setup.variables);
    // Owned by the main window, not by the caller: the dialog is modeless and may outlive the
    // form that printed.
    QWidget* owner = libs::main_window();
    auto* dialog = new export_form(data, std::move(setup), owner ? owner : window_of(ctx.caller));
    // The dialog deletes itself after closing, so the returned pointer is good only until then and
    // the caller must not delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

PrintOutcome print_report(const PrintContext& ctx, const report::DataSource& data,
    const QString& layout_name, const QString& default_output_name, ReportOffer offer)
{
    // Before any question: an empty result set is told and nothing else happens.
    if (tell_nothing_to_print(data))
        return PrintOutcome::nothing_to_print;
    // The question is put only when both ways are offered; any other offer goes straight to paper.
    if (offer == ReportOffer::paper_or_file && !ask_print_or_file(ctx.caller)) {
        open_export(ctx, data, layout_name, default_output_name);
        // Says only that the dialog was opened: at this point no file has been written, and the
        // user may still choose STORNO.
        return PrintOutcome::export_opened;
    }
    return print_on_paper(ctx, data, layout_name);
}

PrintOutcome print_report(const PrintContext& ctx, const db::ResultSet& data,
    const QString& layout_name, const QString& default_output_name, ReportOffer offer)
{
    // The temporary source lives only until this call returns. An export dialog may stay open
    // longer, which works because it has taken its own copy of the rows.
    return print_report(
        ctx, report::ResultSetSource(data), layout_name, default_output_name, offer);
}

} // namespace kiv::report_output
