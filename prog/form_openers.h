// The application's entries of the form registry: the frame procedures that the menu runs
// ("kalkulačka", "konec", "O firmě") and, as their forms arrive, the openers of the work forms.
// Every other entry of the menu and the launcher says that its form is not available in this
// version.
#pragma once

namespace kiv::menu {
class FormRegistry;
}
namespace kiv::common {
class AppContext;
}

namespace kiv::prog {

class FrameUi;

void register_forms(menu::FormRegistry& registry, common::AppContext& ctx, FrameUi& ui);

} // namespace kiv::prog
