// The employee range "od"/"do" of the print forms.
#pragma once

#include "libs/controls.h"

namespace kiv::db {
class Session;
}

namespace kiv::prints::forms {

// The boxes Cbood and Cbodo in `parent`, each offering the numbers of the employees, nothing
// chosen; a choice sets `od` or `po` to the number chosen.
void employee_range_boxes(
    QWidget* parent, kiv::db::Session& s, libs::cbo*& od_box, libs::cbo*& po_box, int& od, int& po);

} // namespace kiv::prints::forms
