// Work forms open inside the main window, each in a sub-window of its work area, centred; the
// registry of open work forms is what the one-form rule and the "active form" look at. Without a
// work area (tests, or before the main window exists) a form opens as a window of its own.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace kiv::libs {

class BaseForm;

// The width a window needs to show its caption whole in its title bar, buttons and icon
// included: inside the work area in the sub-window's title font; as a window of its own as a
// window manager shows it, followed by " — " and the program's name.
int caption_room(const QString& caption, bool in_work_area);
// Widens a window of its own to its caption room (a message box, a dialog), never beyond the
// screen.
void widen_to_caption(QWidget* window);
// Readies a window of its own to be shown: as wide as its caption, and a window meant to keep
// its size (a fixed border) fixed at the size its controls need, so that a window manager
// draws no resize handle beneath its buttons.
void ready_window(QWidget* window);

// Starts and shows the form inside the main window and registers it until it is destroyed.
// The form is deleted when it is closed.
void open_work_form(BaseForm* form);
// The same for a form that is left only by its own button: its window has no close box.
void open_work_form_without_close_box(BaseForm* form);
// The open work forms, in the order they were opened.
QList<BaseForm*> open_work_forms();
// An open work form by its objectName, or null.
BaseForm* find_work_form(const QString& object_name);
// Closes every open work form, the last opened first, through its own close path (its close
// event, as the close button would), and deletes it at once: the shut-down calls this while the
// set of open tables still exists, so what a form tidies up when it closes is tidied.
void close_work_forms();
// Whether every open work form lets the shut-down close it (BaseForm::may_shut_down), the last
// opened first; the first that refuses ends the asking and every form stays as it is.
bool work_forms_may_close();
// The work form the user works in now (the active sub-window's), else the last opened; null
// when none is open.
BaseForm* active_work_form();

} // namespace kiv::libs
