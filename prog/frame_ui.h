// What the frame's start-up, shut-down and hot keys ask of the screen. The Qt side shows the
// windows; tests put a scripted one in its place.
#pragma once

#include "platform/db/cursor.h"

#include <QString>
#include <QStringList>

namespace kiv::prog {

class FrameUi
{
public:
    virtual ~FrameUi() = default;

    // The refusal of every other way of ending the program (closing the main window, the
    // desktop session ending) is in force while this is on.
    virtual void set_close_refusal(bool on) = 0;
    // Ctrl+K (calculator) and Ctrl+B (table browse), anywhere in the program.
    virtual void install_hot_keys() = 0;
    virtual void remove_hot_keys() = 0;
    // Sets up the main window (caption, grey background, icon) and shows it maximised.
    virtual void show_main_window(const QString& caption) = 0;
    virtual void hide_main_window() = 0;
    // The login dialog; true when the user gave a correct password.
    virtual bool login() = 0;
    // The list "Cesta k datům" of two or more data sets: the row current when it was closed.
    virtual int choose_data_set(const QStringList& descriptions) = 0;
    // The launcher, which stays open behind the work forms.
    virtual void open_launcher() = 0;
    // The administrator's editable browse of a table.
    virtual void browse_table(db::Cursor table) = 0;
    // Whether every open work form lets the shut-down close it; a form with unsaved work may
    // ask, and Cancel keeps it.
    virtual bool forms_may_close() = 0;
    // Closes every open work form through its own close path and deletes it.
    virtual void close_forms() = 0;
    // Ends the event loop when it runs.
    virtual void quit_event_loop() = 0;
    // Caption of the active form; empty when no form is active.
    virtual QString active_form_caption() const = 0;
};

} // namespace kiv::prog
