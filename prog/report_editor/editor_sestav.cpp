/*
 * Lets the user name a report layout and opens it in the designer. choose() fills the path box
 * through choose_file, and edit() works from the text in the box, so a typed path serves as well
 * as a picked one. edit() tests that the file exists, has the right extension and loads, in that
 * order, and a failed test ends with a message before the current designer is touched.
 */
#include "prog/report_editor/editor_sestav.h"

#include "common/message_port.h"
#include "libs/controls.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "platform/report/layout_choice.h"
#include "platform/report/layout_loader.h"
#include "prog/report_editor/layout_designer.h"
#include "libs/report_output/output_services.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

namespace kiv::report_editor {
namespace {

const QString title = QStringLiteral("Hlášení");

// Returns the picked path, or an empty string when the dialog is cancelled. The filter names both
// spellings of the extension for systems that tell letter case apart.
QString ask_for_layout(QWidget* parent, const QString& start)
{
    QFileDialog dialog(
        parent, QStringLiteral("Sestavy typu FRX"), start, QStringLiteral("Sestavy (*.frx *.FRX)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Výběr"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

editor_sestav::editor_sestav(QWidget* parent)
    : frm9_prazdny(parent)
{
    setObjectName(QStringLiteral("editor_sestav"));
    setWindowTitle(QStringLiteral("Editor sestav"));
    Label1 = new libs::lbl(QStringLiteral("Výběr sestavy"), content());
    cesta = new libs::txt(content());
    cesta->setObjectName(QStringLiteral("cesta"));
    cesta->lautomaxlength = false;
    cesta->setMinimumWidth(420);
    Command1 = new libs::cmd(QStringLiteral("..."), content());
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new libs::cmd(QStringLiteral("Editace"), content());
    Command2->setObjectName(QStringLiteral("Command2"));
    Label2 = new libs::lbl(
        QStringLiteral("Pro správné fungování se musí sestava uložit do adresáře REPORTS"),
        content());
    Label3
        = new libs::lbl(QStringLiteral("a  před název dát  w, uložení sestavy CTRL+W"), content());
    auto* grid = new QGridLayout(content());
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(cesta, 1, 0);
    grid->addWidget(Command1, 1, 1);
    grid->addWidget(Command2, 1, 2);
    grid->addWidget(Label2, 2, 0, 1, 3);
    grid->addWidget(Label3, 3, 0, 1, 3);
    connect(Command1, &QPushButton::clicked, this, &editor_sestav::choose);
    connect(Command2, &QPushButton::clicked, this, &editor_sestav::edit);
    // Held in a public function object so that another choice can take the place of the dialog.
    // The reports folder is asked for at the time of the choice.
    choose_file = [this] { return ask_for_layout(this, report_output::reports_folder()); };
}

// Null before the first successful edit() and again once the designer is destroyed, as QPointer
// clears itself.
LayoutDesigner* editor_sestav::designer() const
{
    return designer_;
}

void editor_sestav::choose()
{
    // A cancelled choice gives an empty string, so it also clears a path that stood in the box.
    cesta->setText(choose_file ? choose_file() : QString());
}

void editor_sestav::edit()
{
    auto& messages = libs::messages();
    QString path = cesta->text().trimmed();
    // Layout names are told apart without letter case, as on the shared Windows folders.
    if (!path.isEmpty() && !QFileInfo(path).isFile()) {
        // Only the file name is searched for; the folder is used as typed. For
        // "reports/wlist.frx", a found name of "WLIST.FRX" makes the path "reports/WLIST.FRX".
        const QFileInfo typed(path);
        const QString found = report::find_file_ignoring_case(typed.path(), typed.fileName());
        if (!found.isEmpty())
            path = QDir(typed.path()).filePath(found);
    }
    // Tested again because the search may have found nothing; an empty box ends here as well.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        messages.message(QStringLiteral("Soubor: ") + path + QStringLiteral(" neexistuje"), title,
            common::MessageIcon::information);
        return;
    }
    // The last three characters are compared in upper case, so "list.frx" and "list.Frx" both
    // pass.
    if (!path.right(3).toUpper().endsWith(QLatin1String("FRX"))) {
        messages.message(
            QStringLiteral("Není vybrán soubor typu FRX"), title, common::MessageIcon::information);
        return;
    }
    // The designer opens only over a layout that loads; the message names the file and line.
    const report::LayoutLoad load = report::load_layout(path);
    // The layout is dereferenced further down, which is allowed only after this test.
    if (!load.ok()) {
        messages.message(load.error + QStringLiteral(" Sestavu nelze otevřít v editoru."), title,
            common::MessageIcon::stop);
        return;
    }
    // The old designer is destroyed later, from the event loop; designer_ already points to the
    // new one by then.
    if (designer_)
        designer_->deleteLater();
    designer_ = new LayoutDesigner(path, *load.layout, report_output::reports_folder(), this);
    // The form waits while the designer is open.
    designer_->setWindowModality(Qt::ApplicationModal);
    designer_->show();
}

libs::BaseForm* open_editor_sestav(common::AppContext&)
{
    auto* form = new editor_sestav;
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::report_editor
