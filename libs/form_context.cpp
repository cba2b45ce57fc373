/*
 * Holds the objects shared by the whole run in file-level variables and derives the picture and
 * help folders from them. Nothing here owns the context or the windows; their getters give null
 * while nothing is set, whereas messages() throws without a context.
 */
#include "libs/form_context.h"

#include "common/app_context.h"
#include "libs/forms.h"
#include "libs/work_area.h"

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QStatusBar>
#include <stdexcept>

namespace kiv::libs {

namespace {

// A plain pointer: clear it with set_app_context(nullptr) before the context is destroyed. The two
// window pointers below turn null by themselves.
common::AppContext* g_context = nullptr;
QPointer<QMainWindow> g_main_window;
QPointer<QMdiArea> g_work_area;
EditMenuHandler g_edit_menu;

} // namespace

void set_app_context(common::AppContext* context)
{
    if (g_context)
        g_context->active_selected_table = {};
    g_context = context;
    if (g_context) {
        // The active form is looked up at each call, so a later switch of forms needs no update
        // here; without one the caller gets a default cursor.
        g_context->active_selected_table = [] {
            BaseForm* form = active_work_form();
            return form ? form->selected() : db::Cursor();
        };
    }
}

common::AppContext* app_context()
{
    return g_context;
}

common::MessagePort& messages()
{
    if (!g_context)
        throw std::logic_error("no application context: messages have no port");
    return g_context->messages;
}

void set_main_window(QMainWindow* window, QMdiArea* area)
{
    g_main_window = window;
    g_work_area = area;
}

QMainWindow* main_window()
{
    return g_main_window;
}

QMdiArea* work_area()
{
    return g_work_area;
}

QStatusBar* status_bar()
{
    return g_main_window ? g_main_window->statusBar() : nullptr;
}

namespace {

// A folder beside the program folder.
QString beside_program(const QString& name)
{
    QString program;
    if (g_context) {
        program = g_context->program_folder;
        if (program.isEmpty())
            program = g_context->globals.gcmaindir;
    }
    if (program.isEmpty())
        program = QCoreApplication::applicationDirPath();
    // The `..` is resolved in the text of the path: program folder /kiv/bin and name help give
    // /kiv/help.
    return QDir::cleanPath(QDir(program).filePath(QStringLiteral("../") + name));
}

} // namespace

QString graphics_folder()
{
    return beside_program(QStringLiteral("graphics"));
}

QString help_folder()
{
    return beside_program(QStringLiteral("help"));
}

void set_edit_menu_handler(EditMenuHandler handler)
{
    g_edit_menu = std::move(handler);
}

bool open_edit_menu(QWidget* control)
{
    if (!g_edit_menu)
        return false;
    g_edit_menu(control);
    return true;
}

} // namespace kiv::libs
