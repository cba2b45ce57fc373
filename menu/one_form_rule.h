// The one-form rule: the menu and the launcher open a work form only while no form other than
// the launcher is open, so they never put a second work form on the screen. Forms that a work
// form opens itself (its dialogs) are opened without the rule, and the rule counts them while
// they are open.
#pragma once

#include <QString>
#include <QStringList>

namespace kiv::common {
class MessagePort;
}

namespace kiv::menu {

// The form name by which the rule knows the launcher.
inline const QString launcher_form_name = QStringLiteral("SEF_KIV");

// Adds one to `count` for every name that is not empty and, without surrounding blanks and in
// upper case, is not the launcher's; gives the count.
int PUSTIT(int& count, const QStringList& open_forms);
// The same over the forms open in the program now, shown or hidden.
int PUSTIT(int& count);

// The names of every form open now, shown or hidden: each base form by its object name, the
// launcher by its form name.
QStringList open_form_names();

// The refusal when a form is open already (stop icon, no beep, no time-out).
void refuse_second_form(common::MessagePort& messages);
inline const QString second_form_text
    = QStringLiteral("Lze spustit jen jeden formulář na obrazovku");

} // namespace kiv::menu
