// What the program sets up with the desktop before and right after the application object
// exists: a private runtime folder where the session has none, the name, organisation and icon
// the desktop shows, and Qt's own texts (standard buttons, file dialogs, context menus) in Czech.
#pragma once

#include <QDir>
#include <QIcon>
#include <QString>

class QApplication;
class QCoreApplication;

namespace kiv::prog {

// Before the application object: when XDG_RUNTIME_DIR is not set (a user without a login
// session's runtime folder), points it at a private folder of this user under `base`
// ("kiv-runtime-<uid>", mode 0700, the same on every start so the single-instance guard finds
// it). A folder of that name owned by someone else, or not a folder, is left alone and Qt
// chooses as before. Returns the folder set, or an empty text when nothing was changed.
QString ensure_runtime_folder(const QString& base = QDir::tempPath());

// The program's icon in every size it is drawn at.
QIcon application_icon();

// The application name and organisation (settings, the desktop's window grouping), the desktop
// entry's name and the icon of every window.
void set_application_identity(QApplication& app);

// Loads Qt's Czech translation (qtbase_cs) from Qt's translations folder, or from a
// "translations" folder beside the program, and makes Czech the default locale of widgets.
// Returns whether the translation was found.
bool load_czech_translations(QCoreApplication& app);

} // namespace kiv::prog
