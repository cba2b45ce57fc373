/*
 * Two work forms, each with one button, run the backup and the restore of the folder that holds
 * the chosen data set. Both find that folder through the path in `gcdbckiv`, leave the file work
 * to the functions of data_backup.h and show the outcome in a message box. The backup runs
 * straight through with wait messages. The restore goes through confirmation, choice of archive
 * and a check for other sessions, then closes the data set, replaces its folder and opens it
 * again. Each form keeps a reference to the application context, which therefore has to outlive
 * it.
 */
#include "prog/data_backup_forms.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/buttons.h"
#include "libs/work_area.h"
#include "platform/db/session.h"
#include "prog/core/data_backup.h"
#include "prog/startup.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QThread>

namespace kiv::prog {

using common::MessageButtons;
using common::MessageIcon;

namespace {

const QString title = QStringLiteral("Hlášení");

QString chosen_data_folder(const common::AppContext& context)
{
    // `gcdbckiv` names a file, so the folder is its path without the last part:
    // "/data/firma/kiv.db" gives "/data/firma".
    return QFileInfo(context.globals.gcdbckiv).absolutePath();
}

QString ask_for_archive(QWidget* parent, const QString& start)
{
    QFileDialog dialog(parent, QStringLiteral("Výběr archivního souboru"), start,
        QStringLiteral("archivní soubor (*.zip)"));
    // Only one file that already exists can be picked, so a typed name of a missing archive is not
    // accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("archivní soubor"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Výběr"));
    // An empty text stands for "nothing chosen"; the restore ends quietly on it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

pzaloha::pzaloha(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("pzaloha"));
    setWindowTitle(QStringLiteral("Záloha dat"));
    Cmdzaloha = new libs::cmdcopy(content());
    Cmdzaloha->setObjectName(QStringLiteral("Cmdzaloha"));
    Cmdzaloha->setText(QStringLiteral("Záloha dat"));
    Cmdzaloha->setToolTip(QStringLiteral("Záloha dat"));
    Cmdzaloha->setStatusTip(QStringLiteral("Záloha dat"));
    // The button belongs to the form's content area, so the captured `this` is the form that the
    // button sits in.
    Cmdzaloha->set_click([this] { back_up(); });
    auto* layout = new QHBoxLayout(content());
    layout->addWidget(Cmdzaloha);
}

void pzaloha::back_up()
{
    auto& messages = context_.messages;
    const QString data = chosen_data_folder(context_);
    messages.show_wait(QDir::toNativeSeparators(data) + QStringLiteral(" -co se bude archivovat "));
    // This path is worked out for display only: the backup below gets the folder and the date, not
    // the target.
    const QString target = manual_backup_path(data, QDate::currentDate());
    messages.show_wait(
        QDir::toNativeSeparators(target) + QStringLiteral(" -kam se bude archivovat"));
    const DataBackupResult result = back_up_data_folder(data, QDate::currentDate());
    // The wait text has to go on success and failure alike, so it is cleared before the result is
    // looked at.
    messages.clear_wait();
    messages.message(result.message, title,
        result.ok ? MessageIcon::information : MessageIcon::stop);
}

pobnova::pobnova(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("pobnova"));
    setWindowTitle(QStringLiteral("Obnova dat z archívu"));
    Cmdobnova = new libs::PictureButton(QStringLiteral("files.bmp"), QStyle::SP_DialogOpenButton,
        QStringLiteral("Obnova dat"), QStringLiteral("Obnova dat"), content());
    Cmdobnova->setObjectName(QStringLiteral("Cmdobnova"));
    Cmdobnova->setStatusTip(QStringLiteral("Obnova dat"));
    Cmdobnova->set_click([this] { restore(); });
    auto* layout = new QHBoxLayout(content());
    layout->addWidget(Cmdobnova);
    // The chooser is a public member, so it can be replaced after construction and the restore
    // then runs without the file dialog. The default starts beside the data folder: for data in
    // "/data/firma" it proposes "/data/zaloha".
    choose_archive = [this] {
        QDir start(chosen_data_folder(context_));
        start.cdUp();
        return ask_for_archive(this, start.filePath(QStringLiteral("zaloha")));
    };
}

void pobnova::restore()
{
    auto& messages = context_.messages;
    // Asked before anything is chosen or closed, so a refusal here leaves the data set as it was.
    if (!messages.confirm_destructive(QStringLiteral("Tímto krokem přijdete o aktuální data a "
                                                     "přepíšete je daty z archívu !!! \nOpravdu "
                                                     "pokračovat ?"),
            title, MessageIcon::stop))
        return;
    // An emptied chooser counts as a cancelled choice; calling an empty std::function would throw.
    const QString archive = choose_archive ? choose_archive() : QString();
    if (archive.isEmpty())
        return;
    // Another session of the data set (another PC, another copy of the program) would go on
    // working in the replaced files. The restore itself refuses then too; this early word needs
    // the data set open, which it is not after a damaged or missing one was refused.
    if (context_.session && !context_.session->is_closed()
        && context_.session->has_table(QStringLiteral("kmen"))) {
        // One other session in either container is enough to refuse. The data set is still open
        // here, so returning needs no reopening.
        for (const QString& container : { QStringLiteral("kiv"), QStringLiteral("cis") }) {
            if (!context_.session->other_sessions(container).isEmpty()) {
                messages.message(QStringLiteral("Obnova dat není možná: data právě používá "
                                                "jiný uživatel. Ukončete program na ostatních "
                                                "počítačích."),
                    title, MessageIcon::stop);
                return;
            }
        }
    }
    // The data set's databases are closed while their folder is swapped, then opened again.
    close_all_tables(context_);
    // The session is closed after the tables, and before the restore touches the files it had
    // open.
    if (context_.session)
        context_.session->close();
    RestoreOptions options;
    options.code_list_file = context_.globals.gcdbccis;
    const QString why = restore_data_folder(archive, chosen_data_folder(context_), options);
    // Runs after a failed restore too, because the tables were closed above in either case. The
    // result is reported only after this step.
    open_data_set_tables(context_);
    // The restore reports by text: empty means success, anything else is the reason shown to the
    // user.
    if (why.isEmpty())
        messages.message(QStringLiteral("Obnova ukončena"), title, MessageIcon::information);
    else
        messages.message(why, title, MessageIcon::stop);
}

libs::BaseForm* open_pzaloha(common::AppContext& context)
{
    auto* form = new pzaloha(context);
    libs::open_work_form(form);
    return form;
}

libs::BaseForm* open_pobnova(common::AppContext& context)
{
    auto* form = new pobnova(context);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::prog
