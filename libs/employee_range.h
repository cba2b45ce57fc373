// The boxes "od" and "do" with which a print form restricts its work to a range of employee
// numbers.
#pragma once

#include "libs/controls.h"

#include <vector>

namespace kiv::libs {

// The boxes Cbood and Cbodo in `parent`, each offering the numbers given, nothing chosen; a
// choice sets `od` or `po` to the number chosen.
void employee_range_boxes(
    QWidget* parent, const std::vector<int>& numbers, cbo*& od_box, cbo*& po_box, int& od, int& po);

} // namespace kiv::libs
