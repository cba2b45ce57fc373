// The folder dialog of the payment forms: gives the chosen folder with a trailing separator, or
// an empty text when the user cancels. Tests put their own answer in place of the dialog.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kiv::payments::forms {

using FolderDialog = std::function<QString(QWidget* parent, const QString& start)>;

QString choose_folder(QWidget* parent, const QString& start);
// Replaces the dialog (null: the toolkit's own again).
void set_folder_dialog(FolderDialog dialog);

} // namespace kiv::payments::forms
