// The openers of the payment work forms for the menu: "psporoziro" (the savings-account file)
// and "pposta" (the postal money orders), each opened inside the main window under the
// one-form rule.
#pragma once

#include "payments/forms/psporoziro.h"

namespace kiv::menu {
class FormRegistry;
}

namespace kiv::payments::forms {

// `print` prints the savings-account list; the application gives it.
void register_payment_forms(menu::FormRegistry& registry, psporoziro::PrintList print);

} // namespace kiv::payments::forms
