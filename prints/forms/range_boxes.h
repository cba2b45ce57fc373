// The employee range selection panel of the print forms: the range "od"/"do", the period part
// and the checks of the action button.
#pragma once

#include "libs/controls.h"
#include "prints/core/print_context.h"
#include "prints/core/range.h"

#include <functional>

class QGridLayout;

namespace kiv::common {
class MessagePort;
}

namespace kiv::db {
class Session;
}

namespace kiv::prints::forms {

// The range part at `row` of `grid`: the label "Výběr zaměstnance od  do" over the boxes
// Cbood and Cbodo in the first two columns, each offering the numbers of the employees, nothing
// chosen; a choice sets `od` or `po` to the number chosen. The widgets belong to `parent`.
void add_employee_range(QGridLayout* grid, int row, QWidget* parent, kiv::db::Session& s,
    libs::cbo*& od_box, libs::cbo*& po_box, int& od, int& po);

// The period part's options "Aktuální" and "Archív" (Opg1), the first shown as chosen; a click
// on an option calls `choose` with its mode.
libs::opg* period_options(QWidget* parent, std::function<void(PeriodMode)> choose);
// The list "Období" (Cboobd) of the closed periods, nothing chosen, disabled; a choice sets
// `obdobi` to the period without surrounding blanks.
libs::cbo* archived_period_box(QWidget* parent, kiv::db::Session& s, QString& obdobi);
// What a click on an option does: the current month sets `obdobi` to `current` and disables
// "Období"; the archive empties `obdobi` and the choice in "Období" and enables it.
void choose_period_mode(
    PeriodMode mode, const QString& current, libs::cbo* periods, QString& obdobi);

// The checks of the action button: the first failing one's message in an information box
// ("Hlášení"); true when all pass.
bool range_accepted(const RangeChoice& choice, common::MessagePort& messages);

} // namespace kiv::prints::forms
