// The openers of the personnel work forms for the menu and the launcher: "personal",
// "personal1", "personal2", "chpersonal" and "strd", each opened inside the main window under
// the one-form rule.
#pragma once

namespace kiv::menu {
class FormRegistry;
}

namespace kiv::personnel::forms {

void register_personnel_forms(menu::FormRegistry& registry);

} // namespace kiv::personnel::forms
