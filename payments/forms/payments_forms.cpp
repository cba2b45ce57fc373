/*
 * Binds six menu names to openers; an opener creates its form with new and hands the pointer to
 * libs::open_work_form. The print callbacks are captured by value, so the lambdas can still use
 * them long after the registering call has returned. The QVariant argument is ignored, so the
 * forms open the same way whatever the menu passes.
 */
#include "payments/forms/payments_forms.h"

#include "libs/work_area.h"
#include "menu/form_registry.h"
#include "payments/forms/pdeleni.h"
#include "payments/forms/pposta.h"
#include "payments/forms/pprprikaz.h"
#include "payments/forms/stalplatby.h"

namespace kiv::payments::forms {

void register_payment_forms(menu::FormRegistry& registry, psporoziro::PrintList print,
    pprprikaz::PrintList print_orders, psporoziro::PrintList print_pension,
    stalplatby::PrintOrder print_payment_order, p_uce::PrintDocument print_document)
{
    registry.set_opener(QStringLiteral("p_uce"),
        [print_document](const QVariant&) { libs::open_work_form(new p_uce(print_document)); });
    registry.set_opener(
        QStringLiteral("pdeleni"), [](const QVariant&) { libs::open_work_form(new pdeleni); });
    // The one opener with two callbacks; the pension list goes to the constructor first, the
    // payment order second.
    registry.set_opener(
        QStringLiteral("stalplatby"), [print_pension, print_payment_order](const QVariant&) {
            libs::open_work_form(new stalplatby(print_pension, print_payment_order));
        });
    registry.set_opener(QStringLiteral("pprprikaz"),
        [print_orders](const QVariant&) { libs::open_work_form(new pprprikaz(print_orders)); });
    registry.set_opener(QStringLiteral("psporoziro"),
        [print](const QVariant&) { libs::open_work_form(new psporoziro(print)); });
    registry.set_opener(
        QStringLiteral("pposta"), [](const QVariant&) { libs::open_work_form(new pposta); });
}

} // namespace kiv::payments::forms
