// The openers of the payment work forms for the menu: "psporoziro" (the savings-account file),
// "pposta" (the postal money orders), "pprprikaz" (the transfer orders) and "stalplatby" (the
// standing payments), each opened inside the main window under the one-form rule.
#pragma once

#include "payments/forms/psporoziro.h"
#include "payments/forms/stalplatby.h"

namespace kiv::menu {
class FormRegistry;
}

namespace kiv::payments::forms {

// `print` prints the savings-account list, `print_orders` the transfer-order list,
// `print_pension` the standing pension contributions, `print_payment_order` the standing
// payments' payment order; the application gives them.
void register_payment_forms(menu::FormRegistry& registry, psporoziro::PrintList print,
    psporoziro::PrintList print_orders = {}, psporoziro::PrintList print_pension = {},
    stalplatby::PrintOrder print_payment_order = {});

} // namespace kiv::payments::forms
