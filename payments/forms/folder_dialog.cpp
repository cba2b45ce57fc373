/*
 * Asks the installed replacement first and otherwise Qt's own directory dialog, whose answer
 * passes through stored_folder().
 */
#include "payments/forms/folder_dialog.h"

#include "payments/core/infokiv.h"

#include <QFileDialog>

namespace kiv::payments::forms {

namespace {
FolderDialog& replacement()
{
    // Created on first use, so it does not depend on static initialization order.
    static FolderDialog dialog;
    return dialog;
}
} // namespace

QString choose_folder(QWidget* parent, const QString& start)
{
    if (replacement())
        return replacement()(parent, start);
    return stored_folder(QFileDialog::getExistingDirectory(parent, QString(), start));
}

void set_folder_dialog(FolderDialog dialog)
{
    replacement() = std::move(dialog);
}

} // namespace kiv::payments::forms
