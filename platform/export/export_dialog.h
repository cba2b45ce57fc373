// What the export dialog does, apart from its widgets: it holds the layout's file name and the
// output name it was opened with, a copy of the result set taken when it opened (so another
// print that replaces the selected result set meanwhile cannot change this export), the chosen
// format with its presence check, and "OK", which writes the file and tells any failure.
//
//   ExportDialogLogic logic(result_set, {reports_folder, e_r, e_n, {}, folder_of, &lookup});
//   on an option:  ChoiceOutcome c = logic.choose(format);   show c.wait_text ... c.notice
//   on "OK":       ExportOutcome o = logic.ok(progress, ask_overwrite);
//                  show o.notice when there is one; close the dialog when o.close_dialog
//   on "STORNO":   logic.storno(); close
//   on End while an export runs: logic.press_end()
#pragma once

#include "platform/export/association.h"
#include "platform/export/formats.h"
#include "platform/export/notice.h"
#include "platform/report/data_source.h"
#include "platform/report/progress.h"
#include "platform/report/renderer.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace kiv::exportkit {

struct ExportSetup
{
    QString reports_folder;
    QString e_report; // the layout's file name as the user copy rule chose it
    QString e_nazev; // the default output name, without folder and extension
    QString e_heslo; // received and never used
    // The folder each format's files go to (the fixed export folders).
    std::function<QString(Format)> folder_of;
    // Who answers the presence checks; none: nothing is registered.
    const AssociationLookup* associations = nullptr;
    // Values handed over to the layout.
    report::Variables variables;
};

struct ChoiceOutcome
{
    QString wait_text; // shown while the check runs, cleared after it
    QString missing_wait_text; // shown instead when the program is missing
    std::optional<Notice> notice;
};

enum class ExportStatus {
    refused, // not started: format or name refused, or overwriting declined
    written, // the file is complete
    stopped, // End pressed: the file holds the pages done so far
    nothing_to_print, // the copied result set has no rows
    failed, // nothing written; the notice says why
};

struct ExportOutcome
{
    ExportStatus status = ExportStatus::refused;
    std::optional<Notice> notice;
    bool close_dialog = false;
    QString path; // the target file
};

class ExportDialogLogic
{
public:
    ExportDialogLogic(const report::DataSource& selected, ExportSetup setup);

    static QString caption() { return QStringLiteral("Export tisku"); }
    static QString progress_caption() { return QStringLiteral("Prosím čekejte ..."); }
    static QString overwrite_question(const QString& path);

    const QString& e_report() const { return setup_.e_report; }
    const QString& e_nazev() const { return e_nazev_; }
    void set_e_nazev(const QString& name) { e_nazev_ = name; }
    Format format() const { return format_; }
    bool stop_system() const { return stop_system_; }
    // The copy of the result set that the export renders.
    const report::DataSource& snapshot() const { return *snapshot_; }

    // Selects an option; the first four run their presence check.
    ChoiceOutcome choose(Format format);

    // The file "OK" would write: the format's folder, the name without surrounding blanks and
    // the extension.
    QString target_path() const;

    // Asked when the target exists; false keeps the dialog open and writes nothing. Without
    // it an existing file is replaced.
    using OverwriteQuestion = std::function<bool(const QString& path)>;
    ExportOutcome ok(
        const report::Progress& progress = {}, const OverwriteQuestion& confirm_overwrite = {});

    // The End key: stops a running export (the stop flag is 1 until the next "OK").
    void press_end();
    int gnstopxfrx() const { return gnstopxfrx_; }
    bool end_key_bound() const { return end_key_bound_; }

    // "STORNO": writes nothing and releases the End key.
    void storno();

private:
    ExportOutcome finish(ExportOutcome outcome);

    ExportSetup setup_;
    std::unique_ptr<report::DataSource> snapshot_;
    QString e_nazev_;
    Format format_ = Format::doc;
    bool stop_system_ = false;
    int gnstopxfrx_ = 0;
    bool end_key_bound_ = false;
};

} // namespace kiv::exportkit
