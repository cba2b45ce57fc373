/*
 * Opens a help document from the `help` folder beside the program folder and tells the user when
 * that fails. The two menu functions differ in the file name they pass; open_help() finds the
 * path, RunDoc() turns the attempt into a code, and run_doc_message() turns the code into text,
 * where empty text means success.
 */
#include "prog/core/help.h"

#include "common/message_port.h"
#include "platform/export/association.h"
#include "platform/os/shell.h"

#include <QDir>
#include <QFileInfo>

namespace kiv::prog {

namespace {

void open_help(common::MessagePort& messages, const QString& program_folder, const QString& name,
    const DesktopOpener& opener)
{
    messages.show_wait(QStringLiteral("Čekejte prosím, nápověda bude minimalizovaná na liště"));
    const QString text = run_doc_message(RunDoc(help_file(program_folder, name), opener));
    if (text.isEmpty())
        messages.clear_wait();
    else
        messages.wait_for_key(text);
}

} // namespace

QString help_file(const QString& program_folder, const QString& name)
{
    // cleanPath() folds the `..` as text, so the program folder `C:/kiv/prog` gives `C:/kiv/help`.
    const QDir help(QDir::cleanPath(QDir(program_folder).filePath(QStringLiteral("../help"))));
    const QString exact = help.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    for (const QString& entry : help.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return help.filePath(entry);
    // With no match the exact path is still returned, and RunDoc() then answers it with
    // file_not_found.
    return exact;
}

int RunDoc(const QString& document, const DesktopOpener& opener)
{
    const QFileInfo file(document);
    if (!file.isFile())
        return shell_code::file_not_found;
    const exportkit::DesktopAssociations desktop;
    const exportkit::AssociationLookup& lookup = opener.lookup ? *opener.lookup : desktop;
    // The suffix is lowered first, so `whelp_kiv.DOC` is looked up as `doc`; without a command for
    // it nothing is started.
    if (lookup.open_command(file.suffix().toLower()).isEmpty())
        return shell_code::no_association;
    const bool started = opener.open ? opener.open(file.absoluteFilePath())
                                     : os::open_with_default_program(file.absoluteFilePath());
    return started ? shell_code::opened : shell_code::start_failed;
}

QString run_doc_message(int code)
{
    switch (code) {
    case shell_code::file_not_found:
        return QStringLiteral("Špatná asociace s Microsoft Office ");
    case shell_code::no_association:
        return QStringLiteral(
            "Není asociace s Microsoft Office požádejte o asociaci svého správce sítě");
    case shell_code::start_failed:
        return QStringLiteral("Není možné zapnout úvodní aplikaci prosím zkuste zopakovat");
    // Covers `opened` and any code without a case above. open_help() takes the empty text as
    // success, so a new failure code needs its own case here.
    default:
        return {};
    }
}

void napoveda(
    common::MessagePort& messages, const QString& program_folder, const DesktopOpener& opener)
{
    open_help(messages, program_folder, QStringLiteral("whelp_kiv.DOC"), opener);
}

void napoveda_www(
    common::MessagePort& messages, const QString& program_folder, const DesktopOpener& opener)
{
    open_help(messages, program_folder, QStringLiteral("whelp_kiv.htm"), opener);
}

} // namespace kiv::prog
