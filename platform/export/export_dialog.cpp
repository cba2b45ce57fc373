/*
 * Takes one export from the chosen format to the finished file and reports problems as notices.
 * The constructor freezes the data, and choose() sets the format and the flag stop_system_, which
 * ok() tests before the name, the folder and the overwrite answer. ok() then renders either
 * straight into a PDF or into a document that export_document writes. press_end() can arrive while
 * ok() is running; it sets gnstopxfrx_, which the stop callback polls.
 */
#include "platform/export/export_dialog.h"

#include "platform/export/export.h"
#include "platform/export/output_name.h"
#include "platform/export/pdf_writer.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFileInfo>

namespace kiv::exportkit {
namespace {

Notice hlaseni(const QString& text, NoticeIcon icon = NoticeIcon::information)
{
    return Notice { text, QStringLiteral("Hlášení"), icon };
}

} // namespace

// The order of the members matters: setup_ is declared before e_nazev_, so the setup has already
// been moved into place when its name is copied.
ExportDialogLogic::ExportDialogLogic(const report::DataSource& selected, ExportSetup setup)
    : setup_(std::move(setup))
    , snapshot_(selected.frozen_copy())
    , e_nazev_(setup_.e_nazev)
{
}

QString ExportDialogLogic::overwrite_question(const QString& path)
{
    return QStringLiteral("Soubor „%1“ již existuje. Přepsat jej?").arg(path);
}

ChoiceOutcome ExportDialogLogic::choose(Format format)
{
    format_ = format;
    const FormatInfo& info = format_info(format);
    ChoiceOutcome outcome;
    if (info.check == PresenceCheck::none) {
        // These formats need no program to be written, so an earlier refusal does not hold.
        stop_system_ = false;
        return outcome;
    }
    outcome.wait_text = info.wait_text;
    // The pointer test comes first, so a null `associations` is never dereferenced and counts as a
    // missing program.
    const bool present = setup_.associations
        && IsExistAsociation(*setup_.associations, info.check_extension).present;
    // The refused format stays selected; ok() turns it down until a later choose() clears the
    // flag.
    stop_system_ = !present;
    if (!present) {
        outcome.missing_wait_text = info.missing_wait_text;
        outcome.notice = hlaseni(info.missing_message);
    }
    return outcome;
}

QString ExportDialogLogic::target_path() const
{
    const QString folder = setup_.folder_of ? setup_.folder_of(format_) : QString();
    return output_path(folder, e_nazev_, format_);
}

void ExportDialogLogic::press_end()
{
    // Has no effect before ok() binds the key or after storno() or a closing outcome releases it.
    if (end_key_bound_)
        gnstopxfrx_ = 1;
}

void ExportDialogLogic::storno()
{
    end_key_bound_ = false;
}

ExportOutcome ExportDialogLogic::finish(ExportOutcome outcome)
{
    // While the dialog stays open the key stays bound. A press in that time does no harm to the
    // next export, because ok() clears the stop flag first.
    if (outcome.close_dialog)
        end_key_bound_ = false;
    return outcome;
}

ExportOutcome ExportDialogLogic::ok(
    const report::Progress& progress, const OverwriteQuestion& confirm_overwrite)
{
    end_key_bound_ = true;
    gnstopxfrx_ = 0;
    // The status starts as `refused`, so the early returns that start no export need to add only a
    // notice.
    ExportOutcome outcome;
    if (stop_system_) {
        outcome.notice = hlaseni(
            QStringLiteral("Nelze pokračovat, není zvolena volba exportu, kterou lze provést !"));
        return finish(outcome);
    }
    const QString name = e_nazev_.trimmed();
    if (const QString error = output_name_error(name); !error.isEmpty()) {
        outcome.notice = hlaseni(error);
        return finish(outcome);
    }
    const QString folder = setup_.folder_of ? setup_.folder_of(format_) : QString();
    outcome.path = output_path(folder, name, format_);
    // Checked before the overwrite question and the rendering, so a missing folder costs the user
    // neither an answer nor a wait.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        outcome.status = ExportStatus::failed;
        outcome.notice = hlaseni(QStringLiteral("Složka „%1“ pro export neexistuje, soubor nebyl "
                                                "zapsán.")
                                     .arg(QDir::toNativeSeparators(folder)),
            NoticeIcon::stop);
        return finish(outcome);
    }
    // A declined overwrite returns with no notice and leaves the dialog open for another name.
    if (QFileInfo::exists(outcome.path) && confirm_overwrite && !confirm_overwrite(outcome.path))
        return finish(outcome);

    // The End key reaches press_end() while the caller's progress display lets events through.
    report::Progress run = progress;
    // Kept apart because run.stop_requested is replaced next; a lambda that called that member
    // would call itself. Either the End key or the caller's own callback stops the run.
    const auto outer_stop = progress.stop_requested;
    run.stop_requested
        = [this, outer_stop] { return gnstopxfrx_ == 1 || (outer_stop && outer_stop()); };
    // A PDF is written while the report renders, page by page; the other formats are built
    // from the whole rendered document.
    const bool streamed = format_ == Format::pdf;
    // Constructed for every format, but given pages and finished only when `streamed`. The failure
    // branches call cancel() in both cases, so it has to cope with a writer that received no page.
    PdfPageWriter pdf(outcome.path);
    // The other formats take two passes, so rendering reports 0 to 50 and writing 50 to 100. A PDF
    // is written during rendering and uses the whole range.
    const report::RenderResult rendered = streamed
        ? report::render_layout_file(
            setup_.reports_folder, setup_.e_report, *snapshot_, setup_.variables, run, pdf)
        : report::render_layout_file(
            setup_.reports_folder, setup_.e_report, *snapshot_, setup_.variables, run.part(0, 50));
    if (rendered.status == report::RenderStatus::nothing_to_print) {
        pdf.cancel();
        outcome.status = ExportStatus::nothing_to_print;
        outcome.notice = hlaseni(rendered.message);
        outcome.close_dialog = true;
        return finish(outcome);
    }
    if (rendered.status == report::RenderStatus::failed) {
        pdf.cancel();
        outcome.status = ExportStatus::failed;
        // An error of the PDF writer takes precedence, as it names the cause of the failed write.
        outcome.notice = !pdf.error().isEmpty()
            ? hlaseni(pdf.error(), NoticeIcon::stop)
            : hlaseni(rendered.message + QStringLiteral(" Soubor nebyl zapsán."), NoticeIcon::stop);
        return finish(outcome);
    }
    // A stopped rendering also gets here, so the pages finished by then are still written.
    const WriteResult written = streamed
        ? pdf.finish()
        : export_document(rendered.document, format_, outcome.path, run.part(50, 100));
    if (!written.ok()) {
        outcome.status = ExportStatus::failed;
        outcome.notice = hlaseni(written.message, NoticeIcon::stop);
        return finish(outcome);
    }
    // A finished or stopped export closes the dialog without a word.
    outcome.status
        = rendered.status == report::RenderStatus::stopped || written.status == WriteStatus::stopped
        ? ExportStatus::stopped
        : ExportStatus::written;
    outcome.close_dialog = true;
    run.report(100);
    return finish(outcome);
}

} // namespace kiv::exportkit
