// The edit shortcut menu `edtshort` of every text box, edit box and spinner: undo, redo, cut,
// copy, paste, delete, select all and the font choice of the clicked control. The font dialog
// is passed in, so tests give its answer.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QWidget;

namespace kiv::menu {

// Preset with the control's font name, size and style ("B", "I", "BI" or ""); answers
// "name,size,style", or an empty text when cancelled.
using FontDialog = std::function<QString(const QString& name, int size, const QString& style)>;

// The menu for `control` with its bars enabled by the control's state; null or a widget that
// is no edit control leaves every bar with a condition disabled.
std::unique_ptr<QMenu> edtshort_menu(QWidget* control, FontDialog font_dialog = {});

// Shows the menu at `at` and carries out the chosen command.
void edtshort(QWidget* control, const QPoint& at, FontDialog font_dialog = {});

// Sets the control's font from a font dialog's answer; an empty answer changes nothing.
void apply_font_answer(QWidget* control, const QString& answer);

} // namespace kiv::menu
