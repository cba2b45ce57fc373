/*
 * Puts widgets around a logic object that is told the format and the output name and carries out
 * the export. OK runs that export within the click handler and then shows its notice; STORNO or a
 * finished export closes the window through close_dialog(). Events are still handled during the
 * export, so running_ keeps the click handlers from being entered again and the window from
 * closing. An event filter on the whole application, put in by OK and taken out on closing,
 * catches the End key.
 */
#include "libs/report_output/export_form.h"

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/form_context.h"
#include "libs/report_output/output_services.h"
#include "libs/report_output/progress_window.h"
#include "common/message_port.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace kiv::report_output {

using exportkit::Format;

export_form::export_form(
    const report::DataSource& selected, exportkit::ExportSetup setup, QWidget* parent)
    : frm(parent)
    , logic_(selected, std::move(setup))
    , progress_(new ProgressWindow(this))
{
    setObjectName(QStringLiteral("export"));
    setWindowTitle(exportkit::ExportDialogLogic::caption());
    // No close box, no minimise button; a fixed border, so no resize handle under its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::MSWindowsFixedSizeDialogHint);

    Label1 = new libs::lbl(QStringLiteral("Výběr typu"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Optiongroup1 = new libs::opg(this);
    Optiongroup1->setObjectName(QStringLiteral("Optiongroup1"));
    for (Format f : exportkit::all_formats)
        Optiongroup1->add_button(exportkit::format_info(f).caption);
    // The first format is selected without its check having run (the logic starts there).
    Optiongroup1->set_value(1);
    // Connected after set_value(1), so the initial selection does not call choose(). Button
    // numbers start at 1 and the format list at 0: number 3 picks all_formats[2], while 0 or a
    // number past the last is ignored.
    connect(Optiongroup1, &libs::opg::valueChanged, this, [this](int number) {
        if (number >= 1 && number <= int(exportkit::all_formats.size()))
            choose(exportkit::all_formats[size_t(number - 1)]);
    });

    Label2 = new libs::lbl(QStringLiteral("Název tiskové sestavy"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1 = new libs::txt(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setText(logic_.e_nazev());
    Label3 = new libs::lbl(QStringLiteral("Předčasné ukončení stiskem klávesy End"), this);
    Label3->setObjectName(QStringLiteral("Label3"));

    Command1 = new libs::cmdsave(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("OK"));
    Command2 = new libs::cmdstorno(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("STORNO"));
    const QString undo = QDir(libs::graphics_folder()).filePath(QStringLiteral("undo.bmp"));
    if (QFileInfo(undo).isFile())
        Command2->setIcon(QIcon(undo));
    Command1->set_click([this] { Command1_Click(); });
    Command2->set_click([this] { Command2_Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Optiongroup1);
    layout->addWidget(Label2);
    layout->addWidget(Text1);
    layout->addWidget(Label3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
}

export_form::~export_form()
{
    // A dialog deleted together with its parent gets no close event, so the filter is released
    // here too.
    release_end_key();
}

void export_form::choose(Format format)
{
    const exportkit::ChoiceOutcome outcome = logic_.choose(format);
    common::MessagePort& port = libs::messages();
    if (!outcome.wait_text.isEmpty())
        port.show_wait(outcome.wait_text);
    if (!outcome.missing_wait_text.isEmpty())
        port.show_wait(outcome.missing_wait_text);
    if (outcome.notice)
        show_notice(port, *outcome.notice);
    if (!outcome.wait_text.isEmpty())
        port.clear_wait();
}

void export_form::Command1_Click()
{
    if (running_)
        return;
    bind_end_key();
    // The logic gets the name only here, not while it is typed, so a name corrected after a
    // refused OK counts at the next one.
    logic_.set_e_nazev(Text1->text());
    common::MessagePort& port = libs::messages();
    // Only the question gets native separators: on Windows C:/a/b.pdf is shown as C:\a\b.pdf,
    // while the logic keeps its own form of the path.
    const auto confirm_overwrite = [&port](const QString& path) {
        return port.confirm_destructive(
            exportkit::ExportDialogLogic::overwrite_question(QDir::toNativeSeparators(path)),
            QStringLiteral("Hlášení"), common::MessageIcon::question);
    };
    // While the file is written the progress window is modal, and the buttons ignore a press
    // that still reaches them.
    running_ = true;
    // Even when the work throws (the error handler takes it), the dialog is usable again.
    const auto done = qScopeGuard([this] {
        progress_->end();
        running_ = false;
    });
    exportkit::ExportOutcome outcome = logic_.ok(progress_->progress(), confirm_overwrite);
    // The guard above runs only when the method ends, which is too late for the normal path: the
    // progress window has to be gone before the notice appears, and closeEvent() refuses every
    // close while running_ is set. On this path the guard then repeats both steps.
    progress_->end();
    running_ = false;
    last_ = outcome;
    if (outcome.notice)
        show_notice(port, *outcome.notice);
    // With WA_DeleteOnClose Qt deletes the dialog later, from the event loop, so the guard can
    // still use the members after this call.
    if (outcome.close_dialog)
        close_dialog();
}

void export_form::Command2_Click()
{
    // STORNO does not stop a running export; that is left to the End key.
    if (running_)
        return;
    logic_.storno();
    close_dialog();
}

void export_form::close_dialog()
{
    release_end_key();
    // Set before close(), because closeEvent() looks at it while close() is still running.
    closing_ = true;
    close();
}

void export_form::bind_end_key()
{
    // After a refused OK the dialog stays open with its filter in place, so the next OK finds the
    // flag set.
    if (end_key_filter_)
        return;
    // Installed on the application, not on the dialog, because during the export the key press
    // goes to the modal progress window.
    qApp->installEventFilter(this);
    end_key_filter_ = true;
}

void export_form::release_end_key()
{
    if (!end_key_filter_)
        return;
    qApp->removeEventFilter(this);
    end_key_filter_ = false;
}

bool export_form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_End
        && logic_.end_key_bound()) {
        // The logic is told of the key whether or not an export is running; running_ only decides
        // if the event goes any further.
        logic_.press_end();
        // While a file is written the key is only the stop; otherwise the text box keeps it.
        if (running_)
            return true;
    }
    return frm::eventFilter(watched, event);
}

void export_form::closeEvent(QCloseEvent* event)
{
    // No close box: the window system's close (Alt+F4) is refused; the program's own close
    // (STORNO, a finished export, shut-down) goes through.
    if (running_ || (event->spontaneous() && !closing_)) {
        // While running_ is set this refuses even the program's own close, since Command1_Click()
        // is still on the stack and using the dialog.
        event->ignore();
        return;
    }
    // Needed for a close that did not come through close_dialog(); after one that did, it does
    // nothing.
    release_end_key();
    frm::closeEvent(event);
}

} // namespace kiv::report_output
