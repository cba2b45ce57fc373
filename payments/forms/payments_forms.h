// The openers of the payment work forms for the menu: "psporoziro" (the savings-account file),
// "pposta" (the postal money orders), "pprprikaz" (the transfer orders), "stalplatby" (the
// standing payments), "p_uce" (the posting rules and the accounting document) and "pdeleni"
// (the division of wage costs), each
// opened inside the main window under the one-form rule.
#pragma once

#include "payments/forms/p_uce.h"
#include "payments/forms/psporoziro.h"
#include "payments/forms/stalplatby.h"

namespace kiv::menu {
class FormRegistry;
}

namespace kiv::payments::forms {

// `print` prints the savings-account list, `print_orders` the transfer-order list,
// `print_pension` the standing pension contributions, `print_payment_order` the standing
// payments' payment order, `print_document` the accounting document of `p_uce`; the
// application gives them.
void register_payment_forms(menu::FormRegistry& registry, psporoziro::PrintList print,
    psporoziro::PrintList print_orders = {}, psporoziro::PrintList print_pension = {},
    stalplatby::PrintOrder print_payment_order = {}, p_uce::PrintDocument print_document = {});

} // namespace kiv::payments::forms
