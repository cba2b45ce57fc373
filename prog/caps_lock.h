// Whether Caps Lock is on, where the platform can tell: on Windows (the keyboard state of the
// system). Qt has no portable call for it, and on X11 and Wayland the state would need the
// window system's own libraries, so there the answer is "not known" and the login gives no
// warning.
#pragma once

#include <optional>

namespace kiv::prog {

std::optional<bool> caps_lock_on();

} // namespace kiv::prog
