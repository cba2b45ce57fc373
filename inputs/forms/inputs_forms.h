// The openers of the payroll-input work forms for the menu and the launcher: "zalohy" and
// "trv_srazky" (after the month-13 guard), "mzudaje", "zdrpoj" and "podilhv"; each opened inside
// the main window under the one-form rule that the registry applies.
#pragma once

namespace kiv::menu {
class FormRegistry;
}
namespace kiv::common {
class AppContext;
}

namespace kiv::inputs::forms {

void register_inputs_forms(menu::FormRegistry& registry, common::AppContext& context);

} // namespace kiv::inputs::forms
