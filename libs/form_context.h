// Where the forms and controls find what the run shares: the application context (message port,
// clock, globals, error handler, the program's set of open tables), the main window's area in
// which work forms open, the status bar and the handler of the edit shortcut menu. Start-up sets
// them once; tests set them for a test and clear them afterwards.
#pragma once

#include <QString>
#include <functional>

class QMainWindow;
class QMdiArea;
class QStatusBar;
class QWidget;

namespace kiv::common {
class AppContext;
class MessagePort;
} // namespace kiv::common

namespace kiv::libs {

// Also points the context's "selected table of the active form" at the active work form.
// Null clears it.
void set_app_context(common::AppContext* context);
common::AppContext* app_context();
// The context's message port. Throws std::logic_error when no context is set: every message
// must go through the port, never around it.
common::MessagePort& messages();

// The main window and its area for work forms (either may be null: work forms then open as
// windows of their own, as in the tests).
void set_main_window(QMainWindow* window, QMdiArea* work_area);
QMainWindow* main_window();
QMdiArea* work_area();
QStatusBar* status_bar();

// The folder of the button and form pictures: "graphics" beside the program folder.
QString graphics_folder();
// The folder of the help documents: "help" beside the program folder.
QString help_folder();

// The edit shortcut menu that a right click on a text box, edit box or spinner opens; it is
// handed the control. Without a handler the toolkit's own menu is shown.
using EditMenuHandler = std::function<void(QWidget* control)>;
void set_edit_menu_handler(EditMenuHandler handler);
// True when a handler took the right click.
bool open_edit_menu(QWidget* control);

} // namespace kiv::libs
