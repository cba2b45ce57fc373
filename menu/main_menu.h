// The main menu `hlavni` on the main window's menu bar: seven pads whose items run their
// registry entries (the one-form rule applies there). No item is ever disabled and no item
// tests a right: each form tests the rights itself.
#pragma once

#include <QString>

class QAction;
class QMenuBar;

namespace kiv::menu {

class FormRegistry;

// Puts the pads on the menu bar in place of what it held. Each item's action is named after its
// registry entry.
void install_hlavni(QMenuBar* bar, FormRegistry& registry);

// The item that runs the entry, or null.
QAction* menu_action(QMenuBar* bar, const QString& entry);

} // namespace kiv::menu
