// The main menu's hot keys and pad letters give way to the mnemonics of the form the user works
// in: while the focus is inside a form, every menu key that one of the form's own controls uses
// is off (an item keeps its key text, a pad shows its caption without the underlined letter),
// and it comes back as soon as the focus leaves that form. So a form's Alt+letter always reaches
// the form, and no key is claimed twice.
#pragma once

#include <QKeySequence>
#include <QList>

class QMenuBar;
class QWidget;

namespace kiv::menu {

// Watches the focus for this menu bar from now on (once per bar; the watch ends with the bar).
void share_menu_keys(QMenuBar* bar);
// Puts the bar's keys as they suit a focus inside `form` (null: no form, every key on).
void yield_menu_keys(QMenuBar* bar, QWidget* form);

// The keys the controls inside `form` answer in the form's window: buttons' mnemonics and
// shortcuts, the mnemonics of labels with a buddy and of page tabs, and the form's own actions.
QList<QKeySequence> form_keys(QWidget* form);
// The keys the bar answers now: the enabled items' hot keys and the pads' letters.
QList<QKeySequence> menu_keys(QMenuBar* bar);

} // namespace kiv::menu
