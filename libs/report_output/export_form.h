// The export dialog `export` (the class has another name, `export` being a C++ word): the
// user picks one of the seven formats and the output name, and "OK" writes the layout,
// rendered over the copy of the result set taken when the dialog opened, into the format's
// folder. Modeless and without a close box: it ends by "STORNO" or after a finished export;
// a refused or failed "OK" tells why and leaves it open. While "OK" runs, the progress window
// "Prosím čekejte ..." lets events through, and the End key stops the export; the End key is
// bound from "OK" until the dialog closes, and every other key is left alone.
#pragma once

#include "libs/forms.h"
#include "platform/export/export_dialog.h"

#include <optional>

namespace kiv::libs {
class lbl;
class opg;
class txt;
class cmdsave;
class cmdstorno;
} // namespace kiv::libs

namespace kiv::report_output {

class ProgressWindow;

class export_form : public libs::frm
{
    Q_OBJECT
public:
    // `selected`: the result set the caller prepared; the dialog copies it at once.
    export_form(const report::DataSource& selected, exportkit::ExportSetup setup,
        QWidget* parent = nullptr);
    ~export_form() override;

    const exportkit::ExportDialogLogic& logic() const { return logic_; }
    bool has_minimize_button() const override { return false; }
    // The outcome of the last "OK", if any.
    const std::optional<exportkit::ExportOutcome>& last_outcome() const { return last_; }
    ProgressWindow* progress_window() const { return progress_; }

    libs::lbl* Label1; // "Výběr typu"
    libs::opg* Optiongroup1; // the seven formats, in their order
    libs::lbl* Label2; // "Název tiskové sestavy"
    libs::txt* Text1; // the output name
    libs::lbl* Label3; // "Předčasné ukončení stiskem klávesy End"
    libs::cmdsave* Command1; // "OK"
    libs::cmdstorno* Command2; // "STORNO"

    // The option of `format` was chosen.
    void choose(exportkit::Format format);
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void bind_end_key();
    void release_end_key();
    void close_dialog();

    exportkit::ExportDialogLogic logic_;
    ProgressWindow* progress_;
    std::optional<exportkit::ExportOutcome> last_;
    bool end_key_filter_ = false;
    bool running_ = false;
    bool closing_ = false;
};

} // namespace kiv::report_output
